// platform/data is the way to the database: connections, queries whose rows are held in memory, and the
// two drivers behind them. All of it belongs to one thread.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/exception.h"
#include "platform/core/variant.h"

namespace vantrel {

class IDriverSession;
class IStatement;
class TResultSet;

/// A failure of the database, with the database's message, or of a dataset.
class EDatabaseError : public Exception {
 public:
  using Exception::Exception;
};

/// The message of a statement that has no connection to run on.
inline constexpr std::string_view kMissingConnection = "Missing Connection or ConnectionString";
/// The message of a statement that was to give rows and might have changed the database: it did not run.
inline constexpr std::string_view kNotAQuery = "只能执行查询语句（SELECT），该语句会修改数据库，未执行";
/// Begins the message of a statement that finds its session dropped by the server.
inline constexpr std::string_view kNotLoggedOn = "ORA-01012";

/// The value of every `:name` in a statement. Names are matched without regard to case.
struct TParameter {
  std::string name;
  TVariant value;
};
using TParameters = std::vector<TParameter>;

/// The value of that name, or an empty value when there is none.
TVariant FindParameter(const TParameters& parameters, std::string_view name);

/// A database session. The connection string picks the driver:
///   "Embedded=FILE"                                         the embedded database in that file
///   "Provider=...;Data Source=...;User ID=...;Password=..." ODBC, with the data source as the DSN
///   anything else                                           ODBC, as it stands
/// Outside a transaction each statement is committed by itself, and "Commit" does nothing.
class TConnection final : public TTracked {
 public:
  /// Does not connect: Open or the first statement does.
  explicit TConnection(std::string connectionString);
  ~TConnection();

  /// Does nothing when connected.
  void Open();
  void Close();
  /// False again once a statement has found the session dropped. The next statement then connects anew,
  /// but never inside a transaction.
  bool Connected() const { return FSession != nullptr; }
  bool InTransaction() const { return FInTransaction; }

  /// Runs one statement and returns the number of rows it changed. An empty text is bound as NULL; a
  /// `:name` without a parameter is an error, a parameter without a `:name` is not.
  int64_t Execute(std::string_view sql, const TParameters& parameters = {});

 private:
  friend class TQuery;
  friend class TTransaction;

  /// Gives a parameter's value by name, or an empty value when there is none.
  using TParameterSource = std::function<TVariant(std::string_view name)>;

  /// Connects if need be, runs the action, and closes the connection when it finds the session lost.
  template <class Action>
  auto WithSession(Action action);
  /// With `query`, a statement that is no query is refused before it runs, and the database refuses
  /// what it would write all the same.
  int64_t Run(std::string_view sql, const TParameterSource& source, TResultSet& result, bool query);
  using TStatements = std::map<std::string, std::unique_ptr<IStatement>, std::less<>>;
  /// A statement that is to give rows is prepared apart, in the database's sandbox.
  IStatement& Prepared(std::string_view sql, bool query);

  std::string FConnectionString;
  std::unique_ptr<IDriverSession> FSession;
  TStatements FStatements;
  TStatements FQueries;
  bool FInTransaction = false;
};

/// Makes the statements of its scope one transaction, which is rolled back unless Commit succeeds.
/// Transactions do not nest.
class [[nodiscard]] TTransaction {
 public:
  explicit TTransaction(TConnection& connection);
  TTransaction(const TTransaction&) = delete;
  TTransaction& operator=(const TTransaction&) = delete;
  ~TTransaction();

  void Commit();

 private:
  TWeakRef<TConnection> FConnection;  // null once committed
};

/// A seam for tests: every connection shows the hook each statement before running it, and "commit"
/// before committing a transaction; the hook fails either by throwing, as the database would. No hook is
/// set outside tests.
using TStatementFaultHook = std::function<void(std::string_view statement)>;
void SetStatementFaultHook(TStatementFaultHook hook);

/// Opening it fails when there is no such file.
std::string EmbeddedConnectionString(const std::filesystem::path& file);

/// Makes `file` a new embedded database by running a script of statements, each ended by ";". The file
/// appears, or is replaced, only when all of them have run.
void CreateEmbeddedDatabase(const std::filesystem::path& file, std::string_view script);

/// The statements of a script, without their ";". One inside a literal or a comment ends nothing.
std::vector<std::string_view> SplitScript(std::string_view script);

}  // namespace vantrel
