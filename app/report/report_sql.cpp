/*
 * Builds the statements that a report level runs, by wrapping or extending the menu's SQL, and
 * shortens SQL for the log. InnerSql works on tokens, so that a semicolon or comment mark within a
 * string literal is not taken for the real thing. The wrappers place SQL in brackets as a
 * subquery, which lets a condition follow whatever clauses it has.
 */
#include "app/report/report_sql.h"

#include <fmt/format.h>

#include "app/conditions/condition_list.h"
#include "app/report/macros.h"
#include "app/session/statements.h"
#include "platform/core/text.h"
#include "platform/data/sql_tokens.h"

namespace vantrel {

std::string_view InnerSql(std::string_view sql) {
  std::vector<TSqlToken> tokens = Tokenize(sql);
  if (!tokens.empty() && tokens.back().Is(";")) tokens.pop_back();
  // The result is a view into `sql`, which must outlive it. Comments between the first and last
  // token stay, and text without any token comes back unchanged.
  return tokens.empty() ? sql : Spanning(tokens.front().text, tokens.back().text);
}

std::string DefaultSql(const TReportMenu& menu, size_t level) {
  return level == kReportLevel ? ExpandMacros(menu.code, menu.sqlText) : menu.sqlText;
}

std::string StoredCondition(const TReportMenu& menu) {
  return OpenSharedQuery("select c_condition from treportcondition where c_menucode = :code",
                         {{"code", menu.code}})
      .Field(0)
      .AsString();
}

std::optional<std::string> SqlUnderStoredCondition(const TReportMenu& menu, std::string_view sql) {
  std::string conditions = StoredCondition(menu);
  const std::string where = BuildConditionSQL(conditions);
  if (where.empty()) return std::nullopt;
  return fmt::format(" Select * from ( {} ) where {}", sql, where);
}

std::string RefinedSql(std::string_view sql, std::string_view where) {
  return where.empty() ? std::string(sql) : fmt::format("{}\n Where {}", sql, where);
}

std::string ColumnsOnlySql(std::string_view sql) {
  // 1=2 holds for no row, so the database checks the statement and describes its columns but
  // returns nothing.
  return fmt::format("select * from (\n{}\n) where 1=2", InnerSql(sql));
}

}  // namespace vantrel

namespace vantrel {

std::string SqlForLog(std::string_view sql, size_t room) {
  const std::vector<TSqlToken> tokens = Tokenize(sql);
  if (tokens.empty()) return {};
  const std::string_view statement = Trim(sql.substr(tokens.front().text.data() - sql.data()));
  if (statement.size() <= room) return std::string(statement);
  // Between two tokens lie only blanks and comments; where a comment lies, one blank stays.
  std::string text(tokens.front().text);
  for (size_t i = 1; i < tokens.size(); ++i) {
    const char* end = tokens[i - 1].text.data() + tokens[i - 1].text.size();
    const std::string_view gap(end, static_cast<size_t>(tokens[i].text.data() - end));
    const bool commented = gap.find("--") != gap.npos || gap.find("/*") != gap.npos;
    text.append(commented ? " " : gap).append(tokens[i].text);
  }
  return text;
}

}  // namespace vantrel
