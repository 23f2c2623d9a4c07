/*
 * Drives the report window by simulated clicks and keys over a small database built from SQL text,
 * and checks what comes of it: cells, footers, tabs, messages and the rows of torvoplog. Each test
 * starts with the window open on 主体 under its stored condition, and the fixture's destructor fails
 * a test that leaves a message untaken. Dialogs are answered by a handler that is queued before
 * the press that opens them. Reports, conditions and layouts are rows in that database, so many
 * tests change them with host.Run and then make the window read them again.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <gmock/gmock.h>

#include "tests/support/report_window_driver.h"
#include "workbook/adapter.h"

namespace vantrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

// 1007, 1008 and 1009 form a chain of three levels, 1001 and 1002 one of two, and report 2 reads a
// table that does not exist. A null parent and a '0' parent both make a top-level report. The
// stored condition f_sum > 10 lets s1 (10.5) and s2 (200) through and leaves out s3 (9). Its lines
// start at the margin because an indent would become part of the stored text.
constexpr std::string_view kReports = R"(
  insert into fm_user values ('admin', null);
  insert into tsysparameter values ('TELMORA', 'QUERNSIDE', 'OrvLogEvent', '2', null);
  insert into tdictionary values ('TELMORA', 1300, '01', '反洗钱', null);
  insert into tqueryfieldvalue values ('C_RISK', '3', 'H:高;L:低');

  create table subjects (c_subjectlogid varchar2(9), c_risk varchar2(1), f_sum number(16,2));
  insert into subjects values ('s1', 'L', 10.5);
  insert into subjects values ('s2', 'H', 200);
  insert into subjects values ('s3', 'L', 9);
  create table trades (c_translogid varchar2(9), c_subjectlogid varchar2(9));
  insert into trades values ('t1', 's1');
  insert into trades values ('t2', 's2');
  insert into trades values ('t3', 's2');
  create table days (d_date date);
  insert into days values (to_date('2024-02-28', 'yyyy-mm-dd'));
  insert into days values (to_date('2024-02-29', 'yyyy-mm-dd'));

  insert into treportmenu values ('01', '1007', '主体', null, 1, 'a', 'select * from subjects where :ONLY');
  insert into treportmenu values ('01', '1008', '交易', '1007', 2, 'b', 'select * from trades');
  insert into treportmenu values ('01', '1009', '流水', '1008', 3, 'c', 'select * from trades');
  insert into treportmenu values ('01', '1001', '每日', '0', 4, 'd', 'select * from days');
  insert into treportmenu values ('01', '1002', '当日', '1001', 5, 'e', 'select * from days');
  insert into treportmenu values ('01', '2', '损坏', '0', 6, 'f', 'select * from nowhere');
  insert into treportmenu values ('04', '4', '无模板', '0', 1, 'g', 'select * from days');
  insert into treportsearchmacro values ('1007', ':ONLY', '3', 'C_RISK', '风险', '1', '1=1');
  insert into treportcondition values ('1007', '[Main]
Advanced=1
[SQL]
SQL0=f_sum > 10');
  insert into treportsearchfield values ('1007', 'C_SUBJECTLOGID', '编号', 100, 1, 1, null);
  insert into treportsearchfield values ('1007', 'C_RISK', '风险', 100, 1, 2, null);
  insert into treportsearchfield values ('1007', 'F_SUM', '金额', 100, 1, 3, '2');
  insert into treportsearchfield values ('1008', 'C_TRANSLOGID', '交易', 100, 1, 1, null);
  insert into treportsearchfield values ('1009', 'C_TRANSLOGID', '交易', 100, 1, 1, null);
  insert into treportsearchfield values ('1009', 'C_SUBJECTLOGID', '主体', 100, 1, 2, null);
  insert into treportsearchfield values ('1001', 'D_DATE', '日期', 100, 1, 1, null);
  insert into treportsearchfield values ('1002', 'D_DATE', '日期', 100, 1, 1, null);
)";

// Commas part the cells and semicolons the rows. The risk appears as its caption: H as 高, L as 低.
constexpr const char* kStoredRows = "s1,低,10.5;s2,高,200";
constexpr const char* kAllRows = "s1,低,10.5;s2,高,200;s3,低,9";

class ReportWindow : public testing::Test, public TReportWindowDriver {
 protected:
  ReportWindow() : TReportWindowDriver(kReports) { Open(); }
  ~ReportWindow() override { EXPECT_THAT(user.TakeMessages(), IsEmpty()); }

  // Hidden pages stay in the tab widget, so they are skipped here: 每日 gives 每日,当日 although a third
  // page exists.
  std::string TabCaptions() const {
    QStringList captions;
    for (int page = 0; page < Tabs().count(); ++page) {
      if (Tabs().isTabVisible(page)) captions += Tabs().tabText(page);
    }
    return captions.join(',').toStdString();
  }

  std::string Log() { return host.Rows("select c_opcontent from torvoplog order by l_opid"); }

  // Capturing by reference works because Press runs the dialog before this method returns. The
  // memo is read-only in the basic mode, and the dialog reopens in the mode it was left in, so 高级
  // is clicked only when needed.
  void RefineWithFreeSql(const QString& sql) {
    user.OnNextDialog([&](QDialog& dialog) {
      auto& memo = Child<QPlainTextEdit>(dialog, "mmoSQL");
      if (memo.isReadOnly()) Click(dialog, "高级");
      memo.selectAll();
      QTest::keyClicks(&memo, sql);
      Click(dialog, "确定");
    });
    Press("查询条件");
  }
};

TEST_F(ReportWindow, OpensUnderTheStoredConditionAndRefreshesWithoutIt) {
  EXPECT_EQ(TabCaptions(), "主体,交易,流水");
  EXPECT_EQ(Cells(), kStoredRows);
  Press("刷新");
  EXPECT_EQ(Cells(), kAllRows);
  // The footer adds 10.5 + 200 + 9. The log has a single entry, so the query at opening was not
  // logged.
  EXPECT_EQ(Grid().FooterText(0), "记录数：3");
  EXPECT_EQ(Grid().FooterText(2), "219.50");
  EXPECT_EQ(Log(), "通用报表查询");
}

TEST_F(ReportWindow, FollowsTheTreeByMouseAndKeyboard) {
  QWidget& belowTheReports = *Tree().viewport();
  QTest::mouseClick(&belowTheReports, Qt::LeftButton, {},
                    {belowTheReports.width() / 2, belowTheReports.height() - 2});
  EXPECT_TRUE(Tree().currentItem()->isSelected());
  // The heading of the menu type is no report: it switches refresh off but leaves the last
  // report's rows on show.
  Pick("反洗钱");
  EXPECT_FALSE(Button("BtnReflash").isEnabled());
  EXPECT_EQ(Cells(), kStoredRows);

  QTest::keyClick(&Tree(), Qt::Key_Down);
  TurnTo(2);
  EXPECT_FALSE(Button("btnOutputRpt").isEnabled());
  QTest::keyClick(&Tree(), Qt::Key_Down);
  EXPECT_EQ(TabCaptions(), "每日,当日");
  EXPECT_TRUE(Button("btnOutputRpt").isEnabled());
  // Unlike 主体, 每日 has no stored condition, and it stays empty until a refresh. Picking it again
  // afterwards keeps its rows.
  EXPECT_EQ(Cells(), "");
  Press("刷新");
  Pick("每日");
  EXPECT_EQ(Cells(), "2024-02-28;2024-02-29");
}

TEST_F(ReportWindow, SortsUpDownAndBackAndByTwoColumnsWithCtrl) {
  Press("刷新");
  // Three clicks on F_SUM give ascending, descending and the query's own order. 9 before 10.5
  // shows that numbers are compared, not texts.
  for (const char* rows : {"s3,低,9;s1,低,10.5;s2,高,200", "s2,高,200;s1,低,10.5;s3,低,9", kAllRows}) {
    ClickTitle(2);
    EXPECT_EQ(Cells(), rows);
  }
  ClickTitle(1);
  ClickTitle(2, Qt::ControlModifier);
  // C_RISK orders first and F_SUM decides between equal risks, 9 before 10.5. 高 precedes 低 as the
  // stored codes H and L do.
  EXPECT_EQ(Cells(), "s2,高,200;s3,低,9;s1,低,10.5");
  EXPECT_EQ(Grid().Setup().columns[1].sortMarker, TSortMarker::Up);
  Press("刷新");
  EXPECT_EQ(Grid().Setup().columns[1].sortMarker, TSortMarker::None);
}

TEST_F(ReportWindow, DrillsTwoLevelsDown) {
  // Rows count from 0, so row 1 is s2 with the trades t2 and t3, and row 1 of those is t3.
  DoubleClickRow(1);
  EXPECT_EQ(Cells(), "t2;t3");
  DoubleClickRow(1);
  EXPECT_EQ(Tabs().currentIndex(), 2);
  EXPECT_EQ(Cells(), "t3,s2");
  TurnTo(1);
  // A refresh of a detail page drops the tie to the row above and lists all trades. Neither this
  // nor the drilling is logged.
  Press("刷新");
  EXPECT_EQ(Cells(), "t1;t2;t3");
  EXPECT_EQ(Log(), "");

  Pick("每日");
  Press("刷新");
  DoubleClickRow(1);
  EXPECT_EQ(Cells(), "2024-02-29");
}

TEST_F(ReportWindow, PicksAReportWithoutADetailFromAnyLevelOfOneWithTwo) {
  // From each depth the pick has to return to page 0, also when the page in front is one that 损坏
  // lacks. No message comes although its table is missing, so picking it does not run its SQL.
  for (int depth = 0; depth < 3; ++depth) {
    SCOPED_TRACE(depth);
    Pick("主体");
    for (int level = 0; level < depth; ++level) DoubleClickRow(1);
    ASSERT_EQ(Tabs().currentIndex(), depth);
    Pick("损坏");
    EXPECT_EQ(TabCaptions(), "损坏");
    EXPECT_EQ(Tabs().currentIndex(), 0);
    EXPECT_TRUE(Button("btnOutputRpt").isEnabled());
  }
}

// 每日 has no third level: its tab stays hidden and out of reach, by the wheel, the keys or code.
TEST_F(ReportWindow, NoWayToAnotherPageBringsAHiddenOneToTheFront) {
  Pick("主体");
  TurnTo(2);
  Pick("每日");
  QTabBar& bar = *Tabs().tabBar();
  const auto roll = [&](int notches) {
    const QPointF over = bar.tabRect(Tabs().currentIndex()).center();
    QWheelEvent wheel(over, bar.mapToGlobal(over), {}, {0, -120 * notches}, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&bar, &wheel);
  };
  const std::function<void()> ways[] = {
      [&] { roll(1); },
      [&] { roll(-1); },
      [&] { QTest::keyClick(&bar, Qt::Key_Right); },
      [&] { QTest::keyClick(&bar, Qt::Key_End); },
      [&] { QTest::keyClick(&bar, Qt::Key_Left); },
      [&] { Tabs().setCurrentIndex(2); },
  };
  // Each way is tried three times, more than it takes to cross the two visible pages. The refresh
  // then fills whichever page is in front.
  for (int way = 0; way < std::ssize(ways); ++way) {
    SCOPED_TRACE(way);
    for (int again = 0; again < 3; ++again) ways[way]();
    EXPECT_TRUE(Tabs().isTabVisible(Tabs().currentIndex())) << Tabs().currentIndex();
    EXPECT_TRUE(bar.isTabEnabled(Tabs().currentIndex()));
    Press("刷新");
  }
  EXPECT_EQ(Tabs().currentIndex(), 1);
  EXPECT_EQ(Cells(), "2024-02-28;2024-02-29");
}

TEST_F(ReportWindow, DoesNotDrillWithoutTheKeyColumn) {
  // Order 1 of 1007 is C_SUBJECTLOGID, the key that ties a trade to its subject. Without that
  // column a double click stays on page 0.
  host.Run("delete from treportsearchfield where c_menucode = '1007' and l_orderid = 1");
  Open();
  DoubleClickRow(0);
  EXPECT_EQ(Tabs().currentIndex(), 0);
}

TEST_F(ReportWindow, NarrowsByAMacroAndAConditionAndLogsWhatRanOnly) {
  host.Run("update treportsearchmacro set c_mactype = '1'");
  user.OnNextDialog([](QDialog& dialog) {
    QTest::keyClicks(&Child<QComboBox>(dialog, "cbbSelect1"), "L");
    Click(dialog, "增加条件");
    // The newest condition row is the last gfc child, and End picks the last field, 金额. Risk L
    // together with the amount 9 leaves s3 alone.
    const QWidget& row = *dialog.findChildren<QWidget*>("gfc").back();
    QTest::keyClick(&Child<QComboBox>(row, "cbbFields"), Qt::Key_End);
    QTest::keyClicks(&Child<QLineEdit>(row, "edt1"), "9");
    Click(dialog, "确定");
  });
  Press("查询条件");
  EXPECT_EQ(Cells(), "s3,低,9");
  const std::string ran = Log();
  EXPECT_THAT(ran, testing::MatchesRegex("通用报表查询;通用报表查询,查询条件: .*风险.*金额.*"));

  user.OnNextDialog([](QDialog& dialog) { Click(dialog, "取消"); });
  Press("查询条件");
  EXPECT_EQ(Cells(), "s3,低,9");
  // Free SQL with a macro's value, once with a mistake.
  for (const char* typed : {"no such thing", "f_sum > 10"}) {
    // The mistake goes first: it shows one error and adds nothing to the log. The second round
    // finds s2, which has risk H and 200 > 10.
    user.OnNextDialog([typed](QDialog& dialog) {
      auto& memo = Child<QPlainTextEdit>(dialog, "mmoSQL");
      if (!memo.isReadOnly()) Click(dialog, "基本");  // the dialog opens in the mode that it was left in
      QTest::keyClicks(&Child<QComboBox>(dialog, "cbbSelect1"), "H");
      Click(dialog, "高级");
      memo.selectAll();
      QTest::keyClicks(&memo, typed);
      Click(dialog, "确定");
    });
    Press("查询条件");
  }
  EXPECT_THAT(user.TakeMessages(), ElementsAre(StartsWith("错误: SQL语法错误")));
  EXPECT_EQ(Cells(), "s2,高,200");
  EXPECT_EQ(Log(),
            ran + ";通用报表查询;通用报表查询,查询条件: [风险] 等于[高] \r\n[自定义SQL条件]f_sum > 10");
}

TEST_F(ReportWindow, BadFreeSqlKeepsTheRowsAndARefreshThatWorks) {
  // The typed text ends in a line comment, which must not swallow whatever the query puts after
  // the condition.
  RefineWithFreeSql("f_sum < 10 -- small ones");
  EXPECT_EQ(Cells(), "s3,低,9");
  RefineWithFreeSql("no such thing");
  EXPECT_THAT(user.TakeMessages(), ElementsAre(StartsWith("错误: SQL语法错误, 错误信息：")));
  EXPECT_EQ(Cells(), "s3,低,9");
  Press("刷新");
  EXPECT_EQ(Cells(), kAllRows);
}

TEST_F(ReportWindow, ABrokenReportNeverShowsTheRowsOfAnother) {
  // A macro whose SQL fails keeps the report from loading: the pick gives one error, and the
  // refresh, which tries to load again, another. Once the macro is gone, the query itself runs and
  // fails on the missing table with 查询出错.
  host.Run("insert into treportsearchmacro values ('2', ':X', '2', 'select broken', null, null, null)");
  Pick("损坏");
  Press("刷新");
  EXPECT_THAT(user.TakeMessages(), ElementsAre(StartsWith("错误: 加载信息出错！详细信息："),
                                               StartsWith("错误: 加载信息出错！详细信息：")));
  EXPECT_FALSE(Grid().DataSet()->Active());
  host.Run("delete from treportsearchmacro where c_menucode = '2'");
  Press("刷新");
  // The database's own words come after the window's.
  EXPECT_THAT(user.TakeMessages(), ElementsAre(testing::AllOf(StartsWith("错误: 查询出错！详细信息："),
                                                              testing::HasSubstr("nowhere"))));
  EXPECT_FALSE(Grid().DataSet()->Active());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  Pick("主体");
  EXPECT_EQ(Cells(), kStoredRows);
}

TEST_F(ReportWindow, ARefreshLoadsAgainAReportThatCouldNotBeLoaded) {
  // Without the table of search fields the report cannot be loaded. After the rename back, one
  // refresh is enough, so a failed load must not be remembered as done.
  host.Run("alter table treportsearchfield rename to held");
  Pick("每日");
  EXPECT_THAT(user.TakeMessages(), ElementsAre(StartsWith("错误: 加载信息出错！详细信息：")));
  Press("刷新");
  EXPECT_THAT(user.TakeMessages(), ElementsAre(StartsWith("错误: 加载信息出错！详细信息：")));
  host.Run("alter table held rename to treportsearchfield");
  Press("刷新");
  EXPECT_EQ(Cells(), "2024-02-28;2024-02-29");
}

TEST_F(ReportWindow, AStoredConditionThatFailsStillLetsTheReportRefreshWithoutIt) {
  // The stored condition now names a column that does not exist, so the query at opening fails.
  // Refresh leaves that condition out.
  host.Run("update treportcondition set c_condition = replace(c_condition, 'f_sum', 'no_such')");
  Open();
  EXPECT_THAT(user.TakeMessages(), ElementsAre(StartsWith("错误: 加载信息出错！详细信息：")));
  Press("刷新");
  EXPECT_EQ(Cells(), kAllRows);
}

TEST_F(ReportWindow, ASavedLayoutComesBackForItsUserUntilItIsRecovered) {
  user.OnNextDialog([](QDialog& dialog) {
    // One step up makes the number 1, seen later as frozenCount 1. The last action of the second
    // dialog's list takes F_SUM out of the grid.
    QTest::keyClick(&Child<QSpinBox>(dialog, "edtNum"), Qt::Key_Up);
    Click(dialog, "确定");
  });
  ChooseStyleItem(Qt::Key_H);
  user.OnNextDialog([](QDialog& dialog) {
    Child<QAbstractItemView>(dialog, "lstField").actions().back()->trigger();
    Click(dialog, "确定");
  });
  ChooseStyleItem(Qt::Key_S);
  ChooseStyleItem(Qt::Key_F);
  EXPECT_EQ(host.Rows("select count(distinct c_gridname) from tquerygridset"), "3");

  // A layout belongs to its user: auditor sees all three columns, admin the remaining two with one
  // frozen.
  host.Services.SignedOnUser.UserCode = "auditor";
  Open();
  EXPECT_EQ(Cells(), kStoredRows);
  host.Services.SignedOnUser.UserCode = "admin";
  Open();
  EXPECT_EQ(Cells(), "s1,低;s2,高");
  EXPECT_EQ(Grid().Setup().frozenCount, 1);
  Child<QAction>(*window, "nRecover").trigger();
  EXPECT_EQ(Cells(), kStoredRows);
  EXPECT_EQ(Grid().Setup().frozenCount, 0);
  EXPECT_EQ(Grid().Setup().footerRowCount, 1);
  EXPECT_EQ(Grid().FooterText(0), "记录数：2");
}

TEST_F(ReportWindow, RecoverGivesTheLayoutOfTheNextOpeningEachTime) {
  // Two layouts compete. The admin row hides C_RISK by its '0' and wins at opening. Recovering
  // removes it, so the 'system' row takes over and puts F_SUM first, with the other columns behind
  // it in their own order.
  host.Run(
      "insert into tquerygridset values ('system', '1007.dbgrdhReport', 'F_SUM', 0, '1', 50),"
      " ('admin', '1007.dbgrdhReport', 'C_RISK', 0, '0', 40)");
  Open();
  EXPECT_EQ(Cells(), "s1,10.5;s2,200");
  Child<QAction>(*window, "nRecover").trigger();
  const TGridSetup recovered = Grid().Setup();
  EXPECT_EQ(Cells(), "10.5,s1,低;200,s2,高");
  Child<QAction>(*window, "nRecover").trigger();
  EXPECT_EQ(Grid().Setup(), recovered);
  Open();
  EXPECT_EQ(Grid().Setup(), recovered);
}

TEST_F(ReportWindow, ADamagedLayoutLeavesTheReportsOwnColumnsWithOneWarning) {
  // A text in place of a number, a number above the 32-bit limit of 2147483647, a null, and five
  // fixed columns in a grid of three each discard the saved layout as a whole, with one warning.
  // The last case damages a shared row of the detail, which warns at opening too.
  for (const char* damage :
       {"insert into tquerygridset values ('admin', '1007.dbgrdhReport', 'F_SUM', 0, '1', 'abc')",
        "insert into tqueryotherset values ('admin', '1007.dbgrdhReport', 'FixCol', 'abc');"
        "insert into tquerygridset values ('admin', '1007.dbgrdhReport', 'F_SUM', 0, '1', 50)",
        "insert into tquerygridset values ('admin', '1007.dbgrdhReport', 'F_SUM', 0, '1', 9999999999)",
        "insert into tquerygridset values ('admin', '1007.dbgrdhReport', 'C_RISK', 0, '1', null)",
        "insert into tqueryotherset values ('admin', '1007.dbgrdhReport', 'FixCol', '5');"
        "insert into tquerygridset values ('admin', '1007.dbgrdhReport', 'F_SUM', 0, '1', 50)",
        "insert into tquerygridset values ('Default', '1008.dbgrdhDetail', 'C_TRANSLOGID', 'x', '1', 9)"}) {
    SCOPED_TRACE(damage);
    host.Run("delete from tquerygridset; delete from tqueryotherset");
    host.Run(damage);
    Open();
    EXPECT_THAT(user.TakeMessages(), ElementsAre(StartsWith("警告: “")));
    EXPECT_EQ(Cells(), kStoredRows);
    Press("刷新");
    EXPECT_EQ(Cells(), kAllRows);
    DoubleClickRow(1);
    EXPECT_EQ(Cells(), "t2;t3");
    EXPECT_THAT(user.TakeMessages(), IsEmpty());
  }
  // Recovering a page deletes the user's damaged rows; the shared ones stay, and warn again.
  Child<QAction>(*window, "nRecover").trigger();
  EXPECT_THAT(user.TakeMessages(), ElementsAre(StartsWith("警告: “交易”")));
  // Now the damage is in admin's own row, so recovering deletes it. The next opening gives no
  // warning, which the destructor checks.
  host.Run(
      "delete from tquerygridset; insert into tquerygridset values ('admin', '1007.dbgrdhReport', 'F_SUM', "
      "0, '1', 'abc')");
  Open();
  EXPECT_THAT(user.TakeMessages(), ElementsAre(StartsWith("警告: “主体”")));
  Child<QAction>(*window, "nRecover").trigger();
  Open();
  EXPECT_EQ(Cells(), kStoredRows);
}

TEST_F(ReportWindow, AKeyCombinationRevealsTheSqlThatRefreshRuns) {
  auto& memo = Child<QPlainTextEdit>(*window, "mmoDesc");
  QTest::keyClick(&Tree(), Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return memo.isVisible() && Button("rztbtnEditReport").isVisible(); }));
  QTest::keyClick(&memo, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(&memo, " where f_sum = 9");
  Press("刷新");
  EXPECT_EQ(Cells(), "s3,低,9");
  QTest::keyClick(&Tree(), Qt::Key_F11, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(memo.isVisible());
}

TEST_F(ReportWindow, TypedSqlOnlyReadsAndIsLoggedAsTyped) {
  auto& memo = Child<QPlainTextEdit>(*window, "mmoDesc");
  QTest::keyClick(&Tree(), Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
  const auto type = [&](const std::string& sql) {
    memo.selectAll();
    memo.insertPlainText(QString::fromStdString(sql));
    Press("刷新");
  };
  // Covers what the statements below could change: a deleted trade, an altered sum, a sequence
  // number drawn, a dropped table.
  const auto state = [&] {
    return host.Rows("select count(*) from trades") + "|" + host.Rows("select sum(f_sum) from subjects") +
           "|" + host.Rows("select last_number from user_sequences") + "|" +
           host.Rows("select group_concat(name) from sqlite_schema");
  };
  const std::string before = state();
  // Some of these begin as a query and write after a semicolon, and nextval sits in a plain select
  // but moves the sequence. Each is refused with one message, and refused text does not reach the
  // log.
  for (const char* writing : {
           "delete from torvoplog",
           "update subjects set f_sum = 0",
           "drop table trades",
           "select * from subjects; commit; delete from torvoplog",
           "select * from subjects; delete from trades",
           "select seq_torvoplog.nextval as n from subjects",
           "select * from subjects; pragma optimize",
           "pragma locking_mode = exclusive",
       }) {
    type(writing);
    EXPECT_THAT(user.TakeMessages(), ElementsAre(testing::HasSubstr(std::string(kNotAQuery)))) << writing;
  }
  EXPECT_EQ(state(), before);
  EXPECT_EQ(Log(), "");

  type("select * from subjects where f_sum = 9 -- ; not two");
  EXPECT_EQ(Cells(), "s3,低,9");
  // A long comment before the query is no part of what the log names.
  type("/*" + std::string(4000, '*') + "*/\n  select * from subjects where f_sum = 200;");
  EXPECT_EQ(Cells(), "s2,高,200");
  RefineWithFreeSql("f_sum < 10");
  // The leading comment is left out but the closing semicolon is logged, so ;; is that one and the
  // separator between rows. The dialog's query is logged by its condition, not as SQL.
  EXPECT_EQ(Log(),
            "通用报表查询,SQL: select * from subjects where f_sum = 9 -- ; not two;"
            "通用报表查询,SQL: select * from subjects where f_sum = 200;;"
            "通用报表查询;通用报表查询,查询条件: [自定义SQL条件]f_sum < 10");
}

TEST_F(ReportWindow, HidesTheTemplateExportOfAMenuTypeWithoutTemplatesAndFindsNoReportsOfAnUnknownOne) {
  Open("04");
  EXPECT_FALSE(Button("btnOutputRpt").isVisible());
  EXPECT_TRUE(Button("BtnOutputData").isVisible());
  // Pasted into a statement, this text would make the test for the menu type true for every row.
  // Taken as a plain value it matches no type.
  Open("' or ''='");
  for (const char* name : {"BtnReflash", "BtnFind", "btnOutputRpt", "BtnOutputData", "btnStyle"})
    EXPECT_FALSE(Button(name).isEnabled()) << name << " in a window without reports";
  EXPECT_THAT(user.TakeMessages(), ElementsAre("错误: 错误：报表菜单不存在"));
}

TEST_F(ReportWindow, OwnsItsQueriesByNameAndClosesThemWithItself) {
  const auto& dataModule = dynamic_cast<TComponent&>(*window);
  EXPECT_EQ(dataModule.FindComponent("vantrel"), Grid().DataSet());
  for (const char* name : {"dsReport", "qryDetail", "dsDetail", "qryDetailDetail", "dsDetailDetail"})
    EXPECT_TRUE(dataModule.FindComponent(name)) << name;
  window->close();
  // Closing ends the queries while the window object still lives, so its grid can be asked
  // afterwards.
  EXPECT_FALSE(Grid().DataSet()->Active());
}

TEST_F(ReportWindow, MakesWorkbooksThatCopyAndMeasureWithTheDesktop) {
  auto* adapter =
      dynamic_cast<TExcelAdapter*>(dynamic_cast<TComponent&>(*window).FindComponent("xlsdptrReport"));
  ASSERT_TRUE(adapter);
  const std::unique_ptr<TExcelFile> book = adapter->CreateExcelFile();
  book->Connect();
  book->NewFile(1);
  book->SetCellValue(1, 1, "a text much wider than a column");
  book->CopyToClipboard();
  book->PasteFromClipboard(2, 1);
  EXPECT_EQ(book->GetCellValue(2, 1), book->GetCellValue(1, 1));
  // Fitting has to measure the drawn text. The text in A1 is longer than a default column, so the
  // fitted column must come out wider.
  book->AutofitCols(1, 1, false, 1);
  EXPECT_GT(book->GetColumnWidth(1), book->GetDefaultColWidth());
}

}  // namespace
}  // namespace vantrel::test
