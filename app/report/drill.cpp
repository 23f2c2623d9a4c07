#include "app/report/drill.h"

#include <fmt/format.h>

namespace vantrel {
namespace {

/// Rows of level `from` drill by `key` when the menu on level `menuLevel` has the code.
struct TDrillRule {
  size_t from;
  size_t menuLevel;
  std::string_view code;
  std::string_view key;
};

constexpr TDrillRule kDrillRules[] = {
    {kReportLevel, kReportLevel, "1001", "d_date"},
    {kReportLevel, kReportLevel, "1004", "C_FUNDACCO"},
    {kReportLevel, kReportLevel, "1007", "c_subjectlogid"},
    {kReportLevel, kReportLevel, "1102", "C_FUNDACCO"},
    {kReportLevel, kReportLevel, "1103", "l_serialno"},
    {kDetailLevel, kSubDetailLevel, "1009", "c_translogid"},
};

}  // namespace

std::optional<std::string_view> DrillKey(const TMenuChain& chain, size_t level) {
  for (const TDrillRule& rule : kDrillRules) {
    if (rule.from == level && chain[level + 1] && chain[rule.menuLevel]->code == rule.code) return rule.key;
  }
  return std::nullopt;
}

std::string DrillSql(const TReportMenu& detail, std::string_view key) {
  return fmt::format("select * from({0}) where {1} = :{1}", detail.sqlText, key);
}

}  // namespace vantrel
