/*
 * Drives the condition dialog with clicks and keys over a small test table, and checks the SQL,
 * the description for the log, the stored list and the messages. Most tests go through Confirm,
 * which queues the actions, opens the dialog and presses OK. The fixture keeps `list` and `macros`
 * between calls, so a second Confirm opens on what the first one left; a test that wants a fresh
 * dialog has to clear or replace the list.
 */
#include "app/conditions/condition_dialog.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "app/conditions/condition_list.h"
#include "app/session/column_tags.h"
#include "platform/ui/data_grid.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/failure.h"
#include "tests/support/test_session.h"

namespace vantrel::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// c_kind has three codes written out. The codes of C_BROKEN come from a table that does not exist,
// so that loading them fails.
constexpr char kScript[] = R"(
  create table trade (c_name varchar2(20), f_amount number(16,2), d_date date, c_kind varchar2(2), c_broken varchar2(2));
  insert into tqueryfieldvalue values ('c_kind', '3', '01:申购;02:赎回;03:转换');
  insert into tqueryfieldvalue values ('C_BROKEN', '2', 'select a, b from nowhere');)";

QList<QWidget*> Rows(const QDialog& dialog) { return dialog.findChildren<QWidget*>("gfc"); }

void Choose(const QWidget& row, const char* chooser, const QString& caption) {
  auto& box = Child<QComboBox>(row, chooser);
  // A failed ASSERT leaves only this function; the test itself goes on.
  ASSERT_TRUE(box.isVisible() && box.findText(caption) >= 0) << caption.toStdString();
  // Keys, as from a user: for a caption at index 3, Home goes to 0 and three Downs follow.
  QTest::keyClick(&box, Qt::Key_Home);
  for (int step = box.findText(caption); step > 0; --step) QTest::keyClick(&box, Qt::Key_Down);
}

void Type(const QWidget& row, const QString& text, const char* editor = "edt1") {
  auto& edit = Child<QLineEdit>(row, editor);
  QTest::mouseClick(&edit, Qt::LeftButton);
  // Selects what the editor holds, so that the typed text replaces it.
  QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&edit, text);
}

// The new row is the last one found. The reference holds only as long as the row does.
QWidget& AddRow(QDialog& dialog, const QString& field, const QString& op) {
  Click(dialog, "增加条件");
  QWidget& row = *Rows(dialog).back();
  Choose(row, "cbbFields", field);
  Choose(row, "cbbOperator", op);
  return row;
}

class ConditionDialog : public testing::Test {
 protected:
  ConditionDialog() {
    query.Open("select * from trade");
    grid.SetDataSet(&query);
    // NOT_THERE is no column of the table. Its tag keeps it out of the conditions; without the tag
    // the dialog fails to open, as a later test shows.
    grid.SetSetup({{{"C_NAME", "客户"},
                    {"F_AMOUNT", "金额"},
                    {"D_DATE", "日期"},
                    {"C_KIND", "业务"},
                    {"C_BROKEN", "坏"},
                    {.fieldName = "NOT_THERE", .tag = ColumnTagNoCondition}}});
  }

  /// Runs the action and presses OK; gives the SQL, or "(cancelled)" when OK was refused.
  std::string Confirm(const TDialogAnswers::TAction& action = [](QDialog&) {}) {
    // Queued before the dialog is shown, because the call below comes back only with the dialog's
    // result.
    user.OnNextDialog([&](QDialog& dialog) {
      action(dialog);
      Click(dialog, "确定");
    });
    const auto result = ShowConditionDialog(grid, list, macros);
    desc = result ? result->desc : "";
    // Not an empty string, since empty SQL is a valid result when only macros have values.
    return result ? result->sql : "(cancelled)";
  }

  void Store(std::vector<TStoredCondition> rows) { list = SaveConditionList({.rows = std::move(rows)}); }

  // The query uses the session's connection and the grid uses the query. Members are destroyed in
  // reverse order, so each goes before what it depends on.
  TTestSession host{kScript};
  TQuery query{&host.Connection()};
  TDataGrid grid;
  TDialogAnswers user;
  std::string list;
  std::string desc;
  std::vector<TMacroField> macros;
};

TEST_F(ConditionDialog, BuildsRowsOfEachKindAndFindsThemAgain) {
  const std::string sql = Confirm([](QDialog& dialog) {
    // The editor drops the x, which leaves 10.5.
    Type(AddRow(dialog, "金额", "大于"), "1x0.5");
    // The connector belongs to the row before it: OR follows the amount, the other rows keep AND,
    // and the last row's connector is cut off.
    Choose(*Rows(dialog).back(), "cbbConnMethod", "或者");
    const QWidget& dates = AddRow(dialog, "日期", "两者之间");
    EXPECT_EQ(Child<QComboBox>(dates, "cbbOperator").count(), 9);
    Type(dates, "2024-01-02", "dtp1");
    Type(dates, "20240304", "dtp2");
    Choose(AddRow(dialog, "业务", "不等于"), "cbbSelect1", "02:赎回");
    Type(AddRow(dialog, "客户", "左匹配"), "Li");
  });
  EXPECT_EQ(
      sql,
      "F_AMOUNT >10.5 OR\r\n"
      " D_DATE BETWEEN to_date('2024-01-02', 'yyyy-mm-dd') AND to_date('2024-03-04', 'yyyy-mm-dd') AND\r\n"
      " C_KIND <> '02' AND\r\n C_NAME LIKE 'Li%' ");
  EXPECT_THAT(desc, HasSubstr("[业务] 不等于[赎回] 并且\r\n"));
  EXPECT_EQ(Confirm(), sql);
}

TEST_F(ConditionDialog, AllStandsForEveryCode) {
  // The SQL and the stored list get the three codes, while the description keeps the word 全部.
  Store({{"c_kind", "in", "全部"}});
  EXPECT_EQ(Confirm(), "C_KIND IN('01','02','03') ");
  EXPECT_EQ(desc, "[业务] 在 [ 全部]之中 ");
  EXPECT_THAT(list, HasSubstr("Value1=01,02,03\r\n"));
}

TEST_F(ConditionDialog, RefusesEmptyRowsAndQuotesAndLeavesTheListAlone) {
  // A row without a value, a field that the grid does not have, and a value with a quote. The
  // second has no caption, so its message names no field.
  for (const TStoredCondition& row :
       {TStoredCondition{"C_NAME"}, {"GONE", "=", "1"}, {"C_NAME", "=", "O'Neil"}}) {
    Store({row});
    const std::string before = list;
    EXPECT_EQ(Confirm(), "(cancelled)");
    EXPECT_EQ(list, before);
  }
  EXPECT_THAT(user.TakeMessages(), ElementsAre("警告: [客户] 查询条件不能为空！", "警告: 查询条件不能为空！",
                                               "警告: [客户] 查询条件存在非法字符！"));
}

TEST_F(ConditionDialog, TakesBackItsOwnConditionWithBlanksAtAnEnd) {
  for (const QString typed : {" abc", "abc ", "   "}) {
    const std::string sql = Confirm([&](QDialog& dialog) { Type(AddRow(dialog, "客户", "等于"), typed); });
    EXPECT_EQ(sql, "C_NAME = '" + typed.toStdString() + "' ");
    EXPECT_EQ(Confirm(), sql);
    // Otherwise the next round would open with this row and add a second one.
    list.clear();
  }
}

TEST_F(ConditionDialog, DeleteMovesTheSelectionAndSparesMacros) {
  macros = {{"F_LIMIT", "限额", "2"}};
  Store({{"C_NAME", "=", "a"}, {"C_NAME", "=", "b"}, {"C_NAME", "=", "c"}, {"C_NAME", "=", "d"}});
  // The macro's row comes first, so Rows(dialog)[3] is the condition with c. Deleting on the
  // macro's row removes nothing; the three deletes that start at c take b, c and d, because the
  // selection moves to a remaining row each time.
  EXPECT_EQ(Confirm([](QDialog& dialog) {
              Type(*Rows(dialog).front(), "5");
              QTest::mouseClick(Rows(dialog).front(), Qt::LeftButton, {}, {2, 2});
              Click(dialog, "删除条件");
              QTest::mouseClick(Rows(dialog)[3], Qt::LeftButton, {}, {2, 2});
              for (int click = 0; click < 3; ++click) Click(dialog, "删除条件");
            }),
            "C_NAME = 'a' ");
  // A macro's SQL goes back into the macro and stays out of the dialog's result.
  EXPECT_EQ(macros.front().sql, " F_LIMIT =5 ");

  // Clearing leaves the macro's row, which is therefore still the front one.
  EXPECT_EQ(Confirm([](QDialog& dialog) {
              Click(dialog, "清空条件");
              Type(*Rows(dialog).front(), "7");
            }),
            "");
  EXPECT_EQ(desc, "[限额] 等于[7] ");
  EXPECT_EQ(list, "[Main]\r\nAdvanced=0\r\n");
}

TEST_F(ConditionDialog, FreeSqlIsKeptAsTypedAndOutlastsAMacroValue) {
  const std::string sql = Confirm([](QDialog& dialog) {
    Click(dialog, "高级");
    // The text ends in the letters OR, as a row's connector would, and must not lose them. Its
    // line break comes back as \r\n.
    Child<QPlainTextEdit>(dialog, "mmoSQL").setPlainText("a = 'x' or\nb = C_VENDOR");
  });
  EXPECT_EQ(sql, "a = 'x' or\r\nb = C_VENDOR");
  EXPECT_EQ(desc, "[自定义SQL条件]" + sql);  // the log tells what was read

  macros = {{"C_ORG", "机构", "1"}, {"C_CODE", "代码", "1"}};
  // The macros' rows are reached through 基本. Going back to 高级 must bring the typed SQL again, not
  // one built from the rows.
  EXPECT_EQ(Confirm([](QDialog& dialog) {
              Click(dialog, "基本");
              Type(*Rows(dialog)[0], "ann");
              Type(*Rows(dialog)[1], "a1");
              Click(dialog, "高级");
            }),
            sql);
  // The macros' values run with the free SQL, so the log names them too.
  EXPECT_EQ(desc, "[机构] 等于[ann] 并且\r\n[代码] 等于[a1] \r\n[自定义SQL条件]" + sql);
}

// What runs, what is logged and what is stored all follow the mode in which OK was pressed.
TEST_F(ConditionDialog, TheModeAtOkDecidesSqlDescriptionAndList) {
  Store({{"C_NAME", "=", "张三"}});
  // Leaves the dialog in the basic mode, with free SQL typed but not in force.
  const auto typeFreeSql = [](QDialog& dialog) {
    Click(dialog, "高级");
    Child<QPlainTextEdit>(dialog, "mmoSQL").setPlainText("f_amount > 1000000");
    Click(dialog, "基本");
  };
  EXPECT_EQ(Confirm([&](QDialog& dialog) {
              typeFreeSql(dialog);
              // In the basic mode the box shows the SQL of the rows, still with the leading blank
              // and the last connector that the result drops.
              EXPECT_EQ(Child<QPlainTextEdit>(dialog, "mmoSQL").toPlainText().toStdString(),
                        " C_NAME = '张三' AND");
            }),
            "C_NAME = '张三' ");
  EXPECT_EQ(desc, "[客户] 等于[张三] ");
  EXPECT_THAT(list, HasSubstr("Advanced=0\r\n[gfc"));
  EXPECT_THAT(list, HasSubstr("FieldName=C_NAME\r\n"));

  EXPECT_EQ(Confirm([&](QDialog& dialog) {
              typeFreeSql(dialog);
              Click(dialog, "高级");
            }),
            "f_amount > 1000000");
  EXPECT_EQ(desc, "[自定义SQL条件]f_amount > 1000000");
  EXPECT_THAT(list, HasSubstr("Advanced=1\r\n[SQL]\r\nSQLLines=1\r\nSQL0=f_amount > 1000000\r\n"));
}

TEST_F(ConditionDialog, FailuresReachTheCallerWhileOpeningAndTheUserLater) {
  // The dialog is already open here, so the failure is a message to the user. The row stays
  // without a value, and OK refuses it.
  Confirm([](QDialog& dialog) { AddRow(dialog, "坏", "等于"); });
  EXPECT_THAT(user.TakeMessages(),
              ElementsAre(AllOf(StartsWith("错误: 加载信息出错！详细信息："), HasSubstr("nowhere")),
                          "警告: [坏] 查询条件不能为空！"));

  const auto open = [&] { ShowConditionDialog(grid, list); };
  // A stored row loads its codes while the dialog opens, and the failure is thrown to the caller
  // instead.
  Store({{"C_BROKEN", "=", "1"}});
  EXPECT_THAT(FailureOf(open), AllOf(StartsWith("加载信息出错！详细信息："), HasSubstr("nowhere")));
  grid.SetSetup({{{"NOT_THERE"}}});
  EXPECT_EQ(FailureOf(open), "加载信息出错！详细信息：Field 'NOT_THERE' not found");
}

TEST_F(ConditionDialog, TakesADateTypedWholeAndRefusesOneThatIsNone) {
  // Null means refused. 2024-02-30 has the right form but is no day of the calendar; single
  // digits, as in 2024-7-5, are filled up with zeros.
  const std::pair<QString, const char*> cases[] = {
      {"2024-09-30", "2024-09-30"}, {"20240715", "2024-07-15"}, {" 2024-7-5", "2024-07-05"},
      {"2024-13-45", nullptr},      {"2024-02-30", nullptr},    {"2024-09-3x", nullptr},
  };
  for (const auto& [typed, date] : cases) {
    list.clear();
    const std::string sql = Confirm([&](QDialog& dialog) {
      QWidget& row = AddRow(dialog, "日期", "等于");
      Type(row, typed, "dtp1");
      // The tool tip is the mark of a refused date and is empty for a good one.
      EXPECT_EQ(Child<QLineEdit>(row, "dtp1").toolTip().isEmpty(), date != nullptr) << typed.toStdString();
    });
    const std::string refusal =
        "警告: [日期] “" + typed.toStdString() + "”不是有效的日期，请按yyyy-MM-dd的格式输入";
    EXPECT_EQ(sql, date ? fmt::format("D_DATE =to_date('{}', 'yyyy-mm-dd') ", date) : "(cancelled)");
    EXPECT_EQ(user.TakeMessages(), date ? std::vector<std::string>{} : std::vector{refusal})
        << typed.toStdString();
  }
}

// A stored date that is none no longer keeps the dialog shut: the row shows it, marked, and OK names it.
TEST_F(ConditionDialog, OpensOnAStoredDateThatIsNone) {
  Store({{"D_DATE", "=", "2024-02-30"}, {"D_DATE", "BETWEEN", "2024-01-01", "2024-13-45"}});
  EXPECT_EQ(Confirm([](QDialog& dialog) {
              const auto& dates = Child<QLineEdit>(*Rows(dialog).back(), "dtp2");
              EXPECT_EQ(dates.text(), "2024-13-45");
              EXPECT_FALSE(dates.toolTip().isEmpty());
            }),
            "(cancelled)");
  // Both rows hold a bad date, but OK stops at the first and names only that one.
  EXPECT_THAT(user.TakeMessages(), ElementsAre(HasSubstr("“2024-02-30”不是有效的日期")));
  EXPECT_EQ(Confirm([](QDialog& dialog) {
              Type(*Rows(dialog).front(), "2024-02-29", "dtp1");
              // Picked from the calendar.
              Child<QLineEdit>(*Rows(dialog).back(), "dtp2").actions().front()->trigger();
              // The calendar starts at today because 2024-13-45 gives it no date to show. Its
              // signal is emitted directly in place of a click on a day.
              auto* calendar = qobject_cast<QCalendarWidget*>(QApplication::activePopupWidget());
              ASSERT_TRUE(calendar);
              EXPECT_EQ(calendar->selectedDate(), QDate::currentDate());
              emit calendar->clicked({2024, 12, 31});
              EXPECT_FALSE(calendar->isVisible());
            }),
            "D_DATE =to_date('2024-02-29', 'yyyy-mm-dd') AND\r\n"
            " D_DATE BETWEEN to_date('2024-01-01', 'yyyy-mm-dd') AND to_date('2024-12-31', 'yyyy-mm-dd') ");
}

// What is typed for a number runs as typed, or is refused by name: a comma or a minus is never dropped.
TEST_F(ConditionDialog, TakesANumberAsTypedOrRefusesItByName) {
  // An empty `second` means that the operator takes one value. A comma separates values only for
  // 在..之中: there 100,250.5 is two numbers, and after 等于 the same text is refused.
  struct TCase {
    const char* op;
    QString first, second;
    const char* sql;  // null: refused
  } const cases[] = {
      {"在..之中", "100,250.5", "", "F_AMOUNT IN(100,250.5) "},
      {"等于", "-5", "", "F_AMOUNT =-5 "},
      {"两者之间", "-1.5", "2", "F_AMOUNT BETWEEN -1.5 AND 2 "},
      {"小于", "1x0.5", "", "F_AMOUNT <10.5 "},
      {"等于", "100,250.5", "", nullptr},
      {"左匹配", "100,2", "", nullptr},
      {"大于", "1-2", "", nullptr},
      {"在..之中", "1,,2", "", nullptr},
      {"两者之间", "1", "-", nullptr},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.first.toStdString() + " " + row.op);
    list.clear();
    const std::string sql = Confirm([&](QDialog& dialog) {
      QWidget& added = AddRow(dialog, "金额", row.op);
      Type(added, row.first);
      if (!row.second.isEmpty()) Type(added, row.second, "edt2");
      const auto& refused = Child<QLineEdit>(added, row.second.isEmpty() ? "edt1" : "edt2");
      // Letters are dropped while typing, so 1x0.5 reads 10.5; commas and minus signs stay in the
      // editor, to be judged there.
      EXPECT_EQ(refused.text(), row.second.isEmpty() ? QString(row.first).remove('x') : row.second);
      EXPECT_EQ(refused.toolTip().isEmpty(), row.sql != nullptr);
      Click(dialog, "高级");
      const std::string shown = Child<QPlainTextEdit>(dialog, "mmoSQL").toPlainText().toStdString();
      // A refused row is left out of the SQL shown in the advanced mode.
      EXPECT_EQ(shown.find("F_AMOUNT") != shown.npos, row.sql != nullptr) << shown;
      Click(dialog, "基本");
    });
    EXPECT_EQ(sql, row.sql ? row.sql : "(cancelled)");
    const std::string named = "“" + (row.second.isEmpty() ? row.first : row.second).toStdString() + "”不是";
    if (row.sql)
      EXPECT_THAT(user.TakeMessages(), IsEmpty());
    else
      EXPECT_THAT(user.TakeMessages(), ElementsAre(StartsWith("警告: [金额] " + named)));
  }
  // A stored value is judged as a typed one.
  Store({{"F_AMOUNT", "=", "12,5"}});
  EXPECT_EQ(Confirm(), "(cancelled)");
  EXPECT_THAT(user.TakeMessages(), ElementsAre(HasSubstr("“12,5”不是一个有效的数字")));
}

}  // namespace
}  // namespace vantrel::test
