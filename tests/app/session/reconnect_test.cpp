// Lost logins, on the PostgreSQL server of scripts/with-postgres.

#include <gmock/gmock.h>

#include "app/session/statements.h"
#include "platform/core/scope_exit.h"
#include "platform/data/driver.h"
#include "tests/support/failure.h"
#include "tests/support/test_session.h"

namespace vantrel::test {
namespace {

using testing::HasSubstr;

// Works with three connections: the host's, which the module borrows at first, the module's own
// after a reconnect, and an outsider that ends the others' sessions on the server.
class LostLogin : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::getenv("VANTREL_TEST_ODBC")) << "Run this through scripts/with-postgres";
    host.Services.Connection = &hostConnection;
    // Reconnecting uses this logon, so it must be in place before the session is attached.
    host.Services.SqlLoad = "vantrel/\"any\"@vantrel_test";
    AttachSession();
  }

  void KillSharedSession() {
    const TVariant process = FetchValue("select pg_backend_pid()");
    // The second argument makes the server wait up to 10000 milliseconds for the process to end,
    // so the next statement surely meets a dead session.
    TQuery(&outsider, "select pg_terminate_backend(" + process.AsText() + ", 10000)").Open();
  }

  // Declared before the test session and so destroyed after it, because the session holds a
  // pointer to this connection.
  TConnection hostConnection{qgetenv("VANTREL_TEST_ODBC").toStdString()};
  TConnection outsider{qgetenv("VANTREL_TEST_ODBC").toStdString()};
  TTestSession host;
};

TEST_F(LostLogin, AStatementGoesOnOverAConnectionOfTheModulesOwn) {
  KillSharedSession();
  EXPECT_EQ(FetchValue("select 7").AsInteger(), 7);
  EXPECT_NE(&SharedConnection(), &hostConnection);

  TQuery leftBehind(&SharedConnection(), "select 1");
  KillSharedSession();
  EXPECT_EQ(ExecuteStatement("select 1", TStatementMode::Count), 1);
  // The second reconnect replaced the module's own connection, and a query made on the old one
  // must report this instead of using what is gone.
  EXPECT_EQ(FailureOf([&] { leftBehind.Open(); }), kMissingConnection);
}

TEST_F(LostLogin, AFailedReconnectLeavesTheModulesOwnConnectionInPlace) {
  KillSharedSession();
  FetchValue("select 1");
  TConnection& own = SharedConnection();
  TQuery leftBehind(&own, "select 1");
  // Makes the next reconnect fail, as no data source has this name.
  Session().Account.SqlLoadTns = "nowhere";
  KillSharedSession();
  EXPECT_THAT(FailureOf([] { FetchValue("select 1"); }), HasSubstr("Data source name not found"));
  EXPECT_EQ(&SharedConnection(), &own);
  // The data source is still wrong, so it is the old connection that serves again, and the query
  // made on it stays usable.
  EXPECT_EQ(FetchValue("select 7").AsInteger(), 7);
  leftBehind.Open();
  EXPECT_EQ(leftBehind.RecordCount(), 1);
}

TEST_F(LostLogin, InsideATransactionItIsAnError) {
  // The server rolls back a transaction whose session ends. Going on over a new connection would
  // silently lose its first part.
  const TTransaction transaction(SharedConnection());
  KillSharedSession();
  EXPECT_THAT(FailureOf([] { ExecuteStatement("select 1"); }), HasSubstr("ORA-01012"));
  EXPECT_EQ(&SharedConnection(), &hostConnection);
}

TEST_F(LostLogin, EachCallGivesUpAfterElevenReconnects) {
  outsider.Execute("drop sequence if exists attempts");
  outsider.Execute("create sequence attempts");
  // The cast fails with a message that holds the error code of a lost login and the number of the
  // attempt. A sequence is not rolled back, so it counts on across failures: one first try and
  // eleven reconnects make 12.
  const std::string alwaysLost = "select cast('ORA-01012 attempt ' || nextval('attempts') as integer)";
  EXPECT_THAT(FailureOf([&] { ExecuteStatement(alwaysLost); }), HasSubstr("attempt 12"));

  // A query is read-only on the server, where a sequence cannot move: the client counts instead.
  int attempts = 0;
  SetStatementFaultHook([&](std::string_view statement) {
    if (statement == "select 1") throw ESessionLost("attempt " + std::to_string(++attempts));
  });
  const ScopeExit unhook([] { SetStatementFaultHook({}); });
  EXPECT_THAT(FailureOf([&] { FetchValue("select 1"); }), HasSubstr("attempt 12"));
}

}  // namespace
}  // namespace vantrel::test
