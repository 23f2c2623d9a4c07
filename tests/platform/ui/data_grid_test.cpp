/*
 * Drives a TDataGrid with real mouse and key events over a dataset of 1000 rows, and checks what
 * it shows, which handlers it calls and how it moves the dataset. The fixture opens the query,
 * hands it to the grid and records handler calls in events. Rows and columns count from 0, and
 * column numbers include the hidden one. The footer's figures are also tested without a grid,
 * through FooterValueText.
 */
#include "platform/ui/data_grid.h"

#include <set>

#include <QScrollBar>
#include <gmock/gmock.h>

#include "platform/ui/grid_footer.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/test_database.h"

namespace vantrel::test {
namespace {

using testing::ElementsAre;

// Row i holds the amount i + 0.01, so the amounts add up to 500,500 + 10 = 500,510.00.
constexpr char kScript[] = R"(
  create table trade (id number(10), name varchar2(20), amount number(18,2), note varchar2(20));
  insert into trade with recursive n(i) as (select 1 union all select i + 1 from n where i < 1000)
    select i, 'n' || i, i + 0.01, null from n;)";

class DataGrid : public testing::Test {
 protected:
  DataGrid() {
    query->Open("select * from trade");
    grid.SetDataSet(query.get());
    // HIDDEN has no field in the table and still takes index 1, so NAME is 2, AMOUNT 3 and NOTE 4.
    grid.SetSetup({.columns = {{.fieldName = "ID", .width = 100, .footer = TFooterKind::Count},
                               {.fieldName = "HIDDEN", .visible = false},
                               {.fieldName = "NAME", .width = 100},
                               {.fieldName = "AMOUNT", .width = 100, .footer = TFooterKind::Sum},
                               {.fieldName = "NOTE", .width = 300}},
                   .frozenCount = 1,
                   .footerRowCount = 1});
    grid.OnTitleBtnClick = [this](size_t column) { events.push_back("title " + std::to_string(column)); };
    grid.OnCellClick = [this](size_t column) { events.push_back("cell " + std::to_string(column)); };
    grid.OnDblClick = [this] { events.push_back("double " + std::to_string(query->Row())); };
    // The visible columns are 600 wide together, so the grid has to scroll sideways.
    grid.resize(450, 300);
    grid.show();
  }

  void ClickAt(QPoint point) { QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, point); }
  void DoubleClickAt(QPoint point) { QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, point); }

  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(grid.viewport(), to);
    // Paints once in the middle of the drag, while the button is still down.
    grid.grab();
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, to);
  }

  // Members are destroyed in reverse order: the grid goes before the query, and the query before
  // its connection. The query is held by pointer so that a test can destroy it earlier.
  TTestDatabase database{kScript};
  std::unique_ptr<TQuery> query = std::make_unique<TQuery>(&database.Connection());
  TDataGrid grid;
  std::vector<std::string> events;
};

TEST_F(DataGrid, ClicksReachTheirHandlersAndOnlyThose) {
  ClickAt(grid.TitleRect(2).center());
  ClickAt(grid.CellRect(3, 3).center());
  DoubleClickAt(grid.CellRect(5, 0).center());
  DoubleClickAt({50, grid.viewport()->height() - 3});  // the footer
  DoubleClickAt(grid.TitleRect(0).center());
  // The double click has moved the dataset to row 5 by the time its handler runs. Those on the
  // footer and on a title call nothing.
  EXPECT_THAT(events, ElementsAre("title 2", "cell 3", "double 5"));
}

TEST_F(DataGrid, AFailingHandlerIsShown) {
  TDialogAnswers user;
  // The exception must end in a message box and not leave the event handler.
  grid.OnDblClick = [] { throw Exception("无明细"); };
  DoubleClickAt(grid.CellRect(0, 0).center());
  EXPECT_THAT(user.TakeMessages(), ElementsAre("错误: 操作出错！详细信息：无明细"));
}

TEST_F(DataGrid, KeysMoveTheDatasetAndKeepTheCellInSight) {
  QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(&grid, Qt::Key_Down);
  QTest::keyClick(&grid, Qt::Key_Up);
  // Ctrl+End goes to row 999, Down has nowhere to go, and Up leads to 998.
  EXPECT_EQ(query->Row(), 998);
  // Equal heights mean that the last row is not cut off at the bottom.
  EXPECT_EQ(grid.CellRect(999, 0).height(), grid.CellRect(998, 0).height());
  QTest::keyClick(&grid, Qt::Key_End);
  EXPECT_EQ(grid.CellRect(998, 4).width(), 300);
  EXPECT_EQ(grid.CellRect(998, 0).left(), 0) << "frozen";
  // Beside the frozen 100 and the 300 of NOTE, less than 50 is left, which the end of AMOUNT
  // takes, so NAME is out of sight.
  EXPECT_TRUE(grid.CellRect(998, 2).isEmpty());
  QTest::keyClick(&grid, Qt::Key_Left);
  EXPECT_EQ(grid.CellRect(998, 3).width(), 100);

  // The dataset moves by itself here, without a key, and the grid must follow it.
  query->First();
  EXPECT_FALSE(grid.CellRect(0, 0).isEmpty());
}

TEST_F(DataGrid, DraggingResizesAndMovesColumnsWithoutClicking) {
  // The right edge of a title is where its column is resized; a drag from the middle moves the
  // column instead.
  const QPoint edge = grid.TitleRect(2).topRight() + QPoint(0, 5);
  Drag(edge, edge + QPoint(30, 0));
  EXPECT_EQ(grid.Setup().columns[2].width, 130);
  Drag(grid.TitleRect(3).center(), grid.TitleRect(0).center());
  EXPECT_EQ(grid.Setup().FindColumn("amount"), 0);
  EXPECT_EQ(grid.Setup().FindColumn("id"), 1);
  // The release at the end of a drag must not count as a click on the title.
  EXPECT_TRUE(events.empty());
}

TEST_F(DataGrid, FrozenColumnsWiderThanTheGridDoNotLockTheOthersOut) {
  TGridSetup setup = grid.Setup();
  // The frozen column alone is now twice as wide as the grid.
  setup.columns[0].width = 900;
  grid.SetSetup(setup);
  QTest::keyClick(&grid, Qt::Key_End);
  EXPECT_EQ(grid.TitleRect(4).width(), 300);
}

TEST_F(DataGrid, PaintsOnlyTheRowsInSight) {
  std::set<std::string> read;
  // Called for each text the grid reads, so the set shows which rows were painted.
  query->FieldByName("name").OnGetText = [&](const TField&, std::string& text) { read.insert(text); };
  grid.verticalScrollBar()->setValue(500);
  grid.grab();
  EXPECT_EQ(*read.begin(), "n501");
  // One page of whole rows, and the row cut off at the bottom.
  EXPECT_EQ(std::ssize(read), grid.verticalScrollBar()->pageStep() + 1);
}

TEST_F(DataGrid, FooterFollowsTheDatasetToItsEnd) {
  grid.OnGetFooterParams = [](const TGridColumn& column, TFooterParams& params) {
    if (column.footer == TFooterKind::Count) params.text += "条";
  };
  EXPECT_EQ(grid.FooterText(0), "1000条");
  EXPECT_EQ(grid.FooterText(3), "500,510.00");
  // The footer counts only the rows that pass the filter, here the one with 7.01.
  query->SetFilter("id", 7);
  EXPECT_EQ(grid.FooterText(3), "7.01");
  query->Close();
  EXPECT_EQ(grid.FooterText(3), "");
  query->Open();
  // The grid outlives its dataset and must then paint, take keys and give empty texts.
  query.reset();
  grid.grab();
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(grid.CellText(0, 0), "");
}

TEST(GridFooter, RoundsTheExactFigureToTheCent) {
  // Halves round away from zero on the exact decimal: 1.005 gives 1.01, where a double, slightly
  // below it, would give 1.00. A sum that rounds to zero has no minus sign. Nulls do not count in
  // the average, so 1, 2 and null give 3 / 2 = 1.50, and without any value both figures are 0.00.
  const struct {
    const char* values;
    const char* sum;
    const char* average;
  } cases[] = {
      {"(null)", "0.00", "0.00"},
      {"(-0.004)", "0.00", "0.00"},
      {"(1.005)", "1.01", "1.01"},
      {"(-999999.995), (0)", "-1,000,000.00", "-500,000.00"},
      {"(1), (2), (null)", "3.00", "1.50"},
      {"(70000000000000), (70000000000000), (0.03)", "140,000,000,000,000.03", "46,666,666,666,666.68"}};
  TTestDatabase database("create table t (v number(19,4));");
  for (const auto& [values, sum, average] : cases) {
    database.Run(std::string("delete from t; insert into t values ") + values);
    TQuery query(&database.Connection());
    query.Open("select v from t");
    EXPECT_EQ(FooterValueText(query, {.fieldName = "v", .footer = TFooterKind::Sum}), sum);
    EXPECT_EQ(FooterValueText(query, {.fieldName = "v", .footer = TFooterKind::Average}), average);
  }
  // The sum of an integer column has no decimals, but its average still has two: 1,234,567 / 2 =
  // 617,283.50.
  database.Run("create table n (v integer); insert into n values (1234566), (1)");
  TQuery whole(&database.Connection());
  whole.Open("select v from n");
  EXPECT_EQ(FooterValueText(whole, {.fieldName = "v", .footer = TFooterKind::Sum}), "1,234,567");
  EXPECT_EQ(FooterValueText(whole, {.fieldName = "v", .footer = TFooterKind::Average}), "617,283.50");
}

}  // namespace
}  // namespace vantrel::test
