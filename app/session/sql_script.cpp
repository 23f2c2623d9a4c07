#include "app/session/sql_script.h"

#include <algorithm>
#include <random>

#include <QFile>
#include <QStandardPaths>
#include <fmt/format.h>

#include "app/session/logs.h"
#include "app/session/session.h"
#include "app/session/settings.h"
#include "app/session/utilities.h"
#include "platform/core/files.h"
#include "platform/core/text.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

constexpr int kOldestVersion = 9;
constexpr int kFirstVersionWithQuotedSpool = 10;
constexpr int kRandomDigits = 6;

/// Oracle's Instant Client has no bin folder.
fs::path SqlPlusIn(const fs::path& home) {
  return !home.empty() && fs::is_regular_file(home / "sqlplus") ? home / "sqlplus" : home / "bin" / "sqlplus";
}

// A relative path would be looked up from the current folder, where anyone may have left a program of that
// name: only one at an absolute path is ever started.
bool IsRunnable(const fs::path& program) { return program.is_absolute() && fs::is_regular_file(program); }

// What the script says to spool to. sqlplus reads the script line by line: a quote or a line break in the
// path would end the file name and make the rest a command of its own.
std::string SpoolTarget(const fs::path& log) {
  const std::string path = log.string();
  const bool quoted = SqlPlusVersion() >= kFirstVersionWithQuotedSpool;
  const auto breaks = [&](unsigned char c) {
    return c < ' ' || c == '"' || (!quoted && (c == ' ' || c == ';'));
  };
  if (std::ranges::any_of(path, breaks))
    throw Exception(fmt::format("日志路径含有不能写入脚本的字符：{}", path));
  return quoted ? "\"" + path + "\"" : path;
}

/// A script and the log that it spools to.
struct TScriptFiles {
  fs::path script;
  fs::path log;
};

TScriptFiles ScriptFiles(const std::string& name, const TScriptOptions& options) {
  return {(options.scriptDir.empty() ? GetTempDir() : options.scriptDir) / (name + ".sql"),
          (options.logDir.empty() ? GetLogDir() : options.logDir) / (name + ".log")};
}

void WriteScript(const TScriptFiles& files, std::string_view sql) {
  const std::string text = fmt::format(
      "spool {}\n"
      "select to_char(sysdate,'yyyymmdd hh24:mi:ss') as 开始时间 from dual;\n"
      "{}\n/\n"
      "select to_char(sysdate,'yyyymmdd hh24:mi:ss') as 结束时间 from dual;\n"
      "spool off;\nexit;\n/\n",
      SpoolTarget(files.log), sql);
  fs::remove(files.script);
  QFile file(files.script);
  if (!file.open(QFile::WriteOnly | QFile::NewOnly, QFile::ReadOwner | QFile::WriteOwner) ||
      file.write(text.data(), std::ssize(text)) != std::ssize(text) || !file.flush())
    throw Exception(fmt::format("{}: {}", files.script.string(), file.errorString().toStdString()));
}

TProcessOptions SqlPlusOptions(const TScriptOptions& options) {
  const auto& [user, password, tns] = Session().Account;
  // The script is UTF-8. Read in a double-byte character set, a character could swallow the quote after it.
  const std::string language = qgetenv("NLS_LANG").toStdString();
  std::string logon =
      options.logon.empty() ? fmt::format("{}/\"{}\"@{}", user, password, tns) : options.logon;
  // sqlplus would take what follows a line break as commands; the logon itself is never shown.
  if (logon.find_first_of("\r\n") != std::string::npos)
    throw Exception("登录信息含有换行符，不能交给 sqlplus");
  return {.input = std::move(logon),
          .environment = {{"NLS_LANG", fmt::format("{}.AL32UTF8", TextBefore(language, "."))}},
          .callback = options.callback};
}

std::optional<std::string> FirstLineWith(const fs::path& file,
                                         std::initializer_list<std::string_view> marks) {
  const std::string text = ReadTextFile(file);
  for (const std::string_view line : Split(text, "\n")) {
    if (std::ranges::any_of(marks, [&](auto mark) { return line.find(mark) != std::string_view::npos; }))
      return std::string(Trim(line));
  }
  return std::nullopt;
}

std::string ErrorOf(const TProcessResult& result, const fs::path& log) {
  if (result.exitCode == 0) return FindErrorLine(log).value_or(result.errMsg);
  if (!fs::exists(log))
    return "没有执行日志文件生成，可能是由于连接数据库未成功，请确认用户名、密码等信息是否正确";
  return FirstLineWith(log, {"SP2-", "ORA-", "PLS-"}).value_or(result.errMsg);
}

std::string RunScript(std::string_view sql, const TScriptOptions& options) {
  const std::string name = fmt::format("ExecuteSQL_{}_{}", FormatDateTime("yyyymmddhhnnss", Now()),
                                       RandomString(kRandomDigits, TRandomKind::Digits, true));
  const TScriptFiles files = ScriptFiles(name, options);
  // The copy stays, so that a script that failed can be run again by hand.
  const TScriptFiles copy = ScriptFiles(name + "2", options);
  // Found before anything else: asking its version runs it.
  const fs::path sqlPlus = SqlPlusIn(OracleHome());
  if (!IsRunnable(sqlPlus)) return sqlPlus.string() + " 不存在";
  WriteScript(files, sql);
  WriteScript(copy, sql);

  const std::string parameter = "@" + files.script.string();
  const TProcessResult result = RunProcess(sqlPlus, {parameter}, SqlPlusOptions(options));
  if (result.exitCode != 0) {
    for (const std::string& entry : {sqlPlus.string(), parameter, copy.script.string(), copy.log.string()})
      AppendTraceLog(entry);
  }
  std::string error = ErrorOf(result, files.log);
  fs::remove(files.script);
  fs::remove(files.log);
  return error;
}

int AskSqlPlusVersion() {
  constexpr std::string_view kLeadIn = "SQL*Plus: Release ";
  const fs::path sqlPlus = SqlPlusIn(OracleHome());
  if (!IsRunnable(sqlPlus)) throw Exception(sqlPlus.string() + " 不存在");
  const TProcessResult result = RunProcess(sqlPlus, {"-v"});
  // A program that cannot tell its version cannot run a script either; guessing one would write the spool
  // line in a form that it may not read.
  if (result.exitCode != 0)
    throw Exception(fmt::format("{} -v 运行失败：{}", sqlPlus.string(), result.errMsg));
  const std::string_view output = Trim(result.output);
  if (output.size() < kLeadIn.size()) return kOldestVersion;
  return static_cast<int>(TryStrToInt(output.substr(kLeadIn.size(), 2)).value_or(kOldestVersion));
}

std::string_view CharactersOf(TRandomKind kind) {
  constexpr std::string_view kAll = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  constexpr size_t kFirstLetter = kAll.find('A');
  switch (kind) {
    case TRandomKind::Digits:
      return kAll.substr(0, kFirstLetter);
    case TRandomKind::Letters:
      return kAll.substr(kFirstLetter);
    case TRandomKind::LettersAndDigits:
      return kAll;
  }
  return {};
}

}  // namespace

std::string RunSqlScript(std::string_view sql, const TScriptOptions& options) {
  try {
    return RunScript(sql, options);
  } catch (const std::exception& error) {
    return std::string(" 执行脚本文件出错：") + error.what();
  }
}

std::string ScriptLiteral(std::string_view text) {
  // sqlplus drops a line of 2500 bytes or more, so a long text goes on over several.
  constexpr size_t kCharactersPerLine = 100;
  std::u16string literal = u"'";
  size_t onLine = 0;
  for (const char16_t unit : ToUtf16(text)) {
    if (!IsLowSurrogate(unit) && onLine++ == kCharactersPerLine) {
      literal += u"' ||\n'";
      onLine = 1;
    }
    if (unit < ' ' || unit == '&') {
      literal += ToUtf16(fmt::format("' || chr({}) || '", static_cast<int>(unit)));
    } else {
      literal.append(unit == '\'' ? 2 : 1, unit);
    }
  }
  return ToUtf8(literal + u"'");
}

std::optional<std::string> FindErrorLine(const fs::path& logFile) {
  return FirstLineWith(logFile, {"CPY-", "SP2-", "ORA-"});
}

fs::path OracleHome() {
  fs::path home = qgetenv("ORACLE_HOME").toStdString();
  if (IsRunnable(SqlPlusIn(home))) return home;
  const fs::path onPath = FindSqlPlusOnPath();
  return onPath.empty() ? home : onPath;
}

fs::path FindSqlPlusOnPath() {
  QStringList folders;
  for (const QString& folder : qEnvironmentVariable("PATH").split(':', Qt::SkipEmptyParts)) {
    if (fs::path(folder.toStdString()).is_absolute()) folders += folder;
  }
  if (folders.isEmpty()) return {};
  const fs::path found = QStandardPaths::findExecutable("sqlplus", folders).toStdString();
  if (found.empty()) return {};
  const fs::path folder = found.parent_path();
  return folder.filename() == "bin" ? folder.parent_path() : folder;
}

int SqlPlusVersion() {
  std::optional<int>& version = Session().Caches.sqlPlusVersion;
  if (!version) version = AskSqlPlusVersion();
  return *version;
}

std::string RandomString(int count, TRandomKind kind, bool allowRepeats) {
  const std::string_view characters = CharactersOf(kind);
  std::random_device random;
  std::string result;
  while (!characters.empty() && std::ssize(result) < count) {
    const char picked = characters[std::uniform_int_distribution<size_t>(0, characters.size() - 1)(random)];
    if (allowRepeats || result.size() >= characters.size() || result.find(picked) == std::string::npos)
      result += picked;
  }
  return result;
}

}  // namespace vantrel
