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

void RefreshToFirstPaint(benchmark::State& state) {
  TShownGrid shown(kSelectWide);
  for (auto _ : state) {
    shown.query.Open(kSelectWide);
    shown.Paint();
  }
}

void PaintLastPage(benchmark::State& state) {
  TShownGrid shown(fmt::format("{} where id0 > {}", kSelectWide, kWideRows - state.range()));
  shown.query.Last();
  for (auto _ : state) shown.Paint();
}

BENCHMARK(BareSqliteLoop);
BENCHMARK(RefreshToFirstPaint);
BENCHMARK(PaintLastPage)->Arg(200)->Arg(20'000)->Arg(kWideRows);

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
