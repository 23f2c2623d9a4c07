/*
 * Turns SQLite's C calls into C++ ones: a failing status becomes an EDatabaseError, and values
 * pass as TVariant on the way in and TCell on the way out. A statement goes through Compile, then
 * Bind, then Step until that returns false; RunInternal takes this whole path at once. Check reads
 * the message from the connection, so it has to run before another call on the same connection
 * replaces that message.
 */
#include "platform/data/embedded/sqlite_api.h"

#include <fmt/format.h>

#include "platform/data/connection.h"
#include "platform/data/embedded/oracle_formats.h"

namespace vantrel {
namespace {

int BindValue(sqlite3_stmt* statement, int position, const TVariant& value) {
  if (const auto* integer = value.If<int64_t>()) return sqlite3_bind_int64(statement, position, *integer);
  if (const auto* number = value.If<double>()) return sqlite3_bind_double(statement, position, *number);
  // A whole amount is bound as an integer and any other as a double: 12.00 goes in as 12, 12.50 as
  // 12.5.
  if (const auto* amount = value.If<TCurrency>()) {
    if (amount->units % TCurrency::kScale != 0)
      return BindValue(statement, position, TCell(*amount).AsFloat());
    return sqlite3_bind_int64(statement, position, amount->units / TCurrency::kScale);
  }
  if (const auto* date = value.If<TDateTime>()) {
    // The string from StoredDate dies at the end of this statement, so SQLITE_TRANSIENT has SQLite
    // take its own copy.
    return sqlite3_bind_text(statement, position, StoredDate(*date).c_str(), -1, SQLITE_TRANSIENT);
  }
  if (const auto* text = value.If<std::string>()) {
    return sqlite3_bind_text64(statement, position, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  if (const auto* blob = value.If<TBytes>()) {
    return sqlite3_bind_blob64(statement, position, blob->data(), blob->size(), SQLITE_STATIC);
  }
  return sqlite3_bind_null(statement, position);
}

std::string_view PlainWords(int status) {
  // For example, SQLITE_BUSY_SNAPSHOT is 517, or 0x205, and its lowest byte is 5, SQLITE_BUSY.
  switch (status & 0xFF) {  // an extended code names its kind in its lowest byte
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "数据库正被占用，请稍后再试";
    case SQLITE_READONLY:
      return "数据库文件是只读的，无法写入";
    case SQLITE_CANTOPEN:
      return "无法打开数据库文件";
    case SQLITE_FULL:
      return "磁盘已满，无法写入数据库";
    case SQLITE_NOTADB:
      return "该文件不是数据库";
    default:
      return {};
  }
}

// `data` is fetched as the argument, before the size is asked for. SQLite wants this order, since
// fetching the bytes may convert the value and change its size.
std::string_view BytesOf(sqlite3_value* value, const void* data) {
  return {static_cast<const char*>(data), static_cast<size_t>(sqlite3_value_bytes(value))};
}

}  // namespace

std::string SqliteErrorText(int status, std::string_view reason) {
  const std::string_view words = PlainWords(status);
  return words.empty() ? std::string(reason) : fmt::format("{}：{}", words, reason);
}

void Check(sqlite3* database, int status) {
  if (status != SQLITE_OK) throw EDatabaseError(SqliteErrorText(status, sqlite3_errmsg(database)));
}

TSqliteStatement Compile(sqlite3* database, std::string_view sql) {
  sqlite3_stmt* handle = nullptr;
  const char* end = nullptr;
  Check(database, sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &handle, &end));
  TSqliteStatement statement(handle);
  // SQLite reports success without a handle when the text is empty or only a comment.
  if (!statement) throw EDatabaseError("ORA-00900: invalid SQL statement");
  // SQLite compiles the first statement only: for "select 1; select 2" `end` stops after the
  // semicolon, and the rest would be dropped silently.
  if (end != sql.data() + sql.size()) throw EDatabaseError("ORA-00933: SQL command not properly ended");
  return statement;
}

void Bind(sqlite3_stmt* statement, int position, const TVariant& value) {
  Check(sqlite3_db_handle(statement), BindValue(statement, position, value));
}

bool Step(sqlite3_stmt* statement) {
  const int status = sqlite3_step(statement);
  // Check takes anything but SQLITE_OK for a failure, so the two good outcomes of a step must not
  // reach it.
  if (status != SQLITE_ROW && status != SQLITE_DONE) Check(sqlite3_db_handle(statement), status);
  return status == SQLITE_ROW;
}

TVariant RunInternal(sqlite3* database, std::string_view sql, const ArrayOfVariant& values) {
  const TSqliteStatement statement = Compile(database, sql);
  int position = 0;
  // SQLite counts parameters from 1, hence the increment before the call.
  for (const TVariant& value : values) Bind(statement.get(), ++position, value);
  // Stays Null when no row comes. Each row's cell becomes a variant at once, because the bytes it
  // refers to do not outlast the next Step.
  TVariant result = Null;
  while (Step(statement.get())) result = ToCell(sqlite3_column_value(statement.get(), 0)).AsVariant();
  return result;
}

TCell ToCell(sqlite3_value* value) {
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      return TCell(static_cast<int64_t>(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
      return TCell(sqlite3_value_double(value));
    case SQLITE_TEXT:
      // Read as a blob, a UTF-8 text need not be copied to get a terminator.
      return {TCell::TKind::Text, BytesOf(value, sqlite3_value_blob(value))};
    case SQLITE_BLOB:
      return {TCell::TKind::Blob, BytesOf(value, sqlite3_value_blob(value))};
    default:
      return {};
  }
}

}  // namespace vantrel
