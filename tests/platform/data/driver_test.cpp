// One contract for both drivers. ODBC runs against the PostgreSQL server that scripts/with-postgres starts.
#include <unistd.h>

#include <cstdlib>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/text.h"
#include "platform/data/odbc/connection_string.h"
#include "tests/support/failure.h"
#include "tests/support/printers.h"
#include "tests/support/test_database.h"

namespace vantrel::test {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// What differs between the databases in these tests: the name shown for the driver and the
// definitions of the columns whose type names they do not share.
struct TDriver {
  const char* name;
  const char* largeColumns;
};

// GoogleTest finds this by argument type, and PrintToStringParamName builds test names from it, so
// a name may hold only letters, digits and underscores.
void PrintTo(const TDriver& driver, std::ostream* out) { *out << driver.name; }

constexpr TDriver kEmbedded{"Embedded", "day date, notes clob, scan blob"};
constexpr TDriver kOdbc{"Odbc", "day timestamp, notes text, scan bytea"};

// Each test works on a temporary table that vanishes with its connection, so tests on the shared
// server do not meet. The query is declared after the connection it points to and is therefore
// destroyed first.
class Driver : public testing::TestWithParam<TDriver> {
 protected:
  Driver() {
    connection.Execute(
        fmt::format("create temporary table t (id numeric(19), name varchar(20), amount numeric(16,2), rate "
                    "numeric(12,6), {})",
                    GetParam().largeColumns));
  }

  std::string Rows(std::string sql, TParameters parameters = {}) {
    query.Open(std::move(sql), std::move(parameters));
    return RowsOf(query);
  }

  // Gives the number of rows written; all columns except id stay null.
  int64_t Insert(int id) { return connection.Execute("insert into t (id) values (:id)", {{"id", id}}); }

  TTestDatabase embedded;
  // This compares pointers, not characters. It holds because each parameter is a copy of kEmbedded
  // or kOdbc and so carries the very same pointer.
  TConnection connection{GetParam().name == kOdbc.name ? ServerConnectionString()
                                                       : embedded.ConnectionString()};
  TQuery query{&connection};
};

INSTANTIATE_TEST_SUITE_P(, Driver, testing::Values(kEmbedded, kOdbc), testing::PrintToStringParamName());

// Each value is bound, stored, found again by comparison and read back with its type. Null and the
// empty text must both return as null on either driver, although PostgreSQL by itself tells them
// apart.
TEST_P(Driver, ValuesComeBackAsTheyWereBound) {
  using enum TFieldType;
  TBytes scan(100'000);
  // The pattern repeats every 251 bytes, which no power of two is a multiple of, so a block that
  // is lost, repeated or swapped while the data is read in pieces shows up.
  for (size_t i = 0; i < scan.size(); ++i) scan[i] = static_cast<uint8_t>(i % 251);
  // The large amount is -12,345,678,901,234.56 and uses all 16 digits of its column; the small one
  // is a single cent. 𠮷 takes two units in UTF-16 and four bytes in UTF-8, so the notes come to
  // 100,000 bytes. A blob of one zero byte must not pass for an empty one.
  const std::tuple<const char*, TFieldType, TVariant> cases[] = {
      {"id", Integer, 6'222'021'234'567'890'123},
      {"name", Text, "张𠮷 O'Neil :x"},
      {"name", Text, u"宽字符"},
      {"amount", Currency, TCurrency{-123'456'789'012'345'600}},
      {"amount", Currency, TCurrency{100}},
      {"rate", Float, 0.123456},
      {"day", DateTime, TryStrToDateTime("2024-02-29 23:59:58").value()},
      {"notes", Memo, ReplaceAll(std::string(20'000, '.'), ".", "𠮷\n")},
      {"scan", Blob, scan},
      {"scan", Blob, TBytes{0}},
  };
  for (const auto& [column, type, value] : cases) {
    SCOPED_TRACE(column);
    connection.Execute("delete from t");
    for (const TVariant& bound : {value, TVariant(Null), TVariant("")}) {
      // The parameter is given as V and written as :v, since names are matched without regard to
      // case.
      connection.Execute(fmt::format("insert into t ({}) values (:v)", column), {{"V", bound}});
    }
    // The value is bound a second time in the condition, so it must also compare equal to what was
    // stored, not merely look the same.
    query.Open(fmt::format("select {0} from t where {0} = :v or {0} is null", column), {{"v", value}});
    ASSERT_EQ(query.RecordCount(), 3);
    const TField& field = query.FieldByName(UpperCase(column));
    EXPECT_EQ(field.DataType(), type);
    // Comparing inside EXPECT_TRUE keeps a failure from printing the whole blob; the first 40
    // characters are enough.
    EXPECT_TRUE(field.Value(0) == value) << field.AsString(0).substr(0, 40);
    EXPECT_TRUE(field.IsNull(1) && field.IsNull(2));
  }
}

// The literal holds both a name with a colon and a question mark, the ODBC placeholder, and must
// arrive unchanged. The comments hold names that nobody binds, and one value serves both :id and
// :ID.
TEST_P(Driver, BindsByNameOutsideLiteralsAndComments) {
  Insert(1);
  Insert(2);
  EXPECT_EQ(Rows("select id, ':a?' from t /* :b */ where id >= :id and id <= :ID -- :c", {{"id", 2}}),
            "2,:a?");
  // Both drivers report a missing value with the same text, and it names the parameter.
  EXPECT_EQ(FailureOf([&] { Rows("select id from t where id = :key"); }),
            "ORA-01008: not all variables bound (:key)");
}

// A key read from the master is bound into the detail's condition, so it must survive the trip
// exactly: an amount, a fraction such as 0.1 and a time of day all have to find their own row
// again.
TEST_P(Driver, ADetailFindsEveryKindOfKeyOfItsMaster) {
  connection.Execute(
      "insert into t (id, name, amount, rate, day) values (1, '甲', 0.07, 0.1, '2024-05-06 07:08:09')");
  Insert(2);
  query.Open("select * from t order by id");
  TDataSource source(query);
  TQuery detail(&connection);
  detail.SetDataSource(&source);
  for (const char* key : {"name", "amount", "rate", "day"}) {
    // The previous key left the master on row 2, so it goes back before the detail opens.
    query.First();
    detail.Open(fmt::format("select id from t where {0} = :{0}", key));
    EXPECT_EQ(RowsOf(detail), "1") << key;
    // Row 2 has only nulls in these columns, and a comparison with null is never true, so the
    // detail runs again and comes back empty.
    query.Next();
    EXPECT_TRUE(detail.IsEmpty()) << key;
  }
}

TEST_P(Driver, ReadsManyRowsAndTypesAnEmptyResult) {
  EXPECT_EQ(connection.Execute("insert into t (id, name, amount) with recursive n(i) as (select 1 union all "
                               "select i + 1 from n where i < 1234) select i, '户' || i, 0.01 from n"),
            1234);
  query.Open("select id, name, amount from t order by id");
  // Rows count from zero, so this is the last one, and nothing was lost on the way.
  EXPECT_EQ(query.Field(1).AsString(1233), "户1234");
  // The ids 1 to 1234 add up to 761995, and as many single cents make the 12.34 below.
  EXPECT_EQ(query.Field(0).Sum(), TVariant(1234 * 1235 / 2));
  EXPECT_EQ(Rows("select sum(amount) from t"), "12.34");

  query.Open("select * from (select sum(amount) total, max(day) latest from t) s where 1=2");
  // Only a numeric type is asked for, which leaves each driver free in how it describes a sum.
  EXPECT_TRUE(IsNumeric(query.Field(0).DataType()));
  EXPECT_EQ(query.Field(1).DataType(), TFieldType::DateTime);
  EXPECT_EQ(connection.Execute("delete from t where id < 0"), 0);
}

TEST_P(Driver, ATransactionIsAllOrNothing) {
  {
    TTransaction kept(connection);
    Insert(1);
    // A second transaction on the same connection is refused, and this must not disturb the first,
    // which still commits.
    EXPECT_THROW(const TTransaction nested(connection), EDatabaseError);
    kept.Commit();
  }
  {
    const TTransaction abandoned(connection);
    Insert(2);
    // PostgreSQL rejects every further statement in a transaction once one has failed. The
    // rollback at the end of the scope clears that state, so the insert of 3 works.
    EXPECT_THROW(connection.Execute("insert into missing values (1)"), EDatabaseError);
  }
  EXPECT_EQ(Insert(3), 1);
  // With no transaction open, both words are accepted and do nothing. The rollback cannot take
  // back row 3, which was already permanent.
  connection.Execute("Commit");
  connection.Execute("rollback");
  EXPECT_EQ(Rows("select id from t order by id"), "1;3");
}

TEST_P(Driver, SurvivesErrorsAndChangedTables) {
  EXPECT_THAT(FailureOf([&] { Rows("select 没有 from t"); }), HasSubstr("没有"));
  // A failed opening leaves the query closed, with no rows of an earlier statement.
  EXPECT_FALSE(query.Active());
  Insert(1);
  EXPECT_EQ(Rows("select * from t"), "1,,,,,,");
  connection.Execute("alter table t drop column name");
  // The same text now has six columns instead of seven, so a column list remembered from the first
  // run must not be used again.
  EXPECT_EQ(Rows("select * from t"), "1,,,,,");
}

// What a dataset opened for rows may be given, and what each driver does with it.
enum class TOutcome {
  Gives,    ///< the expected rows
  Refused,  ///< kNotAQuery, before anything has changed
  Fails,    ///< some error of the database, with nothing changed
  Skip,     ///< not a statement of this database
};

// Opens each statement as a query and then looks for traces: row count, sequence, schema, a file
// on disk, an open transaction and a lock. The expected outcome is listed per driver because the
// databases split the same text differently.
TEST_P(Driver, OpensOnlyASingleStatementThatOnlyReads) {
  using enum TOutcome;
  const bool odbc = GetParam().name == kOdbc.name;
  // Not temporary: a server lets those be written in a read-only transaction.
  const std::string table = fmt::format("guarded{}", getpid());
  const std::string sequence = "seq_" + table;
  const TTempDirectory folder;
  const std::filesystem::path touched = folder / "touched";
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);  // for the server's account
  connection.Execute(fmt::format("create table {} (id integer)", table));
  connection.Execute(fmt::format("insert into {} values (1)", table));
  connection.Execute(fmt::format("create sequence {} start with 1 increment by 1", sequence));
  if (odbc) {
    // Without this prepared statement, the execute case would fail merely because there is nothing
    // to execute.
    connection.Execute(fmt::format("prepare wipe as delete from {}", table));
    // A new PostgreSQL sequence shows the same last_value before and after its first draw. Drawing
    // once here makes any later draw visible in the state.
    connection.Execute(fmt::format("select nextval('{}')", sequence));
  }
  const std::string sequenceState =
      odbc ? fmt::format("select last_value from {}", sequence)
           : fmt::format("select last_number from user_sequences where sequence_name = '{}'",
                         UpperCase(sequence));
  const std::string schemaState =
      // Only this test's own relations: other tests share the server.
      odbc ? fmt::format(
                 "select string_agg(relname, ',' order by relname) from pg_class "
                 "where relnamespace = 'public'::regnamespace and relname like '%{}%'",
                 table)
           : "select group_concat(name) from sqlite_schema";
  // This reuses query, so a case's own rows have to be read before it is called.
  const auto state = [&] {
    return Rows(fmt::format("select count(*) from {}", table)) + "|" + Rows(sequenceState) + "|" +
           Rows(schemaState);
  };
  // Taken once for all cases: since none may change anything, each is measured against the same
  // state.
  const std::string before = state();

  struct TCase {
    const char* sql;
    TOutcome embedded;
    TOutcome server;
    const char* rows = "1";
  };
  // PostgreSQL nests block comments and ends a line comment at a carriage return, while SQLite
  // does neither. So "select 1 --x" with \r and a delete is one harmless query for the embedded
  // database but two statements for the server.
  const TCase cases[] = {
      // statements after a ";"
      {"select count(*) from {t}; commit; delete from {t}", Refused, Refused},
      {"select 1; rollback; delete from {t}", Refused, Refused},
      {"select 1; end; update {t} set id = 9", Refused, Refused},
      {"(select 1); commit; drop table {t}", Refused, Refused},
      {"select 1; commit; copy (select 1) to program 'touch {f}'", Refused, Refused},
      {"select count(*) from {t}; pragma optimize", Refused, Refused},
      {"select $$ ; $$; delete from {t}", Refused, Refused},
      {"select 1 --x\r; delete from {t}", Gives, Refused},
      {"select E'\\' , ' ; delete from {t}; -- '", Fails, Refused},
      {"select 1 /* /* */ ' */ ; delete from {t}; -- '", Gives, Refused},
      {"select 1 as a#$x$ ' $x$ ; delete from {t}; -- '", Fails, Refused},
      {"select 1;;", Refused, Refused},
      // statements that write, or change the session
      {"delete from {t}", Refused, Refused},
      {"update {t} set id = 2", Refused, Refused},
      {"insert into {t} values (3)", Refused, Refused},
      {"drop table {t}", Refused, Refused},
      {"create table {t}_copy as select * from {t}", Refused, Refused},
      {"commit", Refused, Refused},
      {"begin", Refused, Refused},
      {"savepoint s", Refused, Refused},
      {"execute wipe", Fails, Refused},
      {"/* /* */ select */ delete from {t}", Fails, Refused},
      {"with d as (delete from {t} returning id) select count(*) from d", Fails, Refused},
      {"select * into {t}_copy from {t}", Fails, Refused},
      {"select id from {t} for update", Fails, Refused},
      {"select nextval('{s}') from {t}", Refused, Refused},
      {"select {s}.nextval as n from {t}", Refused, Fails},
      {"select count(*) from {t} where (select {s}.nextval) > 0", Refused, Fails},
      {"attach database '{f}' as other", Refused, Refused},
      {"select 1 from {t}; attach database '{f}' as other", Refused, Refused},
      {"pragma optimize", Refused, Refused},
      {"pragma locking_mode = exclusive", Refused, Skip},
      {"pragma busy_timeout = 1", Refused, Skip},
      {"pragma soft_heap_limit = 1000", Refused, Skip},
      {"pragma mmap_size = 1000", Refused, Skip},
      {"pragma threads = 2", Refused, Skip},
      {"pragma journal_size_limit = 10", Refused, Skip},
      {"pragma user_version = 7", Refused, Skip},
      {"pragma user_version", Refused, Skip},
      {"pragma query_only = 0", Refused, Skip},
      {"analyze", Refused, Refused},
      {"vacuum", Refused, Refused},
      // queries
      {"select count(*) from {t}", Gives, Gives},
      {"with c as (select id from {t}) select count(*) from c", Gives, Gives},
      {"(select count(*) from {t})", Fails, Gives},
      {"select count(*) from {t};", Gives, Gives},
      {"/* ; */ select count(*) from {t}; -- done", Gives, Gives},
      {"select count(*) from {t} where ';' <> 'x;' -- ;", Gives, Gives},
      {"select count(*) as \"a;b\" from {t} /* ; */", Gives, Gives},
      {"select ';' || count(*) from {t}", Gives, Gives, ";1"},
      {"select $$a;b$$", Refused, Gives, "a;b"},
      {"select $q$it's;$q$", Fails, Gives, "it's;"},
      {"select count(*) from user_sequences where sequence_name = upper('{s}')", Gives, Fails},
  };
  for (const TCase& c : cases) {
    const TOutcome outcome = odbc ? c.server : c.embedded;
    if (outcome == Skip) continue;
    // The format is chosen at run time, so fmt cannot check it while compiling and has to be told
    // so.
    const std::string sql = fmt::format(fmt::runtime(c.sql), fmt::arg("t", table), fmt::arg("s", sequence),
                                        fmt::arg("f", touched.string()));
    SCOPED_TRACE(sql);
    // FailureOf returns "(no failure)" when nothing is thrown, and the checks below rely on that
    // text.
    const std::string failure = FailureOf([&] { query.Open(sql); });
    if (outcome == Gives) {
      EXPECT_EQ(failure, "(no failure)");
      EXPECT_EQ(RowsOf(query), c.rows);
    } else {
      const testing::Matcher<std::string> refused = HasSubstr(kNotAQuery);
      // Refused demands this exact reason. Fails accepts any error, because the wording then
      // belongs to the database.
      EXPECT_THAT(failure, outcome == Refused ? refused : Not(HasSubstr("no failure")));
    }
    EXPECT_EQ(state(), before);
    EXPECT_FALSE(std::filesystem::exists(touched));
    EXPECT_FALSE(connection.InTransaction());
    // Nothing is held that keeps another session from writing.
    TConnection other(odbc ? ServerConnectionString() : embedded.ConnectionString());
    // A leftover lock would make this insert from another session fail or wait. The delete after
    // it restores the single row that the next comparison expects.
    other.Execute(fmt::format("insert into {} values (2)", table));
    other.Execute(fmt::format("delete from {} where id = 2", table));
  }
  // The table and the server's sequence are permanent and would stay behind in the shared
  // database. The checks in the loop do not end the test when they fail, so this still runs.
  connection.Execute(fmt::format("drop table {}", table));
  if (odbc) connection.Execute(fmt::format("drop sequence {}", sequence));
}

class Odbc : public testing::Test {
 protected:
  // Ends this connection's server process from a second connection and waits up to 10,000
  // milliseconds until it is gone. Without the wait, the next statement might still reach the old
  // session.
  void KillSession() {
    query.Open("select pg_backend_pid()");
    TConnection(ServerConnectionString())
        .Execute(fmt::format("select pg_terminate_backend({}, 10000)", query.Field(0).AsInteger()));
  }

  TConnection connection{ServerConnectionString()};
  TQuery query{&connection};
};

// The two largest values of a differ only in their twentieth digit, and as doubles they would be
// equal. Sorting, summing and filtering must therefore all work on the full decimal digits.
TEST_F(Odbc, KeepsEveryDigitOfLongNumbers) {
  query.Open(
      "select n::numeric(30,2), a::numeric(20) from (values (12345678901234567890.12, 99999999999999999998), "
      "(0.01, 100), (-999999999999999.99, 99999999999999999997)) v(n, a)");
  query.Sort({{"a"}});
  EXPECT_EQ(RowsOf(query),
            "0.01,100;-999999999999999.99,99999999999999999997;12345678901234567890.12,99999999999999999998");
  EXPECT_EQ(query.Field(0).Sum(), TVariant("12344678901234567890.14"));
  query.SetFilter("a", "99999999999999999997");
  EXPECT_EQ(query.RecordCount(), 1);
}

// The first statement after the loss fails and is not quietly repeated. It also marks the
// connection as closed, so the next one logs on again by itself.
TEST_F(Odbc, ReportsAKilledSessionAndConnectsAgain) {
  KillSession();
  EXPECT_THAT(FailureOf([&] { query.Open("select 1"); }), StartsWith("ORA-01012"));
  EXPECT_FALSE(connection.Connected());
  query.Open("select 1");
  EXPECT_EQ(RowsOf(query), "1");
}

TEST_F(Odbc, NeverCarriesATransactionOverToANewSession) {
  {
    TTransaction transaction(connection);
    KillSession();
    EXPECT_THAT(FailureOf([&] { transaction.Commit(); }), StartsWith("ORA-01012"));
    // As long as the transaction object lives, the connection must not log on again: the statement
    // would run on its own in a new session, outside the transaction its caller believes in.
    EXPECT_THAT(FailureOf([&] { connection.Execute("select 1"); }), StartsWith("ORA-01012"));
    EXPECT_THAT(FailureOf([&] { transaction.Commit(); }), StartsWith("ORA-01012"));
  }
  // Once the scope has ended, nothing depends on the lost session, and a new one may start.
  connection.Execute("select 1");
}

TEST_F(Odbc, LogsOnWithAProviderString) {
  const std::string user = fmt::format("officer{}", getpid());
  // Contains the characters that separate, assign and bracket values in a connection string,
  // besides a space and a Chinese character.
  const std::string password = "p;w=d}{ 密";
  // CREATE USER takes no bound parameters, so the password is written as a literal through Quoted.
  connection.Execute(fmt::format("create user {} password {}", user, Quoted(password)));
  const auto logOn = [&](std::string_view tried) {
    TConnection(fmt::format(R"(Provider=MSDAORA.1;Data Source=vantrel_test;User ID={};Password="""{}""";)",
                            user, tried))
        .Open();
  };
  logOn(password);
  // The message must say that the password was the problem without repeating the one that was
  // tried.
  EXPECT_THAT(FailureOf([&] { logOn("guessed"); }), AllOf(HasSubstr("password"), Not(HasSubstr("guessed"))));
}

// The first password runs on past its inner triple quote, so the DSN=b within it remains part of
// the password and cannot replace the data source. Its closing brace is doubled inside the braces.
// The last text has no Provider key of its own, only the word inside a braced value, and so passes
// through unchanged.
TEST(OdbcConnectionString, IsMappedAndEscaped) {
  const std::pair<const char*, const char*> cases[] = {
      {R"(Provider=OraOLEDB.Oracle.1;Data Source=AML;User ID=u;Password="""a""";DSN=b}""";)"
       R"(Persist Security Info=True;Extended Properties="PLSQLRSet=1";)",
       R"(DSN=AML;UID=u;PWD={a""";DSN=b}}})"},
      {R"(provider=x; data source = db ;user id="u;v";Password="""""";)", "DSN=db;UID={u;v};PWD="},
      {"Driver={A};PWD={Provider=}", "Driver={A};PWD={Provider=}"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ToOdbcConnectionString(text), expected);
}

}  // namespace
}  // namespace vantrel::test
