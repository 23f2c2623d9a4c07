// The data layer against SQLite alone, on 200,000 rows of 20 columns.
#include <malloc.h>
#include <unistd.h>

#include <fstream>

#include <benchmark/benchmark.h>

#include "bench/wide_table.h"
#include "platform/data/query.h"

namespace vantrel::bench {
namespace {

constexpr const char* kSelectMasters = "select distinct code0 from wide";
// The parameter bears the name of the masters' only column, from which DetailPerMaster fills it. A
// code has about 25 rows (200,000 / 8,000), of which the limit reads 5.
constexpr const char* kSelectDetails =
    "select id0, name0, amount0, day0 from wide where code0 = :code0 limit 5";

struct TOpenQuery {
  explicit TOpenQuery(const char* sql) { query.Open(sql); }

  // Declared before the query, which holds its address, and so destroyed after it.
  TConnection connection{EmbeddedConnectionString(WideDatabase())};
  TQuery query{&connection};
};

size_t ResidentBytes() {
  // Hands freed heap pages back to the system; otherwise they would still count as resident after
  // a Close.
  malloc_trim(0);
  size_t mappedPages = 0;
  size_t residentPages = 0;
  // The first two numbers of statm are the total and the resident size, both in pages, hence the
  // multiplication by the page size below.
  std::ifstream("/proc/self/statm") >> mappedPages >> residentPages;
  return residentPages * getpagesize();
}

size_t TextBytes(const TDataSet& rows) {
  size_t bytes = 0;
  for (int i = 0; i < rows.FieldCount(); ++i) {
    for (int row = 0; row < rows.RecordCount(); ++row) bytes += rows.Field(i).TextView(row).size();
  }
  return bytes;
}

// At most 32 bytes a value beyond its text.
void Load(benchmark::State& state) {
  // The first opening comes before the loop, so that making the table and connecting are not
  // timed.
  TOpenQuery wide(kSelectWide);
  for (auto _ : state) wide.query.Open(kSelectWide);

  // Taken while the rows are loaded. What Close then frees, less the texts, is the overhead:
  // 128,000,000 bytes over 4,000,000 values would be 32 each.
  const size_t withoutTexts = ResidentBytes() - TextBytes(wide.query);
  wide.query.Close();
  state.counters["bytes_per_value"] =
      static_cast<double>(withoutTexts - ResidentBytes()) / (kWideRows * kWideColumns);
}

// Each below 1 times the bare loop.
void Sort(benchmark::State& state, const char* field) {
  TOpenQuery wide(kSelectWide);
  AgainstBareLoop(state, [&] { wide.query.Sort({{field}}); });
}

void FooterSum(benchmark::State& state) {
  TOpenQuery wide(kSelectWide);
  for (auto _ : state) benchmark::DoNotOptimize(wide.query.FieldByName("amount0").Sum());
}

// The next three take one step for each of 8,000 masters.
void BareDetailPerMaster(benchmark::State& state) {
  TOpenQuery masters(kSelectMasters);
  TBareQuery details(kSelectDetails);
  for (auto _ : state) {
    for (int row = 0; row < masters.query.RecordCount(); ++row) {
      // SQLite keeps a pointer to this text, not a copy, so the masters must stay open and
      // unchanged until ReadAll is done. ReadAll also resets the statement, without which SQLite
      // would refuse the next Bind.
      details.Bind(masters.query.Field(0).TextView(row));
      details.ReadAll();
    }
  }
}

// The loop body only moves the master. The work being timed hangs on that move: a data source in
// DetailPerMaster, an AfterScroll handler in FilterPerMaster.
void Walk(benchmark::State& state, TDataSet& masters) {
  for (auto _ : state) {
    for (masters.First(); !masters.Eof();) masters.Next();
  }
}

void DetailPerMaster(benchmark::State& state) {
  TOpenQuery masters(kSelectMasters);
  TDataSource source(masters.query);
  TQuery details(&masters.connection);
  details.SetDataSource(&source);
  details.Open(kSelectDetails);
  Walk(state, masters.query);
}

void FilterPerMaster(benchmark::State& state) {
  TOpenQuery masters(kSelectMasters);
  // All 200,000 rows are loaded once; each master then only changes the filter, and no further
  // statement is opened.
  TOpenQuery details(kSelectWide);
  masters.query.AfterScroll = [&](TDataSet& master) {
    details.query.SetFilter("code0", master.Field(0).Value());
  };
  masters.query.First();  // builds the index, which costs one sort
  Walk(state, masters.query);
}

BENCHMARK(BareSqliteLoop);
BENCHMARK(Load);
BENCHMARK_CAPTURE(Sort, amount, "amount0");
BENCHMARK_CAPTURE(Sort, date, "day0");
BENCHMARK_CAPTURE(Sort, text, "name0");
BENCHMARK(FooterSum);
BENCHMARK(BareDetailPerMaster);
BENCHMARK(DetailPerMaster);
BENCHMARK(FilterPerMaster);

}  // namespace
}  // namespace vantrel::bench

int main(int argc, char** argv) {
  benchmark::SetDefaultTimeUnit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
}
