// The functions of the Oracle dialect, for the embedded database.
#pragma once

#include <sqlite3.h>

namespace vantrel {

/// Gives a connection Oracle's functions, and those that the respelled statements call.
void AddOracleFunctions(sqlite3* database);

}  // namespace vantrel
