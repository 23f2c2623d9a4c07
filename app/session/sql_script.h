// Hands a block of statements to Oracle's command-line client, sqlplus.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/session/process.h"

namespace vantrel {

/// What is left empty means the reporting account, the temporary directory and the log directory.
struct TScriptOptions {
  TElapsedCallback callback;
  std::string logon;
  std::filesystem::path scriptDir;
  std::filesystem::path logDir;
};

/// Returns the first error line or message, and an empty text after success. Never throws.
std::string RunSqlScript(std::string_view sql, const TScriptOptions& options = {});

/// An SQL expression for `text` in which sqlplus sees no variable, terminator or command.
std::string ScriptLiteral(std::string_view text);

/// The first line of a spool log that reports an error. Fails when the file is missing.
std::optional<std::string> FindErrorLine(const std::filesystem::path& logFile);

/// The folder whose bin/ holds sqlplus: ORACLE_HOME, or else FindSqlPlusOnPath.
std::filesystem::path OracleHome();
/// The folder of the first sqlplus on PATH, without a final "bin"; empty when there is none.
std::filesystem::path FindSqlPlusOnPath();
/// The major version, asked once; 9 when sqlplus does not tell.
int SqlPlusVersion();

enum class TRandomKind { Digits = 1, Letters, LettersAndDigits };

/// Without `allowRepeats`, a character comes again only after all have been used.
std::string RandomString(int count, TRandomKind kind, bool allowRepeats);

}  // namespace vantrel
