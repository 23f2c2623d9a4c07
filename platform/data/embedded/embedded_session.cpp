#include <functional>

#include <fmt/format.h>

#include "platform/data/driver.h"
#include "platform/data/embedded/embedded_statement.h"
#include "platform/data/embedded/functions.h"
#include "platform/data/embedded/sequences.h"
#include "platform/data/embedded/sqlite_api.h"
#include "platform/data/sql_tokens.h"

namespace vantrel {
namespace {

constexpr int kLockWaitMilliseconds = 2000;

// A statement that SQLite does not know as it is written, and that we carry out ourselves.
class TCommand : public IStatement {
 public:
  explicit TCommand(std::function<void()> action) : FAction(std::move(action)) {}

  const std::vector<std::string>& ParameterNames() const override { return FNoNames; }
  int64_t Run(const ArrayOfVariant&, TResultSet&) override {
    FAction();
    return 0;
  }
  bool IsQuery() const override { return false; }

 private:
  std::function<void()> FAction;
  std::vector<std::string> FNoNames;
};

bool IsCommand(TSqlSpan statement, std::string_view word) {
  return !statement.empty() && statement[0].Is(word) &&
         (statement.size() == 1 || (statement.size() == 2 && statement[1].Is("work")));
}

TSqliteDatabase OpenExisting(const std::filesystem::path& file) {
  sqlite3* handle = nullptr;
  // An absolute path is never taken for ":memory:" or a URI.
  const std::filesystem::path path = std::filesystem::current_path() / file;
  const int status =
      sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  TSqliteDatabase database(handle);
  if (status != SQLITE_OK) {
    throw EDatabaseError(
        SqliteErrorText(status, fmt::format("{}: {}", sqlite3_errstr(status), file.string())));
  }
  return database;
}

class TEmbeddedSession : public IDriverSession {
 public:
  explicit TEmbeddedSession(const std::filesystem::path& file)
      : FDatabase(OpenExisting(file)), FSandbox(FDatabase.get()) {
    sqlite3* database = FDatabase.get();
    sqlite3_busy_timeout(database, kLockWaitMilliseconds);
    sqlite3_limit(database, SQLITE_LIMIT_ATTACHED, 0);
    Configure(SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, false);
    Configure(SQLITE_DBCONFIG_DEFENSIVE, true);
    Configure(SQLITE_DBCONFIG_DQS_DML, false);  // a misspelled "column" must not turn into a text
    AddOracleFunctions(database);
    RunInternal(database, "pragma case_sensitive_like = on");
    RunInternal(database, "pragma foreign_keys = on");
    RunInternal(database, "pragma schema_version");  // fails on a file that is no database
  }

  std::unique_ptr<IStatement> Prepare(std::string_view sql) override {
    const std::vector<std::string_view> texts = SplitScript(sql);
    if (texts.size() > 1) throw EDatabaseError("ORA-00933: SQL command not properly ended");
    const TSqlNodes statement = ParseSql(texts.empty() ? "" : texts[0]);
    for (const std::string_view word : {"commit", "rollback"}) {
      if (IsCommand(statement, word)) return std::make_unique<TCommand>([this, word] { EndWorkSoFar(word); });
    }
    if (const auto sequence = ParseCreateSequence(statement)) {
      return std::make_unique<TCommand>([this, sequence] { CreateSequence(FDatabase.get(), *sequence); });
    }
    return std::make_unique<TEmbeddedStatement>(FDatabase.get(), sql, statement);
  }

  // SQLite judges the statement as it compiles it, by what it does rather than how it is spelled.
  std::unique_ptr<IStatement> PrepareQuery(std::string_view sql) override {
    const std::vector<std::string_view> texts = SplitScript(sql);
    if (texts.size() != 1 || !HoldsOneStatement(sql, TLexicon::Oracle))
      throw EDatabaseError(std::string(kNotAQuery));
    const TSqlNodes statement = ParseSql(texts[0]);
    if (IsCommand(statement, "commit") || IsCommand(statement, "rollback") || ParseCreateSequence(statement))
      throw EDatabaseError(std::string(kNotAQuery));
    return Sandboxed(
        [&] { return std::make_unique<TEmbeddedStatement>(FDatabase.get(), sql, statement, &FSandbox); });
  }

  // No write reaches the file while it steps, whatever a function that it calls may try.
  int64_t RunQuery(IStatement& statement, const ArrayOfVariant& values, TResultSet& result) override {
    QueryOnly(true);
    return Sandboxed([&] { return statement.Run(values, result); });
  }
  int64_t RunStatement(IStatement& statement, const ArrayOfVariant& values, TResultSet& result) override {
    QueryOnly(false);
    return statement.Run(values, result);
  }

  // Locking at once lets a second writer wait its turn; locking later would fail it half way.
  void Begin() override {
    QueryOnly(false);
    RunInternal(FDatabase.get(), "begin immediate");
  }
  void Commit() override {
    QueryOnly(false);
    RunInternal(FDatabase.get(), "commit");
  }
  void Rollback() override {
    QueryOnly(false);
    if (InTransaction()) RunInternal(FDatabase.get(), "rollback");
  }

 private:
  // Switched only when it changes: SQLite expires every prepared statement when the mode is set, so that
  // switching it around each query would compile every query again at each run.
  void QueryOnly(bool on) {
    if (FQueryOnly == on) return;
    RunInternal(FDatabase.get(), on ? "pragma query_only = 1" : "pragma query_only = 0");
    FQueryOnly = on;
  }

  bool InTransaction() const { return sqlite3_get_autocommit(FDatabase.get()) == 0; }

  void Configure(int option, bool on) {
    Check(FDatabase.get(), sqlite3_db_config(FDatabase.get(), option, int{on}, nullptr));
  }

  // As on a server, the statements that follow still wait for a commit.
  void EndWorkSoFar(std::string_view command) {
    if (!InTransaction()) return;
    RunInternal(FDatabase.get(), command);
    RunInternal(FDatabase.get(), "begin");
  }

  // A denial of the sandbox fails as a statement that is no query.
  template <class Action>
  auto Sandboxed(Action action) -> decltype(action()) {
    try {
      return action();
    } catch (const EDatabaseError&) {
      if (FSandbox.Denied().empty()) throw;
      throw EDatabaseError(fmt::format("{} ({})", kNotAQuery, FSandbox.Denied()));
    }
  }

  TSqliteDatabase FDatabase;
  TSandbox FSandbox;
  bool FQueryOnly = false;
};

}  // namespace

std::unique_ptr<IDriverSession> ConnectEmbedded(const std::filesystem::path& file) {
  return std::make_unique<TEmbeddedSession>(file);
}

}  // namespace vantrel
