// The data grid on 200,000 rows of 20 columns: from a refresh to the first painted page against SQLite alone,
// and the cost of a page against the number of rows.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "bench/wide_table.h"
#include "platform/data/query.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/look.h"

namespace vantrel::bench {
namespace {

constexpr QSize kGridSize(1280, 720);
constexpr int kColumnWidth = 130;
constexpr int64_t kFewRows = 200;

/// A grid on the screen, with two frozen columns and a sum under every amount.
struct TShownGrid {
  explicit TShownGrid(const std::string& sql) {
    query.Open(sql);
    TGridSetup setup{.frozenCount = 2, .footerRowCount = 1, .rowSelect = true};
    for (int index = 0; index < query.FieldCount(); ++index) {
      const TField& field = query.Field(index);
      setup.columns.push_back(
          {.fieldName = field.FieldName(),
           .caption = field.FieldName(),
           .width = kColumnWidth,
           .footer = field.DataType() == TFieldType::Currency ? TFooterKind::Sum : TFooterKind::None});
    }
    grid.SetSetup(std::move(setup));
    grid.SetDataSet(&query);
    grid.resize(kGridSize);
    grid.show();
    Paint();
  }

  void Paint() { grid.render(&screen); }

  TConnection connection{EmbeddedConnectionString(WideDatabase())};
  TQuery query{&connection};
  TDataGrid grid;
  QPixmap screen{kGridSize};
};

// At most 2.5 times the bare loop.
void RefreshToFirstPaint(benchmark::State& state) {
  TShownGrid shown(kSelectWide);
  AgainstBareLoop(state, [&] {
    shown.query.Open(kSelectWide);
    shown.Paint();
  });
}

std::string LastRows(int64_t count) {
  return fmt::format("{} where id0 > {}", kSelectWide, kWideRows - count);
}

// The same at any number of rows: x_200_rows is the cost of the page against that of a grid of 200 rows.
void PaintLastPage(benchmark::State& state) {
  TShownGrid shown(LastRows(state.range()));
  shown.query.Last();
  for (auto _ : state) shown.Paint();

  TShownGrid few(LastRows(kFewRows));
  few.query.Last();
  constexpr int kRuns = 20;
  state.counters["x_200_rows"] =
      BestSeconds([&] { shown.Paint(); }, kRuns) / BestSeconds([&] { few.Paint(); }, kRuns);
}

BENCHMARK(BareSqliteLoop);
BENCHMARK(RefreshToFirstPaint);
BENCHMARK(PaintLastPage)->Arg(kFewRows)->Arg(20'000)->Arg(kWideRows);

}  // namespace
}  // namespace vantrel::bench

int main(int argc, char** argv) {
  benchmark::SetDefaultTimeUnit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QApplication application(argc, argv);
  vantrel::ApplyApplicationLook();
  benchmark::RunSpecifiedBenchmarks();
}
