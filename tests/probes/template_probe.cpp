// Fills a template from queries on an embedded database, for tests and measurements from outside.

#include <iostream>
#include <span>
#include <string_view>
#include <vector>

#include "platform/data/query.h"
#include "templates/messages.h"
#include "templates/template_report.h"

namespace vantrel {
namespace {

constexpr const char* kUsage =
    "usage: template_probe TEMPLATE DATABASE OUT QUERY...\n"
    "A QUERY is NAME=SQL, or NAME:MASTER=SQL for a detail whose parameters follow the master's row.";

struct TDetail {
  TQuery* query;
  std::string_view master;
};

void AddQueries(TComponent& module, TConnection& connection, std::span<const std::string_view> definitions) {
  std::vector<TDetail> details;
  for (const std::string_view definition : definitions) {
    const size_t equals = definition.find('=');
    if (equals == definition.npos) throw Exception(kUsage);
    const std::vector<std::string_view> names = Split(definition.substr(0, equals), ":");
    auto& query =
        module.Create<TQuery>(std::string(names[0]), &connection, std::string(definition.substr(equals + 1)));
    if (names.size() > 1) details.push_back({&query, names[1]});
  }
  for (const auto& [query, masterName] : details) {
    auto* master = dynamic_cast<TDataSet*>(module.FindComponent(masterName));
    if (!master) Fail(msg::kDataSetNotFound, masterName);
    query->SetDataSource(&query->Create<TDataSource>("source", *master));
    master->Open();  // a template may show the detail alone
  }
}

void Run(const std::vector<std::string_view>& arguments) {
  if (arguments.size() < 3) throw Exception(kUsage);
  TConnection connection(EmbeddedConnectionString(arguments[1]));
  TComponent module;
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

int main(int argc, char** argv) {
  // Only our own failures are caught: any other is a fault, and should look like one.
  try {
    vantrel::Run({argv + 1, argv + argc});
    return 0;
  } catch (const vantrel::Exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
