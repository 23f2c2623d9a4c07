// Numbers are fetched as text: Oracle's driver refuses 64-bit integer buffers, and a double would lose
// digits.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/text.h"
#include "platform/data/connection.h"
#include "platform/data/odbc/odbc_api.h"

namespace vantrel {
namespace {

using TKind = TCell::TKind;

// The buffers of all bound columns together aim at this size, see FetchInBlocks.
constexpr size_t kBlockBytes = 1 << 20;
constexpr size_t kMaxBlockRows = 500;
constexpr size_t kMaxBoundCharacters = 4000;  // the longest VARCHAR2
constexpr size_t kNumberBytes = 192;          // a NUMBER written out in full
constexpr size_t kPieceBytes = 1 << 15;

// A result column and the memory it is fetched into. In blocks, `buffer` holds `width` bytes for
// each row and `lengths` one entry for each row; read in pieces, `buffer` holds one piece and
// `lengths` stays empty.
struct TColumn {
  std::string name;
  TFieldType type = TFieldType::Text;
  SQLSMALLINT bufferType = SQL_C_WCHAR;
  size_t width = 0;  // the most bytes of a value, with its terminator; 0 when there is no such bound
  TBytes buffer;
  std::vector<SQLLEN> lengths;

  // Two bytes for wide text, one for the text of a number, none for dates and blobs. The driver
  // needs this room in the buffer but leaves it out of the lengths it reports.
  size_t TerminatorSize() const {
    return bufferType == SQL_C_WCHAR ? sizeof(SQLWCHAR) : bufferType == SQL_C_CHAR;
  }
};

TFieldType FieldType(SQLSMALLINT sqlType, SQLULEN precision, SQLSMALLINT scale) {
  constexpr SQLULEN kMaxPrecision = 38;  // what Oracle reports for a NUMBER without one, which has decimals
  switch (sqlType) {
    case SQL_BIT:
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
      return TFieldType::Integer;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
      // A NUMBER(10) has scale 0 and precision 10 and becomes Integer, a NUMBER(10,2) Currency, a
      // NUMBER(10,6) Float. Scale 0 with precision 38 is Float, so that decimals are expected.
      return scale <= 0 && (precision == 0 || precision >= kMaxPrecision) ? TFieldType::Float
                                                                          : DecimalType(scale);
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
      return TFieldType::Float;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
      return TFieldType::DateTime;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
      return TFieldType::Memo;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
      return TFieldType::Blob;
    default:
      return TFieldType::Text;
  }
}

TColumn Describe(const TOdbcHandle& statement, SQLUSMALLINT number) {
  constexpr SQLSMALLINT kMaxName = 512;
  std::u16string name(kMaxName + 1, u'\0');
  SQLSMALLINT sqlType = 0;
  SQLSMALLINT scale = 0;
  SQLULEN size = 0;
  statement.Check(SQLDescribeColW(statement.Get(), number, AsWide(name), kMaxName, nullptr, &sqlType, &size,
                                  &scale, nullptr));
  TColumn column{FromWide(name), FieldType(sqlType, size, scale)};
  if (IsNumeric(column.type)) {
    column.bufferType = SQL_C_CHAR;
    column.width = kNumberBytes;
  } else if (column.type == TFieldType::DateTime) {
    column.bufferType = SQL_C_TYPE_TIMESTAMP;
    column.width = sizeof(SQL_TIMESTAMP_STRUCT);
  } else if (column.type == TFieldType::Blob) {
    // The width stays 0 here, as for a memo or a text whose size is unknown or above the limit.
    // One such column makes FetchAll read the whole result row by row.
    column.bufferType = SQL_C_BINARY;
  } else if (column.type == TFieldType::Text && size > 0 && size <= kMaxBoundCharacters) {
    column.width = (2 * size + 1) * sizeof(SQLWCHAR);  // a character may be a surrogate pair
  }
  return column;
}

TCell ToDate(ByteView bytes) {
  SQL_TIMESTAMP_STRUCT stamp{};
  // Copied out, because the bytes need not be aligned for the struct. The fraction counts
  // nanoseconds: 123456789 gives 123 milliseconds, and the rest is dropped.
  std::memcpy(&stamp, bytes.Sub(0, sizeof stamp).data(), sizeof stamp);
  const auto date =
      TryEncodeDateTime({stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second,
                         static_cast<int>(stamp.fraction / kNanosecondsPerMillisecond)});
  if (!date) throw EDatabaseError("The database returned a date outside the years 1 to 9999");
  return TCell(*date);
}

void AppendValue(TResultSet& result, int index, ByteView bytes) {
  const TFieldType type = result.Column(index).type;
  // Both ways of fetching hand over NULL as no bytes, so a value of length zero becomes NULL too.
  if (bytes.empty()) return result.Append(index, {});
  if (type == TFieldType::DateTime) return result.Append(index, ToDate(bytes));
  if (type == TFieldType::Blob) return result.Append(index, {TKind::Blob, bytes.Chars()});
  if (IsNumeric(type)) {
    // The client's territory may write a decimal comma.
    const std::string digits = ReplaceAll(bytes.Chars(), ",", ".");
    // Digits that ParseNumber does not take are kept as text rather than lost.
    return result.Append(index, TCell::ParseNumber(digits).value_or(TCell(TKind::Text, digits)));
  }
  const std::u16string_view text(reinterpret_cast<const char16_t*>(bytes.data()),
                                 bytes.size() / sizeof(char16_t));
  result.Append(index, {TKind::Text, ToUtf8(text)});
}

ByteView BoundValue(const TColumn& column, size_t row) {
  const SQLLEN length = column.lengths[row];
  if (length == SQL_NULL_DATA) return {};
  // Any other negative length, such as SQL_NO_TOTAL, or one beyond the room means that the value
  // was cut off. A number has room for 192 - 1 = 191 characters; a longer one fails here instead
  // of arriving shortened.
  if (length < 0 || static_cast<size_t>(length) > column.width - column.TerminatorSize()) {
    throw EDatabaseError("A value of the column " + column.name + " is longer than the driver declared");
  }
  return ByteView(column.buffer).Sub(row * column.width, length);
}

void FetchInBlocks(const TOdbcHandle& statement, std::vector<TColumn>& columns, TResultSet& result) {
  size_t rowBytes = 0;
  for (const TColumn& column : columns) rowBytes += column.width;
  // Columns without a width must not come here: with a row of 0 bytes this would divide by zero. A
  // row of 16002 bytes gives 1048576 / 16002 = 65 rows a block, one of 208 bytes is held to 500,
  // and a row larger than a block is still fetched singly.
  const size_t rows = std::clamp<size_t>(kBlockBytes / rowBytes, 1, kMaxBlockRows);
  SQLULEN fetched = 0;
  std::vector<SQLUSMALLINT> statuses(rows);
  statement.Check(SQLSetStmtAttrW(statement.Get(), SQL_ATTR_ROW_ARRAY_SIZE, AsAttribute(rows), 0));
  // SQLFetch writes through these pointers and those bound below, so the variables and buffers
  // must neither move nor be resized until the last fetch.
  statement.Check(SQLSetStmtAttrW(statement.Get(), SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0));
  statement.Check(SQLSetStmtAttrW(statement.Get(), SQL_ATTR_ROW_STATUS_PTR, statuses.data(), 0));
  SQLUSMALLINT number = 0;
  for (TColumn& column : columns) {
    column.buffer.resize(rows * column.width);
    column.lengths.resize(rows);
    statement.Check(SQLBindCol(statement.Get(), ++number, column.bufferType, column.buffer.data(),
                               static_cast<SQLLEN>(column.width), column.lengths.data()));
  }
  while (statement.Check(SQLFetch(statement.Get()))) {
    // The last block may be short; rows past `fetched` still hold values of the block before.
    for (size_t row = 0; row < fetched; ++row) {
      // A block with a failed row counts as a success.
      if (statuses[row] == SQL_ROW_ERROR) statement.Check(SQL_ERROR);
      for (int i = 0; i < result.ColumnCount(); ++i) AppendValue(result, i, BoundValue(columns[i], row));
    }
  }
}

// Each SQLGetData call goes on where the one before stopped. NULL comes back as no bytes.
TBytes ReadInPieces(const TOdbcHandle& statement, SQLUSMALLINT number, TColumn& column) {
  column.buffer.resize(kPieceBytes);
  const size_t room = kPieceBytes - column.TerminatorSize();
  ByteWriter value;
  SQLLEN left = 0;
  while (statement.Check(SQLGetData(statement.Get(), number, column.bufferType, column.buffer.data(),
                                    kPieceBytes, &left)) &&
         left != SQL_NULL_DATA) {
    // `left` is what remained before this call, not what was written. A text of 70000 bytes with
    // room for 32766 reports 70000, 37234 and then 4468, which fits and is the last. SQL_NO_TOTAL
    // means that the driver does not know, so the piece is taken as full and reading goes on.
    const bool isLast = left != SQL_NO_TOTAL && static_cast<size_t>(left) <= room;
    value.Append(ByteView(column.buffer).Sub(0, isLast ? left : room));
    if (isLast) break;
  }
  return value.Release();
}

void FetchRowByRow(const TOdbcHandle& statement, std::vector<TColumn>& columns, TResultSet& result) {
  // No block size is set on this path, so each fetch brings one row. Its columns are read from
  // left to right, the order that SQLGetData requires of many drivers.
  while (statement.Check(SQLFetch(statement.Get()))) {
    for (int i = 0; i < result.ColumnCount(); ++i)
      AppendValue(result, i, ReadInPieces(statement, i + 1, columns[i]));
  }
}

}  // namespace

void FetchAll(const TOdbcHandle& statement, TResultSet& result) {
  SQLSMALLINT count = 0;
  statement.Check(SQLNumResultCols(statement.Get(), &count));
  // A statement that yields no rows, such as an update, leaves `result` without columns;
  // TOdbcStatement::Run then returns the number of changed rows.
  if (count == 0) return;
  std::vector<TColumn> columns;
  for (int i = 0; i < count; ++i) {
    // The reference holds only until the next emplace_back, which may move the columns. ODBC
    // numbers them from 1, the result from 0.
    const TColumn& column = columns.emplace_back(Describe(statement, i + 1));
    result.AddColumn(column.name, column.type);
  }
  // A value of any length can only be read piece by piece, which not every driver allows within a block.
  const bool allBounded =
      std::ranges::all_of(columns, [](const TColumn& column) { return column.width > 0; });
  (allBounded ? FetchInBlocks : FetchRowByRow)(statement, columns, result);
}

}  // namespace vantrel
