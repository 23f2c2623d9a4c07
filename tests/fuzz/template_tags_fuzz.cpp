// The text of a template cell is cut into pieces and parsed against a report with two datasets, named
// values, a property and a method, and then given the value that a filled cell would hold.
#include <memory>

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/data/query.h"
#include "templates/tags/cell_pieces.h"
#include "templates/tags/expression_parser.h"
#include "templates/tags/tag_values.h"
#include "templates/template_report.h"

namespace vantrel {
namespace {

std::filesystem::path CreateDatabase(const TTempDirectory& directory) {
  std::filesystem::path file = directory / "tags.db";
  CreateEmbeddedDatabase(file, R"sql(
    create table trades(id integer, city varchar2(9), amount number(16,2), day date, note clob);
    insert into trades values (11, 'b', 100.1, '2024-01-02 00:00:00', 'a' || char(13, 10) || 'b'),
                              (12, 'x', null, null, null);)sql");
  return file;
}

class TFixture {
 public:
  TFixture() {
    auto& trades =
        FModule.Create<TQuery>("A", &FConnection, "select t.*, 6222020200112233445 card from trades t");
    FModule.Create<TQuery>("B", &FConnection, "select city, count(*) n from trades group by city");
    trades.Open();
    FModule.PublishProperty("Rate", [] { return 1.5; });
    FModule.PublishProperty("Grid", [] { return TVariantArray{{{1, 2}, {1, 2}}, {11, 21, 12, 22}}; });
    FModule.PublishMethod("Twice",
                          [](const ArrayOfVariant& arguments) { return arguments.at(0).AsFloat() * 2; });
    FReport.SetDataModule(&FModule);
    FReport.Props.Set("Title", "named");
    FBook = FAdapter.CreateExcelFile();
    FBook->Connect();
    FBook->NewFile(1);
  }

  void Parse(std::string_view text) {
    TTagParser tags(FReport);
    try {
      ParseExpressionCell(text, tags);
    } catch (const Exception&) {
      // a name that finds nothing
    }
    try {
      const TBandValue pieces = ParseTemplateCell(ToUtf16(text), {{0, 1}, {3, 2}}, {1, 1, 1}, tags);
      TRTFRunList runs;
      TTagValues values(FReport, *FBook);
      TVariant value = values.GetCellValue(pieces, runs);
      values.FitToCell(value);
    } catch (const Exception&) {
      // malformed, or a name that finds nothing
    }
  }

 private:
  TTempDirectory FDirectory{"fuzz"};
  std::filesystem::path FDatabase = CreateDatabase(FDirectory);
  TConnection FConnection{EmbeddedConnectionString(FDatabase)};
  TComponent FModule;
  TTemplateReport FReport;
  TXLSAdapter FAdapter;
  std::unique_ptr<TExcelFile> FBook;
};

}  // namespace
}  // namespace vantrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static vantrel::TFixture fixture;
  fixture.Parse({reinterpret_cast<const char*>(data), size});
  return 0;
}
