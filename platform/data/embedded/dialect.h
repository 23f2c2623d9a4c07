// What stays unlike Oracle: there is no rownum, (+) or connect by; ORDER BY puts NULL first; and a computed
// text is not converted when it is compared with a number.
#pragma once

#include <string>

#include "platform/data/embedded/sql_tree.h"

namespace vantrel {

/// The statement in SQLite's words. A computed column without an alias is named by its text as written.
std::string ToSqlite(TSqlSpan statement);

}  // namespace vantrel
