// SQLite's handles and values in our own terms.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <sqlite3.h>

#include "platform/data/rows/cell.h"

namespace vantrel {

struct TSqliteCloser {
  void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using TSqliteDatabase = std::unique_ptr<sqlite3, TSqliteCloser>;
using TSqliteStatement = std::unique_ptr<sqlite3_stmt, TSqliteCloser>;

/// The database's own words, after a sentence in Chinese where the failure is one that a user can act on:
/// a database that is held by another connection, that may not be written or cannot be opened, a full
/// disk, or a file that is no database.
std::string SqliteErrorText(int status, std::string_view reason);

/// Fails with the database's message unless `status` is SQLITE_OK.
void Check(sqlite3* database, int status);

/// `sql` is one statement in SQLite's own dialect.
TSqliteStatement Compile(sqlite3* database, std::string_view sql);
/// A text or a blob is not copied, and must stay until the statement has run.
void Bind(sqlite3_stmt* statement, int position, const TVariant& value);
/// False when there is no further row.
bool Step(sqlite3_stmt* statement);
/// Runs a statement of our own to its end, and returns the first value of its last row, or Null.
TVariant RunInternal(sqlite3* database, std::string_view sql, const ArrayOfVariant& values = {});

/// Refers to the bytes of `value`.
TCell ToCell(sqlite3_value* value);

}  // namespace vantrel
