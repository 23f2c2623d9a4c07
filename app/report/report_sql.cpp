#include "app/report/report_sql.h"

#include <fmt/format.h>

#include "app/conditions/condition_list.h"
#include "app/report/macros.h"
#include "app/session/statements.h"

namespace vantrel {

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
  return fmt::format("select * from (\n{}\n) where 1=2", sql);
}

}  // namespace vantrel
