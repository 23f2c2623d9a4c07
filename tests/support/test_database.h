// A temporary embedded database with the configuration tables, and its rows as text.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/exception.h"
#include "platform/core/files.h"
#include "platform/data/query.h"

namespace vantrel::test {

/// The PostgreSQL server that scripts/with-postgres starts for the ODBC driver's tests.
inline std::string ServerConnectionString() {
  const char* text = std::getenv("VANTREL_TEST_ODBC");
  if (!text)
    throw Exception("These tests need a server: run them through scripts/test or scripts/with-postgres");
  return text;
}

/// A temporary embedded database with the configuration tables and whatever `script` adds.
class TTestDatabase {
 public:
  explicit TTestDatabase(std::string_view script = {}) {
    CreateEmbeddedDatabase(File(),
                           ReadTextFile(VANTREL_SOURCE_DIR "/resources/sql/schema.sql").append(script));
  }

  std::filesystem::path File() const { return FDirectory / "test.db"; }
  std::string ConnectionString() const { return EmbeddedConnectionString(File()); }
  TConnection& Connection() { return FConnection; }

  /// Runs statements separated by ";".
  void Run(std::string_view script) {
    for (const std::string_view statement : SplitScript(script)) FConnection.Execute(statement);
  }

  /// The result of a SELECT, as RowsOf gives it.
  std::string Rows(std::string sql);

 private:
  TTempDirectory FDirectory;
  TConnection FConnection{ConnectionString()};
};

/// All rows as text: "1,a;2,b". NULL is empty.
inline std::string RowsOf(const TDataSet& dataSet) {
  std::string text;
  for (int row = 0; row < dataSet.RecordCount(); ++row) {
    if (row > 0) text += ';';
    for (int i = 0; i < dataSet.FieldCount(); ++i)
      text += (i > 0 ? "," : "") + dataSet.Field(i).AsString(row);
  }
  return text;
}

inline std::string TTestDatabase::Rows(std::string sql) {
  TQuery query(&FConnection, std::move(sql));
  query.Open();
  return RowsOf(query);
}

}  // namespace vantrel::test
