/*
 * Opens queries on a small embedded table and checks what a dataset does with the rows it has
 * fetched: moving, sorting, filtering, summing, display texts and events. Most tests share one
 * fixture whose five rows include nulls, equal keys and a date with a time, and they read the
 * resulting order as a string of ids. The last tests chain datasets as master and detail, where
 * moving the master runs the detail's statement again, and check what remains once the master or
 * the connection is gone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/failure.h"
#include "tests/support/printers.h"
#include "tests/support/test_database.h"

namespace vantrel::test {
namespace {

using testing::ElementsAre;

// Reads by row index in the current sorted and filtered order, leaving the cursor alone. The ids
// here have one digit each, so "35214" can be read as five rows.
std::string Ids(const TDataSet& dataSet) {
  std::string ids;
  for (int row = 0; row < dataSet.RecordCount(); ++row) ids += dataSet.FieldByName("id").AsString(row);
  return ids;
}

class DataSet : public testing::Test {
 protected:
  // The members are declared in the order database, owner, trades, so the table exists before this
  // opens the query, and the owner destroys its datasets before the database goes.
  DataSet() { trades.Open(); }

  TTestDatabase database{R"(
    create table trade (id integer, account varchar2(12), amount number(16,2), day date);
    insert into trade values (1, '007', 100, date '2024-10-02');
    insert into trade values (2, 'O''Neil', 9.5, to_date('2024-09-30 08:00:00'));
    insert into trade values (3, '007', null, date '2024-10-02');
    insert into trade values (4, '7', 100, null);
    insert into trade values (5, null, -20, date '2023-12-31');
  )"};
  TComponent owner;
  TQuery& trades = owner.Create<TQuery>("trades", &database.Connection(), "select * from trade order by id");
};

TEST_F(DataSet, WalksItsRows) {
  std::string visited;
  trades.AfterScroll = [&](TDataSet& scrolled) { visited += scrolled.FieldByName("ID").AsString(); };
  // First reports row 1 and four calls of Next report the others. The fifth call only sets Eof: it
  // fires no AfterScroll and leaves the cursor on the last row, index 4.
  for (trades.First(); !trades.Eof();) trades.Next();
  EXPECT_EQ(visited, "12345");
  EXPECT_EQ(trades.Row(), 4);
  // Index 5 is one past the last row and reads as null instead of failing.
  EXPECT_TRUE(trades.Field(0).IsNull(5));
  EXPECT_EQ(FailureOf([&] { trades.FieldByName("x"); }), "trades: Field 'x' not found");

  trades.Open("select * from trade where 1=2");
  EXPECT_TRUE(trades.Eof());
  EXPECT_EQ(trades.Field(0).Value(), TVariant(Null));
  trades.Close();
  EXPECT_EQ(FailureOf([&] { trades.First(); }), "trades: Cannot perform this operation on a closed dataset");
}

// Nulls sort lowest, so they come first ascending and last descending. Rows 1 and 4 both have the
// amount 100 and keep their order in both directions, which simply reversing an ascending result
// would break. An empty key list brings back the order in which the rows were fetched.
TEST_F(DataSet, SortsStablyByValueAndKeepsBookmarks) {
  trades.MoveTo(1);
  const TBookmark second = trades.Bookmark();
  const std::pair<std::vector<TSortKey>, const char*> cases[] = {
      {{{"amount"}}, "35214"},
      {{{"amount", true}}, "14253"},
      {{{"day"}}, "45213"},
      {{{"account"}}, "51342"},
      {{{"account", true}, {"amount"}}, "24315"},
      {{}, "12345"},
  };
  for (const auto& [keys, expected] : cases) {
    trades.Sort(keys);
    EXPECT_EQ(Ids(trades), expected);
    // The bookmark was taken on id 2 before any sorting, so it has to follow the row and not its
    // position.
    trades.GotoBookmark(second);
    EXPECT_EQ(trades.Field(0).AsInteger(), 2);
  }
}

// Texts that share their start differ only further on, some beyond the bytes a comparison takes at first.
TEST_F(DataSet, SortsTextsThatShareTheirStartByteForByte) {
  // The two long names differ only in their sixteenth byte: six bytes of Chinese, nine digits,
  // then a or b. A text that is the start of another sorts before it, and digits compare as bytes,
  // so 10 comes before 9.
  trades.Open(R"(
    select 1 id, '客户9' name from dual union all select 2, '客户123456789b' from dual
    union all select 3, null from dual union all select 4, '客户' from dual
    union all select 5, '客户123456789a' from dual union all select 6, '客户10' from dual)");
  for (const auto& [descending, expected] : {std::pair(false, "346521"), std::pair(true, "125643")}) {
    trades.Sort({{"name", descending}});
    EXPECT_EQ(Ids(trades), expected);
  }
}

// The number 7 becomes the text "7" and misses '007', while " 5" becomes the integer 5. A value
// that cannot be converted matches nothing, and neither does Null, although row 5 has no account.
// Dates compare with their time.
TEST_F(DataSet, FiltersByAValueTakenAsTheFieldsType) {
  const std::tuple<const char*, TVariant, const char*> cases[] = {
      {"account", "007", "13"},    {"account", 7, "4"},
      {"account", "O'Neil", "2"},  {"account", Null, ""},
      {"amount", 100, "14"},       {"amount", 9.5, "2"},
      {"id", " 5", "5"},           {"id", "five", ""},
      {"day", "2024-10-02", "13"}, {"day", trades.FieldByName("day").Value(1), "2"},
  };
  for (const auto& [field, value, expected] : cases) {
    trades.SetFilter(field, value);
    EXPECT_EQ(Ids(trades), expected) << field << " = " << value.AsText();
  }
  trades.SetFilter("account", "007");
  trades.Sort({{"id", true}});
  // Sorting keeps the filter, and clearing the filter further down keeps the sort order.
  EXPECT_EQ(Ids(trades), "31");
  // Rows 1 and 3 are visible, but the null amount is not counted, so the average is 100 and not
  // 50.
  EXPECT_EQ(trades.FieldByName("amount").Average(), TVariant(100));
  trades.ClearFilter();
  EXPECT_EQ(Ids(trades), "54321");
  EXPECT_EQ(trades.FieldByName("amount").Sum(), TVariant(189.5));
  EXPECT_EQ(trades.FieldByName("day").Sum(), TVariant(Null));
}

TEST_F(DataSet, ShowsDisplayTexts) {
  TField& account = trades.FieldByName("account");
  // The handler receives the finished text and may change it in place. Only DisplayText goes
  // through it; AsString still gives the stored value.
  account.OnGetText = [](const TField& field, std::string& text) { text = field.DisplayName() + text; };
  account.DisplayLabel = "账号";
  EXPECT_EQ(account.DisplayText(3), "账号7");
  EXPECT_EQ(account.AsString(3), "7");
  EXPECT_EQ(trades.FieldByName("day").DisplayText(0), "2024-10-02");
  EXPECT_EQ(trades.FieldByName("day").DisplayText(1), "2024-09-30 08:00:00");
}

// Opening a dataset that is already open reports Closed and then Opened. The final Close is not in
// the list because the subscription has ended by then.
TEST_F(DataSet, TellsItsViewsWhileTheyAreSubscribed) {
  using enum TDataEvent;
  std::vector<TDataEvent> events;
  auto subscription = trades.Subscribe([&](TDataEvent event) { events.push_back(event); });
  trades.Next();
  trades.Sort({{"day"}});
  trades.Last();
  trades.Open("select 1 from dual");
  subscription.reset();
  trades.Close();
  EXPECT_THAT(events, ElementsAre(Scrolled, RowsChanged, Scrolled, Closed, Opened));
}

TEST_F(DataSet, DetailsFollowTheirMasterThroughEveryLevel) {
  TQuery& sameAccount = owner.Create<TQuery>("sameAccount", &database.Connection());
  TQuery later(&database.Connection());
  sameAccount.SetDataSource(&owner.Create<TDataSource>("master", trades));
  // ACCOUNT is filled from the master's current row, regardless of case, while skipped comes from
  // the parameters given here.
  sameAccount.Open("select id from trade where account = :ACCOUNT and id <> :skipped", {{"skipped", 1}});
  later.SetDataSource(&owner.Create<TDataSource>("middle", sameAccount));
  later.Open("select id from trade where id > :id");
  sameAccount.Field(0).DisplayLabel = "kept";

  std::vector<std::string> seen;
  // AfterScroll must run only when both levels are up to date. On row 2 sameAccount holds 2, so
  // later holds 345; on row 5 the account is null, so sameAccount is empty and later, having no
  // master row, is empty too.
  trades.AfterScroll = [&](TDataSet&) { seen.push_back(Ids(sameAccount) + ">" + Ids(later)); };
  for (trades.First(); !trades.Eof();) trades.Next();
  EXPECT_THAT(seen, ElementsAre("3>45", "2>345", "3>45", "4>5", ">"));
  // The detail has been run again for each row, yet the settings of its fields stay.
  EXPECT_EQ(sameAccount.Field(0).DisplayName(), "kept");

  database.Run("drop table trade");
  // The rows of trades are already fetched, so it is the detail's statement that fails here. The
  // error reaches the caller, and the detail is left closed instead of showing rows of another
  // master.
  EXPECT_THROW(trades.First(), EDatabaseError);
  EXPECT_FALSE(sameAccount.Active());
}

TEST_F(DataSet, OutlivesItsConnectionAndItsMaster) {
  auto connection = std::make_unique<TConnection>(database.ConnectionString());
  TQuery query(connection.get());
  query.SetDataSource(&owner.Create<TDataSource>("master", trades));
  // The parameter takes the id of the master's first row, 1. The fetched row must then stay
  // readable without master or connection, and only opening again needs one.
  query.Open("select :id from dual");
  owner.Destroy(trades);
  connection.reset();
  EXPECT_EQ(RowsOf(query), "1");
  EXPECT_EQ(FailureOf([&] { query.Open("select 2 from dual"); }), "Missing Connection or ConnectionString");
}

}  // namespace
}  // namespace vantrel::test
