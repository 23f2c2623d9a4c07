/*
 * Checks how a grid's layout is saved for a user, found again, dropped, and kept whole when a save
 * fails. The fixture's session gives menu 1 three fields, which make up the manager's DefaultGrid,
 * so the session is built first and destroyed last. Tests put layouts in through SaveLayout or
 * straight into tquerygridset (columns) and tqueryotherset (style), then look at the grid from
 * Applied() or the raw rows from AllRows(). Failures are brought about by triggers or a statement
 * hook, and both must be removed before the next step.
 */
#include "app/layout/column_manager.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "app/session/column_tags.h"
#include "platform/core/scope_exit.h"
#include "tests/support/failure.h"
#include "tests/support/test_session.h"

namespace vantrel::test {
namespace {

// The fields are inserted in the order 3, 1, 2 of l_orderid, so the default a:10 b:20 c:30 shows
// that they get sorted; the field of menu 2 must not turn up. The quote in o'li would break a
// statement that pasted the name in unquoted.
constexpr char kScript[] = R"(
  insert into fm_user (c_usercode) values ('o''li'), ('wang');
  insert into treportsearchfield (c_menucode, c_fieldname, c_fielddesc, l_fieldlength, l_orderid)
    values ('1', 'c', '丙', 30, 3), ('1', 'a', '甲', 10, 1), ('1', 'b', '乙', 20, 2), ('2', 'x', '他', 1, 1);)";

/// "a:10 (b:20)": the columns with their widths, hidden ones in brackets.
std::string ColumnsOf(const TGridSetup& grid) {
  std::vector<std::string> texts;
  texts.reserve(grid.columns.size());
  for (const TGridColumn& column : grid.columns)
    texts.push_back(
        fmt::format(fmt::runtime(column.visible ? "{}:{}" : "({}:{})"), column.fieldName, column.width));
  return fmt::to_string(fmt::join(texts, " "));
}

class ColumnManager : public testing::Test {
 protected:
  ColumnManager() {
    manager.Operator = "o'li";
    manager.GridName = "G";
  }

  TGridSetup Applied() const {
    TGridSetup grid = manager.DefaultGrid;
    manager.ApplyGridLayout(grid);
    return grid;
  }

  std::string AllRows() {
    return host.Rows("select * from tquerygridset order by 1, 2, 4") + " | " +
           host.Rows("select * from tqueryotherset order by 1, 2, 3");
  }

  TTestSession host{kScript};
  TColumnMng manager{"1"};
};

TEST_F(ColumnManager, FindsASavedLayoutAgain) {
  TGridSetup grid{manager.DefaultGrid.columns, 2, 1, true};
  manager.SaveLayout(grid);
  // Makes the order c, a, b; the next two lines then hide a and widen b. The second save must
  // replace the rows of the first, not add to them.
  grid.MoveColumn(2, 0);
  grid.columns[1].visible = false;
  grid.columns[2].width = 99;
  manager.SaveLayout(grid);
  EXPECT_EQ(AllRows(),
            "o'li,G,C,0,1,30;o'li,G,A,1,0,10;o'li,G,B,2,1,99 | "
            "o'li,G,FixCol,2;o'li,G,ListSum,1;o'li,G,RowSelect,1");
  EXPECT_EQ(Applied(), grid);
}

TEST_F(ColumnManager, PrefersTheUserToDefaultToSystem) {
  EXPECT_EQ(ColumnsOf(Applied()), "a:10 b:20 c:30");
  host.Run(R"(insert into tquerygridset values ('system', 'G', 'C', 0, '1', 1), ('wang', 'G', 'A', 0, '0', 5);
              insert into tqueryotherset values ('system', 'G', 'FixCol', '1'), ('Default', 'G', 'FixCol', '2'))");
  // Default has a style row but no columns, so the system layout applies, with its own frozen
  // count of 1 and not Default's 2. Columns that the layout doesn't name, a and b, follow in their
  // default order, and wang's row counts for nothing here.
  EXPECT_EQ(ColumnsOf(Applied()), "c:1 a:10 b:20");
  EXPECT_EQ(Applied().frozenCount, 1);

  // One column of Default is enough to set the system layout aside; the frozen count is then
  // neither system's 1 nor Default's 2 but 0.
  host.Run("insert into tquerygridset values ('Default', 'G', 'B', 0, '0', 2)");
  EXPECT_EQ(ColumnsOf(Applied()), "(b:2) a:10 c:30");
  EXPECT_EQ(Applied().frozenCount, 0);

  host.Run(
      "insert into tquerygridset values ('o''li', 'G', 'GONE', 0, '1', 3), ('o''li', 'G', 'A', 7, '1', 3)");
  // GONE is no field of the menu and is passed over; position 7 is past the end, so a goes last.
  EXPECT_EQ(ColumnsOf(Applied()), "b:20 c:30 a:3");

  host.Run("insert into tqueryotherset values ('o''li', 'G', 'FixCol', 'many')");
  EXPECT_THROW(Applied(), EConvertError);
}

// Damage within the columns' types: the numbers fit the table, not the grid.
TEST_F(ColumnManager, ANumberOutOfItsBoundsIsDamage) {
  // Beside each damaged row stands the part of the message that must name it. Widths run from 1 to
  // 4000, positions start at 0, and at most two of these three columns can be frozen; null and an
  // empty text are damage too.
  const std::pair<const char*, const char*> cases[] = {
      {"insert into tquerygridset values ('o''li', 'G', 'A', 0, '1', 9999999999)", "列A的宽度“9999999999”"},
      {"insert into tquerygridset values ('o''li', 'G', 'A', 0, '1', 4001)",
       "列A的宽度“4001”不在 1 到 4000 之间"},
      {"insert into tquerygridset values ('o''li', 'G', 'A', 0, '1', 0)", "列A的宽度“0”"},
      {"insert into tquerygridset values ('o''li', 'G', 'B', 0, '1', null)", "列B的宽度“”"},
      {"insert into tquerygridset values ('o''li', 'G', 'B', 0, '1', '')", "列B的宽度“”"},
      {"insert into tquerygridset values ('o''li', 'G', 'C', -1, '1', 5)", "列C的位置“-1”"},
      {"insert into tqueryotherset values ('o''li', 'G', 'FixCol', '3')", "固定的列数“3”不在 0 到 2 之间"},
      {"insert into tqueryotherset values ('o''li', 'G', 'FixCol', '-1')", "固定的列数“-1”"},
      {"insert into tqueryotherset values ('o''li', 'G', 'FixCol', null)", "固定的列数“”"},
  };
  for (const auto& [damage, named] : cases) {
    SCOPED_TRACE(damage);
    host.Run("delete from tquerygridset; delete from tqueryotherset");
    host.Run(damage);
    host.Run(
        "insert into tquerygridset values ('Default', 'G', 'A', 0, '1', 10)");  // the style needs columns
    EXPECT_THAT(FailureOf([&] { Applied(); }), testing::HasSubstr(named));
  }
  host.Run("delete from tquerygridset; delete from tqueryotherset");
  // The bounds themselves are accepted: widths 1 and 4000, and two frozen columns.
  host.Run(
      R"(insert into tquerygridset values ('o''li', 'G', 'A', 9, '1', 4000), ('o''li', 'G', 'B', 0, '1', 1);
              insert into tqueryotherset values ('o''li', 'G', 'FixCol', '2'))");
  EXPECT_EQ(ColumnsOf(Applied()), "b:1 c:30 a:4000");
  EXPECT_EQ(Applied().frozenCount, 2);
}

TEST_F(ColumnManager, SavingPurgesFormerUsersButNotTheFallback) {
  for (const char* owner : {"system", "Default", "wang", "gone"})
    host.Run(fmt::format(R"(insert into tquerygridset values ('{0}', 'H', 'A', 0, '1', 1);
                            insert into tqueryotherset values ('{0}', 'H', 'FixCol', '1'))",
                         owner));
  // An empty grid saves style rows but no columns, so o'li turns up in the second table alone. The
  // user gone, who isn't in fm_user, loses his rows of grid H as well; Default keeps its columns
  // there but not its style.
  manager.SaveLayout({});
  EXPECT_EQ(host.Rows("select c_operator from tquerygridset order by 1"), "Default;system;wang");
  EXPECT_EQ(host.Rows("select distinct c_operator from tqueryotherset order by 1"), "o'li;system;wang");
}

TEST_F(ColumnManager, NothingRemainsOfASaveWhicheverStatementFails) {
  host.Run(R"(insert into tquerygridset values ('gone', 'G', 'A', 0, '1', 1), ('o''li', 'G', 'A', 0, '1', 1);
              insert into tqueryotherset values ('gone', 'G', 'FixCol', '1'), ('o''li', 'G', 'FixCol', '1'))");
  const std::string before = AllRows();
  // One event for each statement of the save, in their order.
  for (const char* event :
       {"delete on tquerygridset when old.c_operator = 'gone'",
        "delete on tqueryotherset when old.c_operator = 'gone'",
        "delete on tqueryotherset when old.c_operator <> 'gone'",
        "insert on tqueryotherset when new.c_item = 'ListSum'",
        "insert on tqueryotherset when new.c_item = 'RowSelect'",
        "insert on tqueryotherset when new.c_item = 'FixCol'",
        "delete on tquerygridset when old.c_operator <> 'gone'",
        "insert on tquerygridset when new.l_index = 0", "insert on tquerygridset when new.l_index = 1",
        "insert on tquerygridset when new.l_index = 2"}) {
    SCOPED_TRACE(event);
    // Aborts one statement of the save. The conditions on 'gone' tell the purge of former users
    // from the deletion of the user's own rows.
    host.Connection().Execute(
        fmt::format("create trigger fault before {} begin select raise(abort, 'disk full'); end", event));
    EXPECT_THAT(
        FailureOf([&] { manager.SaveLayout(manager.DefaultGrid); }),
        testing::AllOf(testing::StartsWith("保存设置出错!\n\r错误信息："), testing::HasSubstr("disk full")));
    EXPECT_EQ(AllRows(), before);
    host.Run("drop trigger fault");
  }
  // Without a trigger the same save does change the rows, so the comparisons above didn't hold for
  // want of a change.
  manager.SaveLayout(manager.DefaultGrid);
  EXPECT_NE(AllRows(), before);
}

TEST_F(ColumnManager, NothingRemainsOfASaveWhoseDatabaseFailsAtAnyStep) {
  host.Run(R"(insert into tquerygridset values ('gone', 'G', 'A', 0, '1', 1), ('o''li', 'G', 'A', 0, '1', 1);
              insert into tqueryotherset values ('gone', 'G', 'FixCol', '1'), ('o''li', 'G', 'FixCol', '1'))");
  const std::string before = AllRows();
  const TGridSetup grid{manager.DefaultGrid.columns, 2, 1, true};
  // Lists the statements of a save and its commit, and fails the one numbered `failing`, or else the commit.
  const auto save = [&](std::optional<int> failing) {
    std::vector<std::string> steps;
    // The statement is noted before the comparison, so `failing` counts from 1.
    SetStatementFaultHook([&](std::string_view statement) {
      steps.emplace_back(statement);
      if (failing ? std::ssize(steps) == *failing : statement == "commit")
        throw EDatabaseError("ORA-01114: IO error writing block to file");
    });
    // Takes the hook away before the caller's own queries, which it would otherwise meet, and
    // before the locals it refers to are gone.
    const ScopeExit unhook([] { SetStatementFaultHook(nullptr); });
    const std::string failure = FailureOf([&] { manager.SaveLayout(grid); });
    return std::pair(failure, steps);
  };
  const std::vector<std::string> steps = save(std::nullopt).second;
  // Ten statements, as in the test before, and the commit, which was made to fail and is still the
  // last one noted.
  ASSERT_EQ(steps.size(), 11u);
  EXPECT_EQ(steps.back(), "commit");
  for (int failing = 1; failing <= std::ssize(steps); ++failing) {
    SCOPED_TRACE(steps[failing - 1]);
    EXPECT_EQ(save(failing).first, "保存设置出错!\n\r错误信息：ORA-01114: IO error writing block to file");
    EXPECT_EQ(AllRows(), before);
  }
  manager.SaveLayout(grid);
  EXPECT_EQ(Applied(), grid);
}

TEST_F(ColumnManager, RecoveringDropsTheLayoutButKeepsHiddenColumnsHidden) {
  // c is hidden without the tag and comes back; b has ColumnTagHidden and stays hidden, though it
  // regains its default width of 20.
  TGridSetup grid{{{"c", "丙", 1, false}, {"b", "乙", 2, false, ColumnTagHidden}, {"a", "甲", 3}}, 1};
  manager.SaveLayout(grid);
  manager.RecoverGridLayout(grid);
  EXPECT_EQ(ColumnsOf(grid), "a:10 (b:20) c:30");
  EXPECT_EQ(grid.frozenCount, 0);
  EXPECT_EQ(grid.footerRowCount, 1);
  EXPECT_EQ(AllRows(), " | ");

  // Recovering drops the user's own layout but not a shared one, which then applies.
  host.Run("insert into tquerygridset values ('Default', 'G', 'C', 0, '1', 7)");
  manager.RecoverGridLayout(grid);
  EXPECT_EQ(ColumnsOf(grid), "c:7 a:10 (b:20)");
}

TEST_F(ColumnManager, RecoveringGivesWhatTheNextOpeningGivesEachTime) {
  const TGridSetup defined = manager.DefaultGrid;
  for (const char* shared : {"system", "Default"}) {
    SCOPED_TRACE(shared);
    host.Run(fmt::format(
        "delete from tquerygridset; insert into tquerygridset values ('{}', 'G', 'B', 0, '0', 5)", shared));
    TGridSetup grid{{{"c", "丙", 1, false}, {"a", "甲", 3}, {"b", "乙", 2}}, 2, 0, false};
    manager.SaveLayout(grid);
    // The second round starts from a recovered grid with no rows of the user's left, and must give
    // the same. DefaultGrid must not change on the way, since Applied() starts from it.
    for (int recovered = 1; recovered <= 2; ++recovered) {
      manager.RecoverGridLayout(grid);
      EXPECT_EQ(ColumnsOf(grid), "(b:5) a:10 c:30");
      EXPECT_EQ(grid, Applied());
      EXPECT_EQ(manager.DefaultGrid, defined);
    }
  }
}

}  // namespace
}  // namespace vantrel::test
