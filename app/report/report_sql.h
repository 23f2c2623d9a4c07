// The statements that narrow a report.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/report/report_menus.h"

namespace vantrel {

/// The statement alone, without the blanks and comments around it or a final ";", so that it can stand
/// inside another: a line comment at its end would hide what follows it, and a ";" would end it early.
std::string_view InnerSql(std::string_view sql);

/// What a level runs until the user sets a condition. Macros are expanded on the report level only.
std::string DefaultSql(const TReportMenu& menu, size_t level);

/// The report's condition list in treportcondition; empty when it has none.
std::string StoredCondition(const TReportMenu& menu);

/// `sql` under the report's stored condition; none when that yields no SQL.
std::optional<std::string> SqlUnderStoredCondition(const TReportMenu& menu, std::string_view sql);

/// A menu's SQL with the condition from the dialog, which may be empty.
std::string RefinedSql(std::string_view sql, std::string_view where);

/// Gives the columns of `sql` without its rows.
std::string ColumnsOnlySql(std::string_view sql);

/// What the log names of SQL that ran: no blanks or comments before it, and none inside it either when it
/// is longer than `room`, so that a cut end hides as little as can be of what ran.
std::string SqlForLog(std::string_view sql, size_t room);

}  // namespace vantrel
