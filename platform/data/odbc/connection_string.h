// Connection strings in ODBC's form.
#pragma once

#include <string>
#include <string_view>

namespace vantrel {

/// Turns "Provider=...;Data Source=...;User ID=...;Password=..." into ODBC's DSN, UID and PWD, escaped so
/// that no value can add a setting. A text that names no provider is returned as it is.
std::string ToOdbcConnectionString(std::string_view text);

}  // namespace vantrel
