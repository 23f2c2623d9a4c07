/*
 * Owns ODBC handles and turns the status of each checked call into a result or an exception. Check
 * lets successes and "no data" through; for an error it has Diagnose read the driver's first
 * diagnostic record, then picks the exception from the SQLSTATE and the message. The record
 * belongs to the handle that the call was made on, so Check must be called on that handle before
 * it is used again.
 */
#include "platform/data/odbc/odbc_api.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/text.h"
#include "platform/data/driver.h"

namespace vantrel {
namespace {

// SQLSTATEs: the connection is closed, has failed, or was ended by the server's operator.
constexpr std::string_view kLostStates[] = {"08003", "08006", "08007", "08S01", "57P01", "57P02"};
// Oracle's driver reports these under a general state: killed, not logged on, idle too long, line broken.
constexpr std::string_view kLostErrors[] = {"ORA-00028", "ORA-01012", "ORA-02396",
                                            "ORA-03113", "ORA-03114", "ORA-03135"};

struct TDiagnosis {
  std::string state;
  std::string message;
};

TDiagnosis Diagnose(SQLSMALLINT type, SQLHANDLE handle) {
  constexpr SQLSMALLINT kMaxMessage = 2048;
  // Both buffers start as zeros and have room for a terminator, because FromWide reads up to the
  // first zero.
  std::u16string state(SQL_SQLSTATE_SIZE + 1, u'\0');
  std::u16string message(kMaxMessage + 1, u'\0');
  SQLINTEGER nativeError = 0;
  SQLSMALLINT length = 0;
  if (!SQL_SUCCEEDED(SQLGetDiagRecW(type, handle, 1, AsWide(state), &nativeError, AsWide(message),
                                    kMaxMessage, &length))) {
    return {"", "The ODBC driver failed without giving a reason"};
  }
  return {FromWide(state), std::string(Trim(FromWide(message)))};
}

bool IsSessionLost(const TDiagnosis& diagnosis) {
  const auto isMentioned = [&](std::string_view error) {
    return diagnosis.message.find(error) != std::string::npos;
  };
  return std::ranges::count(kLostStates, diagnosis.state) > 0 ||
         std::ranges::any_of(kLostErrors, isMentioned);
}

// A write that a read-only transaction refused.
bool IsReadOnlyRefusal(const TDiagnosis& diagnosis) {
  return diagnosis.state == "25006" || diagnosis.message.find("ORA-01456") != std::string::npos;
}

}  // namespace

TOdbcHandle::TOdbcHandle(SQLSMALLINT type, const TOdbcHandle* parent) : FType(type) {
  // A failed allocation leaves no handle to ask, so the reason is read from the parent; an
  // environment has none and gets the general message.
  const SQLRETURN status = SQLAllocHandle(type, parent ? parent->Get() : SQL_NULL_HANDLE, &FHandle);
  (parent ? parent : this)->Check(status);
}

bool TOdbcHandle::Check(SQLRETURN status) const {
  // SQL_SUCCEEDED includes success with a warning, so warnings are not reported.
  if (SQL_SUCCEEDED(status) || status == SQL_NO_DATA) return status != SQL_NO_DATA;
  const TDiagnosis diagnosis = Diagnose(FType, FHandle);
  if (IsSessionLost(diagnosis)) throw ESessionLost(diagnosis.message);
  if (IsReadOnlyRefusal(diagnosis))
    throw EDatabaseError(fmt::format("{} ({})", kNotAQuery, diagnosis.message));
  throw EDatabaseError(diagnosis.message);
}

}  // namespace vantrel
