// The table on which loading, sorting and painting are measured, and the bare loop they are compared with.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include "platform/core/files.h"
#include "platform/data/connection.h"

namespace vantrel::bench {

inline constexpr int kWideRows = 200'000;
inline constexpr int kWideColumns = 20;
inline constexpr const char* kSelectWide = "select * from wide";

/// An embedded database with the table `wide`: four sets of id, code, name, amount and day, numbered from 0.
/// Only id0 is in order; it counts from 1. It is made on first use and removed when the program ends.
inline const std::filesystem::path& WideDatabase() {
  static const TTempDirectory directory;
  static const std::filesystem::path file = [] {
    std::string columns;
    std::string values;
    for (int set = 0; set < kWideColumns / 5; ++set) {
      columns += fmt::format(
          ", id{0} number(10), code{0} varchar2(12), name{0} varchar2(40), amount{0} number(16,2), day{0} "
          "date",
          set);
      values += fmt::format(
          ", {1}, to_char(r % 8000, 'fm000000000000'), '客户' || r, r % 9999991 / 100, date '2024-01-01' + r "
          "% {0} / 24",
          8000 + set, set == 0 ? "i" : "r");
    }
    CreateEmbeddedDatabase(
        directory / "wide.db",
        fmt::format("create table wide ({}); with n(i, r) as (select 1, 12345 union all select i + 1, "
                    "r * 48271 % 2147483647 from n where i < {}) insert into wide select {} from n;"
                    "create index wide_code on wide (code0)",
                    columns.substr(1), kWideRows, values.substr(1)));
    return directory / "wide.db";
  }();
  return file;
}

/// A statement run by SQLite alone.
class TBareQuery {
 public:
  explicit TBareQuery(const char* sql) {
    sqlite3_open_v2(WideDatabase().c_str(), &FDatabase, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_prepare_v2(FDatabase, sql, -1, &FStatement, nullptr);
  }
  TBareQuery(const TBareQuery&) = delete;
  TBareQuery& operator=(const TBareQuery&) = delete;
  ~TBareQuery() {
    sqlite3_finalize(FStatement);
    sqlite3_close(FDatabase);
  }

  void Bind(std::string_view text) {
    sqlite3_bind_text(FStatement, 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }

  /// Reads every value and keeps none.
  void ReadAll() {
    const int columns = sqlite3_column_count(FStatement);
    while (sqlite3_step(FStatement) == SQLITE_ROW) {
      for (int i = 0; i < columns; ++i) Read(i);
    }
    sqlite3_reset(FStatement);
  }

 private:
  void Read(int column) {
    switch (sqlite3_column_type(FStatement, column)) {
      case SQLITE_INTEGER:
        return benchmark::DoNotOptimize(sqlite3_column_int64(FStatement, column));
      case SQLITE_FLOAT:
        return benchmark::DoNotOptimize(sqlite3_column_double(FStatement, column));
      default:
        benchmark::DoNotOptimize(sqlite3_column_text(FStatement, column));
        benchmark::DoNotOptimize(sqlite3_column_bytes(FStatement, column));
    }
  }

  sqlite3* FDatabase = nullptr;
  sqlite3_stmt* FStatement = nullptr;
};

/// The yardstick.
inline void BareSqliteLoop(benchmark::State& state) {
  TBareQuery query(kSelectWide);
  for (auto _ : state) query.ReadAll();
}

/// Seconds that a call of step takes at best. The best of a few runs stands firm on a busy machine.
template <typename Step>
double BestSeconds(Step&& step, int runs = 3) {
  double best = std::numeric_limits<double>::max();
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    step();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

/// The bare loop's best time, measured once for the whole program.
inline double BareLoopSeconds() {
  static const double seconds = [] {
    TBareQuery query(kSelectWide);
    return BestSeconds([&] { query.ReadAll(); });
  }();
  return seconds;
}

/// Runs step once an iteration and shows its best time as a multiple of the bare loop's, as x_bare_loop.
template <typename Step>
void AgainstBareLoop(benchmark::State& state, Step&& step) {
  double best = std::numeric_limits<double>::max();
  for (auto _ : state) best = std::min(best, BestSeconds(step, 1));
  state.counters["x_bare_loop"] = best / BareLoopSeconds();
}

}  // namespace vantrel::bench
