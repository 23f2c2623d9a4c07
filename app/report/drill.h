// Which reports lead from a row into the rows beneath it, by which column, and how a template export then
// ties the detail to the report rows. One table holds it all; the window only follows it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/report/report_menus.h"

namespace vantrel {

/// How a template export ties the detail to the report rows that it walks.
enum class TExportLink {
  /// The detail is opened whole and filtered by the key, row after report row. A report without the key
  /// column exports nothing.
  Filter,
  /// The detail takes the key of the report's current row as its parameter, through the report's data source.
  /// Without the key column the detail stays closed and unlinked.
  Parameter,
  /// The detail stays as the user left it.
  AsLeft,
};

/// Rows of level `from` drill by `key` when the menu on level `menuLevel` has the code. Only the rules of the
/// report level say how an export links.
struct TDrillRule {
  size_t from;
  size_t menuLevel;
  std::string_view code;
  std::string_view key;
  TExportLink exportLink;
};

/// The rule by which rows of `level` lead to the level below; null when that level is missing or the report
/// does not drill.
const TDrillRule* DrillRule(const TMenuChain& chain, size_t level);
/// The column of DrillRule.
std::optional<std::string_view> DrillKey(const TMenuChain& chain, size_t level);
/// The rule of a template export of the report with this code; null when its detail is not linked.
const TDrillRule* ExportRule(std::string_view reportCode);

/// All rows of `detail`.
std::string DetailSql(const TReportMenu& detail);
/// The rows of `detail` whose key equals the parameter of the same name.
std::string DrillSql(const TReportMenu& detail, std::string_view key);

}  // namespace vantrel
