/*
 * Runs SQL through a lazily opened driver session and keeps prepared statements for reuse. Each
 * statement passes through WithSession, which connects, and then through Run, which prepares the
 * text, binds values by name and hands both to the session. FInTransaction ties the connection to
 * the TTransaction in progress: while it is set, a lost session is not replaced. Embedded
 * databases are built in a temporary draft through the same classes.
 */
#include "platform/data/connection.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/data/driver.h"

namespace vantrel {
namespace {

constexpr std::string_view kEmbeddedPrefix = "Embedded=";
constexpr size_t kMaxPreparedStatements = 64;

// Narrows a value to the kinds that drivers bind.
TVariant Bindable(TVariant value) {
  if (const auto* flag = value.If<bool>()) return *flag ? 1 : 0;
  // Converted before the tests below, so that an empty wide text becomes NULL too. An array fails
  // here with EConvertError.
  if (value.Is<std::u16string>() || value.IfArray()) value = value.AsText();
  if (const auto* text = value.If<std::string>(); text && text->empty()) return Null;
  if (const auto* blob = value.If<TBytes>(); blob && blob->empty()) return Null;
  return value;
}

TStatementFaultHook& FaultHook() {
  static TStatementFaultHook hook;
  return hook;
}

void MeetFaults(std::string_view statement) {
  if (const TStatementFaultHook& hook = FaultHook()) hook(statement);
}

}  // namespace

void SetStatementFaultHook(TStatementFaultHook hook) { FaultHook() = std::move(hook); }

TVariant FindParameter(const TParameters& parameters, std::string_view name) {
  const auto found = std::ranges::find_if(parameters, [&](const auto& p) { return SameText(p.name, name); });
  if (found == parameters.end()) return {};
  // A parameter that exists but holds nothing becomes NULL, because Run takes an empty value for a
  // missing parameter and fails. With duplicate names the first one counts.
  return found->value.IsEmpty() ? Null : found->value;
}

TConnection::TConnection(std::string connectionString) : FConnectionString(std::move(connectionString)) {}

TConnection::~TConnection() = default;

void TConnection::Open() {
  if (Connected()) return;
  // A new session would know nothing of the transaction, and the statements still to come would be
  // committed one by one.
  if (FInTransaction) throw ESessionLost("the transaction has been rolled back");
  const std::string_view text = FConnectionString;
  if (Trim(text).empty()) throw EDatabaseError(std::string(kMissingConnection));
  const bool embedded = SameText(text.substr(0, kEmbeddedPrefix.size()), kEmbeddedPrefix);
  FSession = embedded ? ConnectEmbedded(text.substr(kEmbeddedPrefix.size())) : ConnectOdbc(text);
}

void TConnection::Close() {
  // Statements must not outlive their session, so both maps are emptied before it goes.
  FStatements.clear();
  FQueries.clear();
  FSession.reset();
}

int64_t TConnection::Execute(std::string_view sql, const TParameters& parameters) {
  TResultSet unread;
  return Run(
      sql, [&](std::string_view name) { return FindParameter(parameters, name); }, unread, false);
}

template <class Action>
auto TConnection::WithSession(Action action) {
  Open();
  try {
    return action();
  } catch (const ESessionLost&) {
    // Other errors leave the session open. Close does not touch FInTransaction, so Open refuses to
    // reconnect until the TTransaction has ended.
    Close();
    throw;
  }
}

int64_t TConnection::Run(std::string_view sql, const TParameterSource& source, TResultSet& result,
                         bool query) {
  return WithSession([&] {
    MeetFaults(sql);
    IStatement& statement = Prepared(sql, query);
    if (query && !statement.IsQuery()) throw EDatabaseError(std::string(kNotAQuery));
    ArrayOfVariant values;
    for (const std::string& name : statement.ParameterNames()) {
      values.push_back(Bindable(source(name)));
      if (values.back().IsEmpty()) {
        throw EDatabaseError(fmt::format("ORA-01008: not all variables bound (:{})", name));
      }
    }
    return query ? FSession->RunQuery(statement, values, result)
                 : FSession->RunStatement(statement, values, result);
  });
}

IStatement& TConnection::Prepared(std::string_view sql, bool query) {
  TStatements& statements = query ? FQueries : FStatements;
  if (const auto found = statements.find(sql); found != statements.end()) return *found->second;
  // The 65th distinct text empties the whole map, which destroys its statements. A reference
  // returned earlier is therefore good only until the next call.
  if (statements.size() >= kMaxPreparedStatements) statements.clear();
  std::unique_ptr<IStatement> statement = query ? FSession->PrepareQuery(sql) : FSession->Prepare(sql);
  return *statements.emplace(sql, std::move(statement)).first->second;
}

TTransaction::TTransaction(TConnection& connection) : FConnection(&connection) {
  if (connection.InTransaction()) throw EDatabaseError("A transaction is already in progress");
  // The flag is set only once Begin has succeeded: with it set, Open would refuse to connect, and
  // a constructor that throws runs no destructor to clear it.
  connection.WithSession([&] { connection.FSession->Begin(); });
  connection.FInTransaction = true;
}

TTransaction::~TTransaction() {
  if (!FConnection) return;
  FConnection->FInTransaction = false;
  try {
    // A session found lost has already been closed, so there is nothing to roll back.
    if (FConnection->Connected()) FConnection->FSession->Rollback();
  } catch (const EDatabaseError&) {
    FConnection->Close();  // the end of the session rolls back too
  }
}

void TTransaction::Commit() {
  if (!FConnection) throw EDatabaseError(std::string(kMissingConnection));
  // If this throws, the flag and FConnection keep their values, and the destructor still ends the
  // transaction.
  FConnection->WithSession([this] {
    MeetFaults("commit");
    FConnection->FSession->Commit();
  });
  FConnection->FInTransaction = false;
  FConnection = nullptr;
}

std::string EmbeddedConnectionString(const std::filesystem::path& file) {
  return std::string(kEmbeddedPrefix) + file.string();
}

void CreateEmbeddedDatabase(const std::filesystem::path& file, std::string_view script) {
  // Declared first and so destroyed last, after the transaction and the connection to the draft
  // inside it.
  const TTempDirectory workshop;
  const std::filesystem::path draft = workshop / "draft.db";
  ReplaceFile(draft, {});  // an empty file is an empty database
  TConnection connection(EmbeddedConnectionString(draft));
  TTransaction transaction(connection);
  for (const std::string_view statement : SplitScript(script)) {
    try {
      connection.Execute(statement);
    } catch (const EDatabaseError& error) {
      // The message quotes at most the first 80 characters of the failing statement.
      throw EDatabaseError(fmt::format("{} (in: {:.80})", error.what(), statement));
    }
  }
  transaction.Commit();
  ReplaceFile(file, ReadFile(draft));
}

}  // namespace vantrel
