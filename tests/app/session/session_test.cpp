/*
 * Checks the session's services: attaching, running statements, reconnecting after a lost login,
 * and reading parameters, directories, dictionary groups and value lists. Tests fill an in-test
 * database through the session helper and may replace the outcome of a statement with a fault
 * hook. Several settings are remembered after the first read, so some tests attach again to have a
 * change seen, while others delete the rows to show that the remembered value stays. Hooks are
 * removed on leaving the scope, since they refer to local variables.
 */
#include <gmock/gmock.h>

#include "app/session/logs.h"
#include "app/session/settings.h"
#include "app/session/statements.h"
#include "app/session/value_lists.h"
#include "platform/core/scope_exit.h"
#include "tests/support/failure.h"
#include "tests/support/printers.h"
#include "tests/support/test_session.h"

namespace vantrel::test {
namespace {

using testing::AnyOf;
using testing::ElementsAre;
using testing::Eq;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

TEST(Attach, SplitsTheReportingAccount) {
  // The "@" inside the quotes belongs to the password, while the one after them starts the data
  // source. Without a slash nothing is split and the whole text is the user.
  const std::pair<std::string_view, TReportingAccount> cases[] = {
      {"rpt/\"p@ss/1\"@ orcl ", {"rpt", "p@ss/1", "orcl"}},
      {"rpt/orcl", {"rpt", "", "orcl"}},
      {"rpt@orcl", {"rpt@orcl", "", ""}},
  };
  for (const auto& [logon, account] : cases) EXPECT_EQ(TReportingAccount::Parse(logon), account) << logon;
}

TEST(Attach, TakesTheProviderFromTheHost) {
  TTestSession host;
  const std::string middle = R"(;Data Source=tns;User ID=u;Password="""p""";Persist Security Info=True;)";
  host.Services.ConnStr = "Provider=MSDAORA.1";
  // The provider is taken over on attaching, so a changed connection string has no effect before
  // this call.
  AttachSession();
  EXPECT_EQ(BuildConnString({"u", "p", "tns"}), "Provider=MSDAORA.1" + middle);
  host.Services.ConnStr = "provider=msdaora.1";
  AttachSession();
  // The provider is recognized in its exact spelling only: in lower case it gives way to the other
  // one, which also brings an extended property.
  EXPECT_EQ(BuildConnString({"u", "p", "tns"}),
            "Provider=OraOLEDB.Oracle.1" + middle + R"(Extended Properties="PLSQLRSet=1";)");
}

TEST(KeepAlive, IgnoresWhateverItsStatementFailsWith) {
  const TTestSession host;
  std::vector<std::string> statements;
  const auto failWith = [&](auto error) {
    // The error is captured by value because the hook outlives this call, and it is thrown with
    // the type it was passed with.
    SetStatementFaultHook([&statements, error](std::string_view statement) {
      statements.emplace_back(statement);
      throw error;
    });
  };
  const ScopeExit unhook([] { SetStatementFaultHook(nullptr); });
  failWith(EDatabaseError("ORA-03113: end-of-file on communication channel"));
  TOrderTimeConnect::OnKeepAliveTimer();
  failWith(std::runtime_error("driver"));
  TOrderTimeConnect::OnKeepAliveTimer();
  // This type derives from neither a database error nor a runtime error, so a handler for those
  // alone would let it through.
  failWith(std::bad_alloc());
  TOrderTimeConnect::OnKeepAliveTimer();
  EXPECT_THAT(statements, testing::Each(testing::HasSubstr("dual")));
  // One statement for each call: a lost connection is not answered by trying again.
  EXPECT_EQ(statements.size(), 3u);
}

TEST(FetchValue, NamesTheStepAtWhichReattachingFailed) {
  const TTestHost host;
  // Only a host exists here, not an attached session, so the fetch has to attach first and fails
  // without this file.
  std::filesystem::remove("fundclient.xml");
  EXPECT_THAT(FailureOf([] { FetchValue("select 1 from dual"); }), StartsWith("fetch_sql error = 2["));
  EXPECT_FALSE(SessionAttached());
}

TEST(FetchValue, GivesADefaultOfTheColumnsType) {
  const TTestSession host(
      "create table t (i number(9), f number, c number(16,2), d date, s varchar2(9));"
      "insert into t (s) values (null);");
  // The first ending finds one row of nulls and the second finds no row; both must give a default
  // of the column's type.
  for (const std::string rows : {" from t", " from t where 1=2"}) {
    EXPECT_TRUE(FetchValue("select i" + rows).Is<int64_t>());
    EXPECT_TRUE(FetchValue("select f" + rows).Is<double>());
    EXPECT_TRUE(FetchValue("select c" + rows).Is<TCurrency>());
    EXPECT_TRUE(FetchValue("select d" + rows).Is<double>());
    EXPECT_EQ(FetchValue("select s" + rows), TVariant(""));
  }
}

TEST(ExecuteStatement, CommitsEachStatementButLeavesATransactionWhole) {
  TTestSession host("create table t (n integer);");
  ExecuteStatement("insert into t values (1)");
  {
    // Never committed, so leaving the block rolls the second insert back. Inside it the count is
    // still 2, as the statement shares this connection.
    const TTransaction abandoned(SharedConnection());
    ExecuteStatement("insert into t values (2)");
    EXPECT_EQ(ExecuteStatement("select * from t", TStatementMode::Count), 2);
  }
  // A second connection sees committed rows only, which proves that the first insert was committed
  // at once and the second never was.
  TConnection other(host.ConnectionString());
  TQuery rows(&other, "select * from t");
  rows.Open();
  EXPECT_EQ(RowsOf(rows), "1");
}

// The reporting account of a test host names no data source, so every reconnect fails.
TEST(Reconnect, AFailedConnectKeepsTheConnectionThatWorks) {
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"execute", [] { ExecuteStatement("select 1 from dual"); }},
      {"fetch", [] { FetchValue("select 1 from dual"); }},
  };
  for (const auto& [name, statement] : cases) {
    TTestSession host;
    TConnection& working = SharedConnection();
    bool lost = true;
    SetStatementFaultHook([&](std::string_view) {
      // Throws on the first statement only, so the later ones show whether the kept connection
      // still works.
      if (std::exchange(lost, false)) throw EDatabaseError("ORA-01012: not logged on");
    });
    const ScopeExit unhook([] { SetStatementFaultHook(nullptr); });
    // The caller must see why the reconnect failed, not the lost login that led to it; the second
    // matcher rules out a call that did not fail.
    EXPECT_THAT(FailureOf(statement), Not(AnyOf(HasSubstr("ORA-01012"), Eq("(no failure)")))) << name;
    EXPECT_EQ(&SharedConnection(), &working) << name;
    EXPECT_EQ(FetchValue("select 7 from dual").AsInteger(), 7) << name;
    EXPECT_EQ(ExecuteStatement("select 1 from dual", TStatementMode::Count), 1) << name;
  }
}

TEST(ReadParam, PicksTheRowAndHidesEncipheredValues) {
  const TTestSession host(R"(
    insert into tsysparameter values ('OTHER', 'c', 'both', 'other', null);
    insert into tsysparameter values ('TELMORA', 'c', 'both', 'own', '0');
    insert into tsysparameter values ('OTHER', 'c', 'foreign', 'other', null);
    insert into tsysparameter values ('TELMORA', 'c', 'secret', 'x', '2');
    insert into tsysparameter values ('TELMORA', 'c', 'empty', null, '2');
    insert into tsysparameter values ('TELMORA', 'c', 'it''s', 'quoted', null);)");
  // The row of the system's own name wins over another system's, which serves only when there is
  // no other. A value marked as enciphered reads as empty, but one that is null gives the default.
  // Quotes in an item's name are compared as text.
  const std::pair<const char*, const char*> cases[] = {
      {"both", "own"},        {"foreign", "other"}, {"secret", ""},           {"empty", "default"},
      {"missing", "default"}, {"it's", "quoted"},   {"' or ''='", "default"},
  };
  for (const auto& [item, value] : cases) EXPECT_EQ(ReadParam("c", item, "default", ""), value) << item;
  // Unlike the function above, this one does not fall back to another system's row.
  EXPECT_EQ(ReadParamDefaults("foreign", "default", "c"), "default");
}

TEST(Directories, StartAtTheProgramAndAreReadOnce) {
  TTestSession host;
  host.SetParameter("Security", "TempDir", "..\\temp");
  host.SetParameter("Security", "LogDir", "/var/log");
  const std::filesystem::path program = ExecutablePath().parent_path();
  // Backslashes become slashes, and a relative folder starts at the program's own: "..\temp" is
  // next to that folder, not inside it.
  EXPECT_EQ(GetTempDir(), program.parent_path() / "temp/");
  EXPECT_EQ(GetLogDir(), "/var/log/");
  EXPECT_EQ(GetReportTemplateDir(), program / "rpttmpdir/");
  EXPECT_EQ(GetConfigPath(), program / "config/");
  host.Run("delete from tsysparameter");
  // The row is gone, so this answer comes from the value read earlier.
  EXPECT_EQ(GetLogDir(), "/var/log/");
}

TEST(HostWriteLog, IsOffUnlessTheParameterIsOne) {
  TTestSession host;
  HostWriteLog("dropped");
  host.SetParameter("QUERNSIDE", "EnableWriteLog", "1");
  // The call above has already found the log switched off; attaching again makes the new setting
  // count.
  AttachSession();
  HostWriteLog("kept");
  EXPECT_THAT(host.Log, ElementsAre("kept"));
}

TEST(Dictionary, ReadsTheLowestNumberedGroupOnceItHasItems) {
  TTestSession host(R"(
    insert into tdictionary values ('TELMORA', 7, '#', 'it''s:', null);
    insert into tdictionary values ('TELMORA', 9, '#', 'it''s:', null);
    insert into tdictionary values ('TELMORA', 9, 'x', 'later group', null);
    insert into tdictionary values ('TA', 7, 'y', 'other system', null);)");
  // Two groups have this heading. Group 7 is the lower and has no items yet, and those of group 9
  // do not stand in for it.
  EXPECT_THAT(Dictionary().GetItems("it's:"), IsEmpty());
  host.Run(R"(insert into tdictionary values ('TELMORA', 7, '2', 'b:c', 'memo');
              insert into tdictionary values ('TELMORA', 7, '1', 'a', null))");
  // The items come in order of their codes, although "2" was inserted first.
  const TCodeItems items = {{"1", "a"}, {"2", "b:c", "memo"}};
  EXPECT_EQ(Dictionary().GetItems("it's:"), items);
  host.Run("delete from tdictionary");
  // A list with items is kept once read, whereas the empty one above was looked up again.
  EXPECT_EQ(Dictionary().GetItems("it's:"), items);
}

TEST(ValueLists, ComeFromTheDictionaryAQueryOrALiteral) {
  const TTestSession host(R"(
    insert into tdictionary values ('TELMORA', 7, '#', '性别', null);
    insert into tdictionary values ('TELMORA', 7, '1', '男', null);
    insert into tqueryfieldvalue values ('A', '1', '性别');
    insert into tqueryfieldvalue values ('B', '2', 'select 1, ''男'' from dual');
    insert into tqueryfieldvalue values ('C', '3', '1:男;');
    insert into tqueryfieldvalue values ('TWICE', '4', '1:男');
    insert into tqueryfieldvalue values ('twice', '4', '1:男');)");
  // The names are stored in capitals and asked for in small letters, so the lookup has to ignore
  // case.
  for (const char* field : {"a", "b", "c"}) {
    EXPECT_TRUE(HasValueList(field));
    EXPECT_EQ(LoadValueList(field), (TCodeItems{{"1", "男"}})) << field;
  }
  // These two rows differ only in the case of their name and are of none of the three kinds above.
  // They count as no list, and loading gives an empty one instead of an error.
  EXPECT_FALSE(HasValueList("twice"));
  EXPECT_THAT(LoadValueList("twice"), IsEmpty());
}

}  // namespace
}  // namespace vantrel::test
