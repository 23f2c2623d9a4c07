// The embedded database: Oracle's dialect, the types of computed columns, and what it refuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/failure.h"
#include "tests/support/printers.h"
#include "tests/support/test_database.h"

namespace vantrel::test {
namespace {

using testing::HasSubstr;

// Two rows whose amounts cancel out to 0.10. The empty code of row 2 is stored as null, as Oracle
// does, and the view supplies computed columns that have no declared type of their own.
class Embedded : public testing::Test {
 protected:
  TTestDatabase database{R"(
    create table trade (id integer, code varchar2(8 char), amount number(16,2), day date default sysdate);
    insert into trade values (1, '01', 1000000.10, to_date('2024-01-31 09:30:00', 'yyyy-mm-dd hh24:mi:ss'));
    insert into trade values (2, '', -1000000, date '2024-03-01');
    create view daily as select trunc(day) day, sum(amount) total, max(day) + 1 due from trade group by trunc(day);
    create sequence tens start with 10 increment by 10;
  )"};
};

// The empty string is null, and concatenation has the same precedence as addition, so 1 + 2 || 3
// is 33. decode treats two nulls as equal, takes a last unpaired argument as the default and
// evaluates only the branch it needs, so the 1 / 0 never runs.
TEST_F(Embedded, EvaluatesExpressionsAsOracleDoes) {
  // Arithmetic has to look decimal: 0.1 + 0.2 equals 0.3, and halves round away from zero, so
  // round(-2.5) is -3 and round(1250, -2) is 1300. A number too wide for its to_char format gives
  // only # signs, one more than the format's digits because of the sign.
  const std::pair<const char*, const char*> cases[] = {
      {"dummy", "X"},
      {"nvl('', 'empty is null'), nvl(trim(' '), 'too'), replace('a-b', '-', '')", "empty is null,too,ab"},
      {"'a' || null || 1.50 || 'b', 1 + 2 || 3", "a1.5b,33"},
      {"7 / 2, 1 + 2 * -3 - 4, (1 + 2) * 3, 7 % 4 * 2, 2 - -1, 1 + null", "3.5,-9,9,6,3,"},
      {"case when 0.1 + 0.2 = 0.3 and 1.1 * 3 = 3.3 then 1 end / 4, 1 / 3 * 3", "0.25,1"},
      {"9007199254740993 + 2, 1e20, 1.5e-7, 1 / 3",
       "9007199254740995,100000000000000000000,0.00000015,0.333333333333333"},
      {"decode(null, 1, 'a', null, 'b'), decode('1', 1, 'c'), decode(2, 1, 'd'), decode(0, 0, 'lazy', 1 / 0)",
       "b,c,,lazy"},
      {"round(1.005, 2), round(-2.5), round(1250, -2), trunc(0.29, 2), trunc(-1.9)", "1.01,-3,1300,0.29,-1"},
      {"to_date('2024/2/9', 'yyyy-mm-dd'), to_date('20240209', 'YYYYMMDD') + 1.5",
       "2024-02-09,2024-02-10 12:00:00"},
      {"date '2024-03-01' - date '2024-02-01', add_months(date '2024-02-29', 1)", "29,2024-03-31"},
      {"trunc(to_date('2024-05-17 13:04:05')), trunc(date '2024-05-17', 'q')", "2024-05-17,2024-04-01"},
      {R"(to_char(to_date('2024-05-07 13:04:05'), 'yy"年"fmmm"月"fmdd hh:mi'))", "24年5月07 01:04"},
      {"to_char(-1234.5, '99,990.00'), to_char(7, 'fm000'), to_char(0.5, 'fm90.09'), to_char(100, '99')",
       " -1,234.50,007,0.5,###"},
      {"sysdate - trunc(sysdate) between 0 and 1, substr('abc', 0, 2), 'A' like 'a'", "1,ab,0"},
      {"'sysdate; :x / ''''' /* 1/0; */, q'[it's]' -- :y\n", "sysdate; :x / '',it's"},
  };
  // A sequence is written, so a query may not read one.
  database.Run(
      "create table numbered (a integer, b integer); "
      "insert into numbered select tens.nextval, TENS.NEXTVAL from dual");
  // Each mention of nextval draws its own value, in either case of the name: the first gives the
  // start value 10, the second 20.
  EXPECT_EQ(database.Rows("select * from numbered"), "10,20");
  for (const auto& [expressions, expected] : cases) {
    // Rows joins columns with commas and rows with semicolons, and a null leaves nothing between
    // them, which is why some expected texts end in a comma.
    EXPECT_EQ(database.Rows(std::string("select ") + expressions + " from dual"), expected) << expressions;
  }
}

// Aggregates skip nulls and give null when there are no rows. sum(code) reads '01' as 1, and ssum
// puts a comma after every value: '1' || '01' and '2' || null give "101,2,". The window sum covers
// the current and the previous row, so halving it gives 500000.05 and then 0.05.
TEST_F(Embedded, RunsReportQueries) {
  const std::pair<const char*, const char*> cases[] = {
      {"select id from trade where code is null", "2"},
      {"select sum(amount), avg(amount), sum(code), ssum(id || code) from trade", "0.1,0.05,1,101,2,"},
      {"select sum(amount), ssum(code) from trade where id > 2", ","},
      {"select sum(t.amount) over (order by id rows 1 preceding) / 2 from trade t", "500000.05;0.05"},
      {"select id from trade where trunc(day) = to_date('2024-01-31', 'yyyy-mm-dd');", "1"},
      {"select code is distinct from '01' from trade", "0;1"},
      {"select id from trade minus select 1 from dual", "2"},
      {"with n(i) as (select 1 from dual union all select i + 1 from n where i < 3) select * from n",
       "1;2;3"},
  };
  for (const auto& [sql, expected] : cases) EXPECT_EQ(database.Rows(sql), expected) << sql;
}

// The type has to follow from the expression, since there is no value to judge by. A name proves
// nothing either: trunc(amount) called day is Currency. Subtracting two dates gives a Float,
// subtracting a number from a date gives a DateTime, and a null branch leaves the type to the
// other one.
TEST_F(Embedded, TypesComputedColumnsWithoutRows) {
  using enum TFieldType;
  const std::pair<const char*, TFieldType> cases[] = {
      {"select sum(amount) from trade", Currency},
      {"select count(*) n from trade", Integer},
      {"select id / 2 as half from trade", Float},
      {"select trunc(t.day) d from trade t", DateTime},
      {"select trunc(amount) day from trade", Currency},
      {"select nvl(max(day), sysdate) - 1 d from trade", DateTime},
      {"select sysdate - day age from trade", Float},
      {"select to_char(day, 'yyyy') day from trade", Text},
      {"select decode(code, '01', 0, -amount) v from trade", Currency},
      {"select case when id = 1 then null else day end d from trade", DateTime},
      {"select (select min(day) from trade) d from dual", DateTime},
      {"select max(x) y from (select trunc(day) x from trade)", DateTime},
      {"with t(a) as (select sum(id) from trade) select a from t", Integer},
      {"select null v from dual union all select avg(id) from trade", Float},
      {"select total from daily", Currency},
      {"select due from daily", DateTime},
  };
  TQuery query(&database.Connection());
  for (const auto& [sql, expected] : cases) {
    // The false condition around the statement removes all rows but keeps its columns.
    query.Open(std::string("select * from (") + sql + ") where 1=2");
    EXPECT_EQ(query.Field(0).DataType(), expected) << sql;
  }
}

// A plain column keeps its bare name, even inside parentheses or behind a table alias. An
// expression without an alias is named by its own text.
TEST_F(Embedded, NamesAComputedColumnAsItWasWritten) {
  TQuery query(&database.Connection());
  query.Open("select distinct(code), id+1, sysdate, t.day, id * 2 twice from trade t");
  std::vector<std::string> names;
  names.reserve(query.FieldCount());
  for (int i = 0; i < query.FieldCount(); ++i) names.push_back(query.Field(i).FieldName());
  EXPECT_THAT(names, testing::ElementsAre("code", "id+1", "sysdate", "day", "twice"));
}

// SQLite itself would give null for a division by zero and read 'x' as 0, but here both are errors
// as in Oracle. VACUUM INTO attaches its target file internally, so it meets the same limit as
// ATTACH. The long run of parentheses must end in an error and not exhaust the stack.
TEST_F(Embedded, RefusesBadStatementsAndWhatReachesBeyondTheDatabase) {
  const std::pair<std::string, const char*> cases[] = {
      {"select 1 from dual; delete from trade", "ORA-00933"},
      {"-- nothing", "ORA-00900"},
      {"attach ':memory:' as other", "too many attached"},
      {"vacuum into '" + database.File().string() + ".copy'", "too many attached"},
      {"select load_extension('libm.so') from dual", "not authorized"},
      {"select \"missing\" from trade", "no such column"},
      {"select amount / (id - id) from trade", "ORA-01476"},
      {"select 'x' + 1 from dual", "ORA-01722"},
      {"select to_date('2023-02-29', 'yyyy-mm-dd') from dual", "ORA-01861"},
      {"select to_char(sysdate, 'day') from dual", "ORA-01821"},
      {"select missing.nextval from dual", "ORA-02289"},
      {"select (1 from dual", "missing \")\""},
      {"select count(*) over .w", "incomplete input"},
      {"select " + std::string(100'000, '('), "nested too deeply"},
  };
  for (const auto& refused : cases) {
    EXPECT_THAT(FailureOf([&] { database.Connection().Execute(refused.first); }), HasSubstr(refused.second));
  }
  // The first case contains a delete after its semicolon. Both rows are still there, so the
  // statement was refused before any part of it could do harm.
  EXPECT_EQ(database.Rows("select count(*) from trade"), "2");
}

// A million times 12345678.91 is exactly 12345678910000. Adding up doubles one by one could drift
// by then, so both the dataset's own sum and the one in the database are checked.
TEST_F(Embedded, SumsAMillionAmountsToTheCent) {
  TQuery query(&database.Connection());
  const std::string amounts =
      "with n(i) as (select 1 union all select i + 1 from n where i < 1000000) select 12345678.91 amount "
      "from n";
  query.Open(amounts);
  EXPECT_EQ(query.Field(0).Sum().AsText(), "12345678910000");
  EXPECT_EQ(query.Field(0).Average(), TVariant(12345678.91));
  // The added cent makes a result of 16 digits, one more than the usual 15 for a double, and shows
  // that the last place is still kept.
  EXPECT_EQ(database.Rows("select sum(amount) + 0.01 from (" + amounts + ")"), "12345678910000.01");
}

TEST_F(Embedded, KeepsWhatContradictsTheDeclaredType) {
  database.Run(
      "insert into trade values (3.5, 'x', 'unknown', 'soon'); insert into trade values (4, 'y', 0.123456, "
      "7)");
  EXPECT_EQ(database.Rows("select * from trade where id > 2"), "3.5,x,unknown,soon;4,y,0.123456,7");
}

// SQLite stores an integer beyond 64 bits as a double, which would silently change its last
// digits. The 19-digit account still fits, but the one with 20 digits does not.
TEST_F(Embedded, RefusesANumberThatItWouldChange) {
  database.Run("create table wide (account number(20), amount number(20,2))");
  database.Run("insert into wide values (6222021234567890123, 69999999999999.99)");
  // In each row one value is harmless, so the refusal can only come from the other.
  for (const std::string values : {"(62220212345678901234, 0)", "(1, 123456789012345678.91)"}) {
    EXPECT_THAT(FailureOf([&] { database.Run("insert into wide values " + values); }),
                HasSubstr("too_many_digits"));
  }
  EXPECT_EQ(database.Rows("select * from wide"), "6222021234567890123,69999999999999.99");
}

TEST_F(Embedded, ALockedDatabaseSaysSoInChineseAndRecovers) {
  // The lock has to belong to another session on the same file, hence a second connection with the
  // same string.
  TConnection other(database.ConnectionString());
  {
    // Starting the transaction is enough to block writers, as nothing is written in it. It ends
    // with this scope, and the waiting connection can then delete both rows without being opened
    // again.
    const TTransaction lock(other);
    EXPECT_EQ(FailureOf([&] { database.Run("delete from trade"); }),
              "数据库正被占用，请稍后再试：database is locked");
  }
  EXPECT_EQ(database.Connection().Execute("delete from trade"), 2);
}

// SQLite would normally create a missing file on opening. Here that must fail and name the path,
// so a mistyped path does not turn into an empty database.
TEST(EmbeddedFile, IsNeverMadeByAccidentNorLeftHalfMade) {
  const TTempDirectory directory;
  const auto file = directory / "a.db";
  TConnection connection(EmbeddedConnectionString(file));
  EXPECT_THAT(FailureOf([&] { connection.Open(); }),
              testing::AllOf(testing::StartsWith("无法打开数据库文件："), HasSubstr(file.string())));
  // The first statement succeeds and the second fails, as there is no table u. The directory must
  // be empty afterwards, so neither a half-built database nor a temporary file is left.
  EXPECT_THAT(FailureOf([&] { CreateEmbeddedDatabase(file, "create table t (a date); drop table u;"); }),
              HasSubstr("drop table u"));
  EXPECT_TRUE(std::filesystem::is_empty(directory.Path()));

  ReplaceFile(file, AsBytes("These are the minutes of a meeting."));
  // SQLite reads a file's header only when it first needs it, so opening has to look at the
  // content for this error to appear here and not at some later query.
  EXPECT_EQ(FailureOf([&] { connection.Open(); }), "该文件不是数据库：file is not a database");
}

// Semicolons inside literals, comments and a trigger's body do not split. The doubled one gives no
// empty statement, and a comment standing between statements is dropped, while one inside a
// statement stays with it.
TEST(Script, SplitsOnlyBetweenStatements) {
  EXPECT_THAT(SplitScript("a ';' -- ;\n b;; /* ; */ create trigger t begin c; end; d"),
              testing::ElementsAre("a ';' -- ;\n b", "create trigger t begin c; end", "d"));
}

}  // namespace
}  // namespace vantrel::test
