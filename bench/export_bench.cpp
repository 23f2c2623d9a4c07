// The report window's exports. The grid export of 200,000 rows of 20 columns against the engine alone
// writing the same cells to the same four sheets; and the template export with a filtered detail, whose
// time should grow in proportion to the number of report rows.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "app/export/detail_filter.h"
#include "app/export/grid_cells.h"
#include "app/export/grid_workbook.h"
#include "bench/wide_table.h"
#include "platform/data/query.h"
#include "templates/template_report.h"

namespace vantrel::bench {
namespace {

/// The wide table as a grid shows it, with a count and a sum in the footer.
struct TWideGrid {
  TWideGrid() {
    query.Open(kSelectWide);
    for (int index = 0; index < query.FieldCount(); ++index) {
      const TField& field = query.Field(index);
      setup.columns.push_back({.fieldName = field.FieldName(), .caption = field.FieldName()});
    }
    setup.columns[0].footer = TFooterKind::Count;
    setup.columns[3].footer = TFooterKind::Sum;
  }

  TConnection connection{EmbeddedConnectionString(WideDatabase())};
  TQuery query{&connection};
  TGridSetup setup{.footerRowCount = 1};
  TTempDirectory folder;
};

/// Seven pixels a character: the bench times the export, not the machine's fonts.
class TFixedPitch final : public ITextMeasurer {
 public:
  double LineHeight(const TTextFont& /*font*/) const override { return 17; }
  double TextWidth(const TTextFont& /*font*/, std::u16string_view text) const override {
    return 7.0 * static_cast<double>(text.size());
  }
};

TWideGrid& WideGrid() {
  static TWideGrid grid;
  return grid;
}

void GridExport(benchmark::State& state) {
  TWideGrid& grid = WideGrid();
  const auto measurer = std::make_shared<const TFixedPitch>();
  for (auto _ : state) SaveGridWorkbook(grid.folder / "grid.xls", grid.query, grid.setup, measurer);
}

/// The cells that the export writes, made beforehand, go to the engine one by one.
void EngineAlone(benchmark::State& state) {
  TWideGrid& grid = WideGrid();
  const std::vector<TExportColumn> columns = ExportColumns(grid.query, grid.setup);
  const std::vector<TSheetRecords> sheets = SplitIntoSheets(grid.query.RecordCount(), 1);
  std::vector<TVariant> cells;
  for (int record = 0; record < grid.query.RecordCount(); ++record) {
    for (const TExportColumn& column : columns) cells.push_back(column.Cell(record).value);
  }
  for (auto _ : state) {
    TXLSAdapter adapter;
    adapter.AllowOverwritingFiles = true;
    const std::unique_ptr<TExcelFile> file = adapter.CreateExcelFile();
    file->Connect();
    file->NewFile(static_cast<int>(sheets.size()));
    const int xf = file->AddFormat(file->GetFormat(file->GetColumnFormat(1)));
    auto cell = cells.begin();
    for (int sheet = 1; const TSheetRecords records : sheets) {
      file->SetActiveSheet(sheet++);
      for (int row = 2; row < 2 + records.count; ++row) {
        for (int col = 1; col <= static_cast<int>(columns.size()); ++col)
          file->SetCellValueX(row, col, {*cell++, xf});
      }
    }
    file->Save(true, grid.folder / "engine.xls");
  }
}

// Clients with five trades each; the detail is filtered to the client of the report row.
constexpr std::string_view kData = R"(
  create table clients(c_fundacco varchar2(12), name varchar2(20));
  create table trades(c_fundacco varchar2(12), serial varchar2(20), amount number(16,2));
  insert into clients with recursive n(i) as (select 1 union all select i + 1 from n where i < {})
    select to_char(i, 'fm000000000000'), '客户' || i from n;
  insert into trades with recursive n(i) as (select 1 union all select i + 1 from n where i < 5)
    select c_fundacco, c_fundacco || '-' || i, i * 10.25 from clients, n;)";

void DrawTemplate(const std::filesystem::path& file) {
  TXLSAdapter adapter;
  const std::unique_ptr<TExcelFile> design = adapter.CreateExcelFile();
  design->Connect();
  design->NewFile(1);
  design->SetCellValue(1, 1, "##vantrel##name");
  design->SetCellValue(2, 1, "##qryDetail##serial");
  design->SetCellValue(2, 2, "##qryDetail##amount");
  design->AddRange({u"__vantrel__", u"=Sheet1!$A$1:$B$2"});
  design->AddRange({u"__qryDetail__", u"=Sheet1!$A$2:$B$2"});
  design->Save(true, file);
}

void TemplateExportWithFilteredDetail(benchmark::State& state) {
  const TTempDirectory directory;
  CreateEmbeddedDatabase(directory / "data.db", fmt::format(kData, state.range(0)));
  TConnection connection(EmbeddedConnectionString(directory / "data.db"));
  TComponent window;
  auto& report = window.Create<TQuery>("vantrel", &connection, "select * from clients");
  auto& detail = window.Create<TQuery>("qryDetail", &connection, "select * from(select * from trades)");
  TXLSAdapter adapter;
  adapter.AllowOverwritingFiles = true;
  auto& templateReport = window.Create<TTemplateReport>("tplReport");
  templateReport.Adapter = &adapter;
  templateReport.SetDataModule(&window);
  templateReport.Template = directory / "template.xls";
  templateReport.FileName = directory / "report.xls";
  DrawTemplate(templateReport.Template);
  report.Open();
  detail.Open();
  for (auto _ : state) {
    const TDetailFilter filter(report, detail, "c_fundacco");
    templateReport.RunReport();
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK(EngineAlone)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(GridExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TemplateExportWithFilteredDetail)
    ->Arg(2000)
    ->Arg(8000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel::bench

BENCHMARK_MAIN();
