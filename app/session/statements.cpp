#include "app/session/statements.h"

#include <chrono>
#include <concepts>
#include <thread>

#include <QCoreApplication>
#include <fmt/format.h>

namespace vantrel {
namespace {

using namespace std::chrono_literals;

constexpr int kMaxReconnects = 11;

bool IsLostLogin(std::string_view message) {
  return message.find(kNotLoggedOn) != std::string_view::npos ||
         message.find(kMissingConnection) != std::string_view::npos;
}

// Connected before it takes the old one's place: when connecting fails, the query and every later statement
// stay on the connection they had, and the old one is not freed under the queries left on it.
void ConnectAnew(TQuery& query) {
  TSession& session = Session();
  auto connection = std::make_unique<TConnection>(BuildConnString(session.Account));
  connection->Open();
  query.SetConnection(connection.get());
  session.OwnConnection = std::move(connection);
  session.SharedConnection = session.OwnConnection.get();
}

void ReconnectAtOnce(TQuery& query) {
  ConnectAnew(query);
  std::this_thread::sleep_for(5ms);
}

/// The user's input waits: a click could start a statement in the middle of this one.
void Pause() {
  std::this_thread::sleep_for(200ms);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void RunOnCommandQuery(std::invocable<TQuery&> auto run, void (*reconnect)(TQuery&)) {
  TQuery& query = Session().CommandQuery;
  for (int reconnectCount = 0;; ++reconnectCount) {
    const bool inTransaction = query.Connection() && query.Connection()->InTransaction();
    try {
      return run(query);
    } catch (const EDatabaseError& error) {
      if (inTransaction || reconnectCount == kMaxReconnects || !IsLostLogin(error.what())) throw;
    }
    reconnect(query);
  }
}

void RebuildSession() {
  constexpr int kAttaching = 2;
  constexpr int kReconnecting = 4;
  int step = kAttaching;
  try {
    AttachSession();
    step = kReconnecting;
    Reconnect(Session().CommandQuery);
  } catch (const Exception& error) {
    throw Exception(fmt::format("fetch_sql error = {}[{}]", step, error.what()));
  }
}

TVariant DefaultValue(TFieldType type) {
  switch (type) {
    case TFieldType::Text:
      return "";
    case TFieldType::Currency:
      return TCurrency{};
    case TFieldType::Float:
    case TFieldType::DateTime:
      return 0.0;
    default:
      return 0;
  }
}

}  // namespace

int ExecuteStatement(const std::string& statement, TStatementMode mode, const TParameters& parameters) {
  RunOnCommandQuery(
      [&](TQuery& query) {
        if (mode == TStatementMode::Count) return query.Open(statement, parameters);
        query.SetSQL(statement);
        query.SetParameters(parameters);
        query.ExecSQL();
      },
      ReconnectAtOnce);
  return mode == TStatementMode::Count ? Session().CommandQuery.RecordCount() : 0;
}

TVariant FetchValue(const std::string& statement, const TParameters& parameters) {
  if (!SessionAttached()) RebuildSession();
  RunOnCommandQuery([&](TQuery& query) { query.Open(statement, parameters); }, Reconnect);
  const TField& first = Session().CommandQuery.Field(0);
  return first.IsNull() ? DefaultValue(first.DataType()) : first.Value();
}

TDataSet& OpenSharedQuery(std::string statement, TParameters parameters) {
  TQuery& query = Session().SharedQuery;
  query.SetConnection(&SharedConnection());
  query.Open(std::move(statement), std::move(parameters));
  return query;
}

void Reconnect(TQuery& query) {
  if (query.Connection()) Pause();
  ConnectAnew(query);
  Pause();
}

std::string BuildConnString(const TReportingAccount& account) {
  const bool oraOleDb = Session().ProviderFlag != "0";
  return fmt::format(
      R"(Provider={};Data Source={};User ID={};Password="""{}""";Persist Security Info=True;{})",
      oraOleDb ? "OraOLEDB.Oracle.1" : "MSDAORA.1", account.SqlLoadTns, account.SqlLoadUser,
      account.SqlLoadPassword, oraOleDb ? R"(Extended Properties="PLSQLRSet=1";)" : "");
}

}  // namespace vantrel
