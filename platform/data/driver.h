// What TConnection asks of a driver. Failures are EDatabaseErrors.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/rows/result_set.h"

namespace vantrel {

/// The server has dropped the session, which is of no further use.
class ESessionLost : public EDatabaseError {
 public:
  explicit ESessionLost(const std::string& reason)
      : EDatabaseError(std::string(kNotLoggedOn) + ": not logged on (" + reason + ")") {}
};

/// A statement that can run many times. It does not outlive its session.
class IStatement {
 public:
  virtual ~IStatement() = default;

  /// Without the ":".
  virtual const std::vector<std::string>& ParameterNames() const = 0;
  /// Takes one value for each name: NULL, a number, a date, a std::string or a blob, neither of them empty.
  /// Fills the empty `result` and returns the number of rows changed.
  virtual int64_t Run(const ArrayOfVariant& values, TResultSet& result) = 0;
  /// True only for a statement that reads rows: one that may write, or returns no rows, is not.
  virtual bool IsQuery() const = 0;
};

class IDriverSession {
 public:
  virtual ~IDriverSession() = default;

  virtual std::unique_ptr<IStatement> Prepare(std::string_view sql) = 0;
  /// Prepares a statement that is to give rows, in the database's sandbox where it has one. A text that
  /// holds more than one statement, or that the database can tell would write, fails with kNotAQuery
  /// before anything of it runs.
  virtual std::unique_ptr<IStatement> PrepareQuery(std::string_view sql) = 0;
  /// Runs a statement of PrepareQuery, for which IsQuery holds, so that the database itself refuses any
  /// write it may still attempt: a server runs it in a read-only transaction of its own, the embedded
  /// database in query-only mode.
  virtual int64_t RunQuery(IStatement& statement, const ArrayOfVariant& values, TResultSet& result) {
    return statement.Run(values, result);
  }
  /// Runs a statement of Prepare, which may write.
  virtual int64_t RunStatement(IStatement& statement, const ArrayOfVariant& values, TResultSet& result) {
    return statement.Run(values, result);
  }
  /// Statements are no longer committed one by one, until Commit has succeeded or Rollback is called.
  virtual void Begin() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
};

std::unique_ptr<IDriverSession> ConnectEmbedded(const std::filesystem::path& file);
std::unique_ptr<IDriverSession> ConnectOdbc(std::string_view connectionString);

}  // namespace vantrel
