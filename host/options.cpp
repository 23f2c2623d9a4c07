#include "host/options.h"

#include <optional>
#include <utility>

#include <fmt/format.h>

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/data/connection.h"

namespace vantrel {
namespace {

std::optional<std::string_view> Setting(std::string_view connectionString, std::string_view key) {
  for (const std::string_view pair : Split(connectionString, ";")) {
    const size_t equals = pair.find('=');
    if (equals != std::string_view::npos && SameText(Trim(pair.substr(0, equals)), key))
      return Trim(pair.substr(equals + 1));
  }
  return std::nullopt;
}

std::string WithPassword(std::string connect, std::string_view password) {
  if (connect.ends_with(';')) connect.pop_back();
  if (Setting(connect, "Data Source")) {
    const std::string_view provider = Setting(connect, "Provider") ? "" : "Provider=OraOLEDB.Oracle.1;";
    return fmt::format(R"({}{};Password="""{}""")", provider, connect, password);
  }
  return password.empty() ? connect : fmt::format("{};PWD={{{}}}", connect, ReplaceAll(password, "}", "}}"));
}

}  // namespace

THostOptions ParseOptions(std::span<char* const> arguments) {
  THostOptions options{.dataDir = (ExecutablePath() / "../../../sample").lexically_normal()};
  bool hasMenuType = false;
  for (auto next = arguments.begin(); next != arguments.end();) {
    const std::string_view argument = *next++;
    const auto value = [&] {
      if (next == arguments.end() || **next == '\0')
        throw EUsageError(fmt::format("{} needs a value", argument));
      return *next++;
    };
    if (argument == "--help") {
      options.help = true;
    } else if (argument == "--data") {
      options.dataDir = std::filesystem::absolute(value());
    } else if (argument == "--connect") {
      options.connect = value();
    } else if (argument == "--user") {
      options.userCode = value();
    } else if (argument.starts_with('-')) {
      // What follows an "=" could be a password.
      const size_t equals = argument.find('=');
      throw EUsageError(fmt::format("unknown option {}{}", argument.substr(0, equals),
                                    equals == std::string_view::npos ? "" : "=..."));
    } else if (std::exchange(hasMenuType, true)) {
      throw EUsageError("only one menu type can be given");
    } else {
      options.menuType = argument;
    }
  }
  return options;
}

TLogon LogonFor(const THostOptions& options, std::string_view password) {
  const std::string& connect = options.connect;
  if (connect.empty()) return {EmbeddedConnectionString(options.dataDir / kDatabaseFileName)};
  if (Setting(connect, "Password") || Setting(connect, "PWD"))
    throw EUsageError(fmt::format("--connect takes no password: put it in {}", kPasswordVariable));
  if (Setting(connect, "Embedded")) return {connect};
  const auto either = [&](std::string_view key, std::string_view odbcKey) {
    return Setting(connect, key).value_or(Setting(connect, odbcKey).value_or(""));
  };
  return {WithPassword(connect, password),
          fmt::format("{}/\"{}\"@{}", either("User ID", "UID"), password, either("Data Source", "DSN"))};
}

}  // namespace vantrel
