// Which reports lead from a row into the rows beneath it, and by which column.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/report/report_menus.h"

namespace vantrel {

/// The column that ties the rows of `level` to those of the level below. None when that level is missing or
/// the report does not drill.
std::optional<std::string_view> DrillKey(const TMenuChain& chain, size_t level);

/// The rows of `detail` whose key equals the parameter of the same name.
std::string DrillSql(const TReportMenu& detail, std::string_view key);

}  // namespace vantrel
