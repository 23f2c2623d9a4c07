/*
 * Looks up, in one constant table, how a row leads to the level below, and builds the statements
 * that read the rows there. DrillRule serves the window and works on the whole menu chain;
 * ExportRule needs only the report's code and sees only report-level rules. Both return a pointer
 * into the table, which stays valid, or null.
 */
#include "app/report/drill.h"

#include <algorithm>

#include <fmt/format.h>

namespace vantrel {
namespace {

using enum TExportLink;

constexpr TDrillRule kDrillRules[] = {
    {kReportLevel, kReportLevel, "1001", "d_date", Parameter},
    {kReportLevel, kReportLevel, "1004", "C_FUNDACCO", Filter},
    {kReportLevel, kReportLevel, "1007", "c_subjectlogid", AsLeft},
    {kReportLevel, kReportLevel, "1102", "C_FUNDACCO", Filter},
    {kReportLevel, kReportLevel, "1103", "l_serialno", Filter},
    {kDetailLevel, kSubDetailLevel, "1009", "c_translogid", AsLeft},
};

}  // namespace

const TDrillRule* DrillRule(const TMenuChain& chain, size_t level) {
  if (level + 1 >= chain.size() || !chain[level + 1]) return nullptr;
  const auto found = std::ranges::find_if(kDrillRules, [&](const TDrillRule& rule) {
    // The code compared is that of the rule's menuLevel, not always that of the level clicked: the
    // last table row starts from the detail but tests the sub-detail's menu.
    return rule.from == level && chain[rule.menuLevel] && chain[rule.menuLevel]->code == rule.code;
  });
  return found == std::end(kDrillRules) ? nullptr : &*found;
}

std::optional<std::string_view> DrillKey(const TMenuChain& chain, size_t level) {
  const TDrillRule* rule = DrillRule(chain, level);
  return rule ? std::optional(rule->key) : std::nullopt;
}

const TDrillRule* ExportRule(std::string_view reportCode) {
  const auto found = std::ranges::find_if(kDrillRules, [&](const TDrillRule& rule) {
    return rule.from == kReportLevel && rule.menuLevel == kReportLevel && rule.code == reportCode;
  });
  return found == std::end(kDrillRules) ? nullptr : &*found;
}

std::string DetailSql(const TReportMenu& detail) { return fmt::format("select * from({})", detail.sqlText); }

std::string DrillSql(const TReportMenu& detail, std::string_view key) {
  // The key "d_date" gives "select * from(...) where d_date = :d_date"; the value itself travels
  // as a parameter.
  return fmt::format("{0} where {1} = :{1}", DetailSql(detail), key);
}

}  // namespace vantrel
