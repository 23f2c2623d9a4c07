// Fills a template from queries on an embedded database, for tests and measurements from outside.

#include <span>
#include <string_view>
#include <vector>

#include "platform/data/query.h"
#include "templates/messages.h"
#include "templates/template_report.h"
#include "tests/probes/probe_main.h"

namespace vantrel {
namespace {

constexpr const char* kUsage =
    "usage: template_probe TEMPLATE DATABASE OUT QUERY...\n"
    "A QUERY is NAME=SQL, or NAME:MASTER=SQL for a detail whose parameters follow the master's row.";

struct TDetail {
  TQuery* query;
  std::string_view master;
};

// Works in two passes: the first creates the queries, the second links details to masters, so a
// detail may come before its master on the command line.
void AddQueries(TComponent& module, TConnection& connection, std::span<const std::string_view> definitions) {
  std::vector<TDetail> details;
  for (const std::string_view definition : definitions) {
    // The first equals sign ends the names, so the SQL may hold more: "d:m=select * from t where
    // a=:a" gives "d:m" and the whole statement.
    const size_t equals = definition.find('=');
    if (equals == definition.npos) throw Exception(kUsage);
    const std::vector<std::string_view> names = Split(definition.substr(0, equals), ":");
    auto& query =
        module.Create<TQuery>(std::string(names[0]), &connection, std::string(definition.substr(equals + 1)));
    if (names.size() > 1) details.push_back({&query, names[1]});
  }
  for (const auto& [query, masterName] : details) {
    // An unknown name and a component that is no data set both give null here and fail alike.
    auto* master = dynamic_cast<TDataSet*>(module.FindComponent(masterName));
    if (!master) Fail(msg::kDataSetNotFound, masterName);
    query->SetDataSource(&query->Create<TDataSource>("source", *master));
    master->Open();  // a template may show the detail alone
  }
}

void Run(const std::vector<std::string_view>& arguments) {
  TConnection connection(EmbeddedConnectionString(arguments[1]));
  // Declared after the connection and so destroyed before it, since the queries hold a pointer to
  // the connection.
  TComponent module;
  // RunProbe has already required three arguments, so the span is valid; with exactly three it is
  // empty and no query is made.
  AddQueries(module, connection, std::span(arguments).subspan(3));

  TXLSAdapter adapter;
  adapter.AllowOverwritingFiles = true;
  TTemplateReport report;
  report.SetDataModule(&module);
  report.Adapter = &adapter;
  report.Template = arguments[0];
  report.FileName = arguments[2];
  report.RunReport();
}

}  // namespace
}  // namespace vantrel

int main(int argc, char** argv) { return vantrel::RunProbe(argc, argv, 3, vantrel::kUsage, vantrel::Run); }
