// Whole reports, from the query to the saved bytes. Each is run at several sizes: its time should grow in
// proportion to the number of records.

#include <sstream>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "platform/core/files.h"
#include "platform/data/query.h"
#include "templates/template_report.h"

namespace vantrel::bench {
namespace {

// Five trades for each client, and a picture of their own.
constexpr std::string_view kData = R"(
  create table clients(id integer primary key, name varchar2(20), photo blob);
  create table trades(client integer, serial varchar2(20), amount number(16,2), day date);
  create index trades_client on trades(client);
  insert into clients with recursive n(i) as (select 1 union all select i + 1 from n where i < {})
    select i, '客户' || i, randomblob(300) from n;
  insert into trades with recursive n(i) as (select 1 union all select i + 1 from n where i < 5)
    select id, id || '-' || i, id / 4.0, '2024-05-01 00:00:00' from clients, n;)";

void AddBand(TExcelFile& design, std::u16string name, int top, int bottom) {
  // A band spans columns A to E: rows 2 to 2 give "=Sheet1!$A$2:$E$2".
  design.AddRange({std::move(name), ToUtf16(fmt::format("=Sheet1!$A${}:$E${}", top, bottom))});
}

void DrawClients(TExcelFile& design) {
  design.SetCellValue(1, 1, "##C##name");
  AddBand(design, u"__C__", 1, 1);
}

void WithPictures(TExcelFile& design) {
  DrawClients(design);
  // The tag is in the picture's name, since a picture has no cell text to hold it: query C, field
  // photo.
  design.AddImage({}, imgPng, {.Col1 = 2, .Col2 = 3, .Dy2 = 200, .Name = u"##C##photo##PNG"},
                  TPictureAnchorType::MoveAndResize);
}

void WithComments(TExcelFile& design) {
  DrawClients(design);
  design.SetCellComment(1, 1, u"Client no. <##C##id>", {.Col1 = 2, .Col2 = 4, .Row2 = 4});
}

// A merged heading, the details, a marked row and a subtotal.
void DrawSections(TExcelFile& design, std::string_view heading, std::string_view detailPrefix) {
  design.SetCellValue(1, 1, heading);
  design.MergeCells(1, 1, 1, 3);
  // Fills A2 to C2. The prefix "##T" makes "##T##serial", and "#$A$$client" makes
  // "#$A$$client##serial".
  for (int col = 1; const char* field : {"serial", "amount", "day"})
    design.SetCellValue(2, col++, fmt::format("{}##{}", detailPrefix, field));
  design.SetCellFormula(2, 4, u"=B2*2");
  design.SetCellValue(3, 1, "...delete row...");
  // The sum reaches past detail row 2 into the marked row 3, so that rows inserted between the two
  // fall inside its range.
  design.SetCellFormula(4, 2, u"=SUM(B2:B3)");
}

void WithDetails(TExcelFile& design) {
  DrawSections(design, "##C##name", "##T");
  AddBand(design, u"__C__", 1, 4);
  // Row 2 lies within the rows 1 to 4 of __C__, which nests the trades in their client; the
  // heading and the subtotal stay outside this inner band.
  AddBand(design, u"__T__", 2, 2);
}

void WithDetailsAndDrawings(TExcelFile& design) {
  WithPictures(design);
  WithComments(design);
  // Comes last so that its __C__, rows 1 to 4, is the last one set: both calls before it set that
  // name to row 1 alone.
  WithDetails(design);
}

void WithGroups(TExcelFile& design) {
  // Both bands draw on the single query A, grouped by its client field, where WithDetails uses the
  // linked queries C and T.
  DrawSections(design, "#$A$$client##client", "#$A$$client");
  AddBand(design, u"__Aclientgroup__", 1, 4);
  AddBand(design, u"__Aclientdetail__", 2, 2);
}

void SaveTemplate(TXLSAdapter& adapter, void (*draw)(TExcelFile&), const std::filesystem::path& file) {
  const std::unique_ptr<TExcelFile> design = adapter.CreateExcelFile();
  design->Connect();
  design->NewFile(1);
  draw(*design);
  design->Save(true, file);
}

void Report(benchmark::State& state, void (*draw)(TExcelFile&)) {
  // Declared first, so the folder is removed last, after the connection to the database in it has
  // closed.
  const TTempDirectory directory;
  // The size is the number of clients, and each has five trades: 1,250 clients make 6,250 trades.
  CreateEmbeddedDatabase(directory / "data.db", fmt::format(kData, state.range(0)));
  TConnection connection(EmbeddedConnectionString(directory / "data.db"));
  TComponent module;
  // The names given to the queries are those that the tags and bands of the templates use, so a
  // query and its templates must be renamed together.
  auto& clients = module.Create<TQuery>("C", &connection, "select * from clients");
  module.Create<TQuery>("A", &connection, "select * from trades");
  // The parameter :id comes from the current client through the data source. The index on
  // trades(client) matters here: without it each client would scan all trades, and the time would
  // grow with the square of the size.
  module.Create<TQuery>("T", &connection, "select * from trades where client = :id")
      .SetDataSource(&module.Create<TDataSource>("source", clients));

  TXLSAdapter adapter;
  auto& report = module.Create<TTemplateReport>("report");
  report.Adapter = &adapter;
  report.Template = directory / "template.xls";
  SaveTemplate(adapter, draw, report.Template);
  // No query is opened before the loop; that is left to GenerateReport and so belongs to the
  // measured time.
  for (auto _ : state) {
    // A new stream for each run, or the reports would pile up one after another in memory.
    std::ostringstream out;
    report.GenerateReport(&out);
  }
  state.SetComplexityN(state.range(0));
}

void Sizes(benchmark::internal::Benchmark* family) {
  // Each size doubles the one before, so with linear growth the time should about double at each
  // step too.
  family->Arg(1250)->Arg(2500)->Arg(5000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Report, pictures, WithPictures)->Apply(Sizes);
BENCHMARK_CAPTURE(Report, comments, WithComments)->Apply(Sizes);
BENCHMARK_CAPTURE(Report, details, WithDetails)->Apply(Sizes);
BENCHMARK_CAPTURE(Report, details_and_drawings, WithDetailsAndDrawings)->Apply(Sizes);
BENCHMARK_CAPTURE(Report, groups, WithGroups)->Apply(Sizes);

}  // namespace
}  // namespace vantrel::bench

BENCHMARK_MAIN();
