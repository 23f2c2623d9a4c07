// The functions of the Oracle dialect, for the embedded database.
#pragma once

#include <string_view>

#include <sqlite3.h>

namespace vantrel {

/// Gives a connection Oracle's functions, and those that the respelled statements call.
void AddOracleFunctions(sqlite3* database);

/// Whether a function may change the database or load code: nextval and SQLite's own load_extension and
/// fts3_tokenizer. Letter case aside.
bool IsWritingFunction(std::string_view name);

}  // namespace vantrel
