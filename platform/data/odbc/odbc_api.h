// odbc/ is the way to Oracle: unixODBC with wide-character calls, and SQL passed untouched.
#pragma once

#include <string>
#include <string_view>

#include <sql.h>
#include <sqlext.h>

#include "platform/core/text.h"
#include "platform/data/rows/result_set.h"

namespace vantrel {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t));

inline constexpr int kNanosecondsPerMillisecond = 1'000'000;

/// Owns an environment, a connection or a statement.
class TOdbcHandle {
 public:
  TOdbcHandle(SQLSMALLINT type, const TOdbcHandle* parent);
  TOdbcHandle(const TOdbcHandle&) = delete;
  TOdbcHandle& operator=(const TOdbcHandle&) = delete;
  ~TOdbcHandle() { SQLFreeHandle(FType, FHandle); }

  SQLHANDLE Get() const { return FHandle; }
  /// Takes the status of a call on this handle. False for "no data"; an error fails with the driver's
  /// message, as ESessionLost when the session is gone.
  bool Check(SQLRETURN status) const;

 private:
  SQLSMALLINT FType;
  SQLHANDLE FHandle = SQL_NULL_HANDLE;
};

/// ODBC passes a number where it declares a pointer.
inline SQLPOINTER AsAttribute(SQLULEN value) {
  return reinterpret_cast<SQLPOINTER>(value);  // NOLINT(performance-no-int-to-ptr)
}

inline SQLWCHAR* AsWide(std::u16string& text) { return reinterpret_cast<SQLWCHAR*>(text.data()); }

/// The text that a driver has written into a buffer of zeros.
inline std::string FromWide(std::u16string_view buffer) {
  return ToUtf8(buffer.substr(0, buffer.find(u'\0')));
}

/// Fills the empty `result` with the columns and rows of a statement that has been executed.
void FetchAll(const TOdbcHandle& statement, TResultSet& result);

}  // namespace vantrel
