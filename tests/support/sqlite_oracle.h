// The embedded test database read through SQLite itself, so that what the product shows can be judged by
// what the database gives without the product's own data layer.
#pragma once

#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <sqlite3.h>

#include "platform/core/date_time.h"
#include "platform/data/connection.h"

namespace vantrel::test {

/// Read-only. Knows the one function of the Oracle dialect that a condition of a date field writes,
/// to_date(text, 'yyyy-mm-dd'), and stores dates as the embedded database does: "yyyy-mm-dd hh:mm:ss".
class TSqliteOracle {
 public:
  explicit TSqliteOracle(const std::filesystem::path& file) {
    sqlite3_open_v2(file.c_str(), &FDatabase, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_busy_timeout(FDatabase, 5000);
    sqlite3_create_function(FDatabase, "to_date", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &ToDate,
                            nullptr, nullptr);
    sqlite3_exec(FDatabase, "pragma case_sensitive_like = on", nullptr, nullptr, nullptr);
  }
  ~TSqliteOracle() { sqlite3_close(FDatabase); }
  TSqliteOracle(const TSqliteOracle&) = delete;
  TSqliteOracle& operator=(const TSqliteOracle&) = delete;

  /// The first row of a SELECT, each column as text and NULL as ""; none when the statement fails.
  std::optional<std::vector<std::string>> FirstRow(const std::string& sql, const TParameters& parameters,
                                                   std::string* error = nullptr) const {
    sqlite3_stmt* statement = nullptr;
    const auto failed = [&] {
      if (error) *error = sqlite3_errmsg(FDatabase);
      sqlite3_finalize(statement);
      return std::nullopt;
    };
    if (sqlite3_prepare_v2(FDatabase, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return failed();
    for (const TParameter& parameter : parameters) {
      const int index = sqlite3_bind_parameter_index(statement, (":" + parameter.name).c_str());
      if (index > 0) Bind(statement, index, parameter.value);
    }
    if (sqlite3_step(statement) != SQLITE_ROW) return failed();
    std::vector<std::string> row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
      const auto* text = sqlite3_column_text(statement, column);
      row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(statement);
    return row;
  }

 private:
  static void Bind(sqlite3_stmt* statement, int index, const TVariant& value) {
    if (value.Is<int64_t>()) return void(sqlite3_bind_int64(statement, index, value.AsInteger()));
    if (value.IsNumber()) return void(sqlite3_bind_double(statement, index, value.AsFloat()));
    if (value.Is<TDateTime>()) {
      const TDateTimeParts parts = DecodeDateTime(value.AsDateTime());
      const std::string date = fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", parts.year, parts.month,
                                           parts.day, parts.hour, parts.minute, parts.second);
      return void(sqlite3_bind_text(statement, index, date.c_str(), -1, SQLITE_TRANSIENT));
    }
    if (!value.HasValue()) return void(sqlite3_bind_null(statement, index));
    const std::string text = value.AsText();
    sqlite3_bind_text(statement, index, text.c_str(), -1, SQLITE_TRANSIENT);
  }

  static void ToDate(sqlite3_context* context, int, sqlite3_value** arguments) {
    static const std::regex date(R"(\d{4}-\d{2}-\d{2})");
    const auto* text = sqlite3_value_text(arguments[0]);
    const std::string typed = text ? reinterpret_cast<const char*>(text) : "";
    if (!std::regex_match(typed, date)) return sqlite3_result_null(context);
    const std::string stored = typed + " 00:00:00";
    sqlite3_result_text(context, stored.c_str(), -1, SQLITE_TRANSIENT);
  }

  sqlite3* FDatabase = nullptr;
};

}  // namespace vantrel::test
