// The command line of vantrel-host.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/exception.h"

namespace vantrel {

inline constexpr const char* kPasswordVariable = "VANTREL_PASSWORD";
/// The embedded database inside a data folder.
inline constexpr std::string_view kDatabaseFileName = "vantrel.db";

inline constexpr std::string_view kUsage =
    R"(usage: vantrel-host [--data DIR] [--connect TEXT] [--user CODE] [MENUTYPE]

Shows the report window of a menu type (default: 01).

  --data DIR      the folder with fundclient.xml and the embedded database, vantrel.db
                  (default: the sample folder that scripts/run makes)
  --connect TEXT  work on another database, through ODBC: "Data Source=DSN;User ID=USER",
                  or any ODBC connection string. The password comes from the environment
                  variable VANTREL_PASSWORD, never from the command line.
  --user CODE     the signed-on user, one of table fm_user (default: admin)
  --help          show this text
)";

/// A command line that cannot be followed.
class EUsageError : public Exception {
 public:
  using Exception::Exception;
};

struct THostOptions {
  std::filesystem::path dataDir;
  std::string connect;
  std::string userCode = "admin";
  std::string menuType = "01";
  bool help = false;
};

/// The arguments after the program's name.
THostOptions ParseOptions(std::span<char* const> arguments);

/// How the host, and the module after it, log on. Both texts may hold the password.
struct TLogon {
  std::string connectionString;
  /// user/password@tns; empty for the embedded database.
  std::string sqlLoad;
};

TLogon LogonFor(const THostOptions& options, std::string_view password);

}  // namespace vantrel
