// A statement of the embedded database.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/data/driver.h"
#include "platform/data/embedded/sandbox.h"
#include "platform/data/embedded/sql_tree.h"
#include "platform/data/embedded/sqlite_api.h"

namespace vantrel {

/// A statement that is respelled and compiled once, and whose columns are typed once.
class TEmbeddedStatement : public IStatement {
 public:
  /// `statement` is `sql`, parsed. With a sandbox the statement is compiled and stepped under its guard.
  TEmbeddedStatement(sqlite3* database, std::string_view sql, TSqlSpan statement,
                     TSandbox* sandbox = nullptr);

  const std::vector<std::string>& ParameterNames() const override { return FParameterNames; }
  int64_t Run(const ArrayOfVariant& values, TResultSet& result) override;
  /// As SQLite itself judges the compiled statement.
  bool IsQuery() const override;

 private:
  struct TColumn {
    std::string name;
    std::optional<TFieldType> type;  // none when only the values can tell
  };

  void DescribeColumns();
  void ReadRows(bool hasRow, TResultSet& result);
  bool StepGuarded();

  sqlite3* FDatabase;
  TSandbox* FSandbox;
  std::string FSql;
  TSqliteStatement FStatement;
  std::vector<std::string> FParameterNames;
  std::vector<TColumn> FColumns;
  int FDescribedVersion = -1;  // SQLite compiles the statement again when the schema changes
};

}  // namespace vantrel
