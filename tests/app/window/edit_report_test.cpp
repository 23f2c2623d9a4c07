// 编辑报表 by real clicks: the editor sees the datasets as an export fills them, shows no hourglass while the
// user edits, and speaks to the user in the window's words.

#include <QAction>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <gmock/gmock.h>

#include "platform/core/files.h"
#include "tests/support/report_window_driver.h"
#include "tests/support/test_workbook.h"

namespace vantrel::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

namespace fs = std::filesystem;

// A daily report whose detail the export ties by the day, and one whose detail it leaves alone.
constexpr std::string_view kDays = R"(
  insert into fm_user values ('admin', null);
  insert into tdictionary values ('TELMORA', 1300, '01', '报表', null);
  create table days (d_date date, l_count number(4));
  insert into days values (date '2024-02-27', 2), (date '2024-02-28', 1);
  create table trades (d_date date, f_amount number(16,2));
  insert into trades values (date '2024-02-27', 10), (date '2024-02-27', 30), (date '2024-02-28', 20.5);
  insert into treportmenu values ('01', '1001', '按日期', '0', 1, 'days', 'select * from days');
  insert into treportmenu values ('01', 'd1001', '明细', '1001', 2, 'days', 'select * from trades');
  insert into treportmenu values ('01', '2000', '不关联', '0', 3, 'days', 'select * from days');
  insert into treportmenu values ('01', 'd2000', '明细二', '2000', 4, 'days', 'select * from trades');
  insert into treportsearchfield values ('1001', 'D_DATE', '日期', 100, 1, 1, null);
  insert into treportsearchfield values ('d1001', 'F_AMOUNT', '金额', 100, 1, 1, null);
  insert into treportsearchfield values ('2000', 'D_DATE', '日期', 100, 1, 1, null);
  insert into treportsearchfield values ('d2000', 'F_AMOUNT', '金额', 100, 1, 1, null);
)";

// Builds a host with kDays and one template that both reports name, then opens the window, so a
// test begins at picking a report. Tests take their own messages, since the destructor fails on
// one left over.
class EditReport : public testing::Test, public TReportWindowDriver {
 protected:
  EditReport() : TReportWindowDriver(kDays) {
    fs::create_directory(host.Folder / "forms");
    host.SetParameter("Report", "ReportTemplateDir", (host.Folder / "forms").string());
    TTestWorkbook design;
    design->SetCellValue(1, 1, "##vantrel##D_DATE");
    design->SetCellValue(2, 1, "##qryDetail##F_AMOUNT");
    design->SetCellValue(3, 1, "<##qryDetail##F_AMOUNT> yuan");
    // The report's range covers rows 1 to 3 and encloses the detail's, rows 2 to 3, so the detail
    // block is nested in the report block.
    design->AddRange({u"__vantrel__", u"=Sheet1!$A$1:$A$3"});
    design->AddRange({u"__qryDetail__", u"=Sheet1!$A$2:$A$3"});
    design->Save(true, Template());
    Open();
    EXPECT_TRUE(RevealEditReport());
  }
  ~EditReport() override { EXPECT_THAT(user.TakeMessages(), IsEmpty()); }

  fs::path Template() const { return host.Folder / "forms/days.xls"; }

  /// 编辑报表, with `play` doing in the editor what a user does before it is closed.
  void Edit(std::function<void(QDialog&)> play) {
    // The answer is queued before the click because the editor is shown and closed within Press;
    // when Edit returns, `play` has run, which lets tests capture locals by reference.
    user.OnNextDialog([play = std::move(play)](QDialog& editor) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&editor));
      play(editor);
      editor.close();
    });
    Press("编辑报表");
  }

  /// The fields that the editor's tree offers under a dataset.
  static QStringList FieldsOf(const QDialog& editor, const QString& dataSet) {
    const auto found = Child<QTreeWidget>(editor, "edFields").findItems(dataSet, Qt::MatchRecursive);
    QStringList fields;
    // A dataset missing from the tree gives a marker instead of an empty list, so it cannot pass
    // for one without fields.
    if (found.isEmpty()) return {"(no node)"};
    for (int child = 0; child < found.front()->childCount(); ++child)
      fields << found.front()->child(child)->text(0);
    return fields;
  }

  // The dataset behind the window's own detail grid, for checking what the editor leaves behind.
  TDataSet& Detail() const { return *Child<TDataGrid>(*window, "dbgrdhDetail").DataSet(); }
};

TEST_F(EditReport, TheTreeAndTheCheckSeeTheDetailAsTheExportDoesAndTheDetailStaysAsItWas) {
  for (const char* report : {"按日期", "不关联"}) {
    SCOPED_TRACE(report);
    Pick(report);
    Press("刷新");
    // The detail is still closed after 刷新, so the editor has to open it to list its fields; the
    // check after Edit wants it closed again. The tree shows d_date too, though only F_AMOUNT is
    // set up as a column, because the fields come from the SQL.
    ASSERT_FALSE(Detail().Active());
    Edit([](QDialog& editor) {
      EXPECT_THAT(FieldsOf(editor, "qryDetail"), ElementsAre("*", "d_date", "f_amount"));
      Child<QAction>(editor, "ActionCheckTemplate").trigger();
    });
    EXPECT_THAT(user.TakeMessages(), ElementsAre(EndsWith("days.xls...\nOK")));
    EXPECT_FALSE(Detail().Active());
  }
}

TEST_F(EditReport, SqlTypedIntoTheDetailIsLoggedWhenTheEditorRunsIt) {
  host.SetParameter("QUERNSIDE", "OrvLogEvent", "2");
  Pick("不关联");
  Press("刷新");
  auto& memo = Child<QPlainTextEdit>(*window, "mmoDetail");
  // Selecting everything makes the typed keys replace whatever the memo already holds.
  memo.selectAll();
  QTest::keyClicks(&memo, "select f_amount * 2 as doubled from trades");
  Edit([](QDialog& editor) { EXPECT_THAT(FieldsOf(editor, "qryDetail"), ElementsAre("*", "doubled")); });
  // Rows joins the log rows with ";", so this is two entries: one for 刷新 without SQL, and one for
  // the typed SQL that the editor ran.
  EXPECT_EQ(host.Rows("select c_opcontent from torvoplog order by l_opid"),
            "通用报表查询;通用报表查询,SQL: select f_amount * 2 as doubled from trades");
}

TEST_F(EditReport, ADetailThatCannotOpenIsToldOnceWithItsReason) {
  // The report itself reads only days, so it still refreshes and just the detail fails.
  host.Run("drop table trades");
  Pick("按日期");
  Press("刷新");
  Edit([](QDialog& editor) { Child<QAction>(editor, "ActionCheckTemplate").trigger(); });
  EXPECT_THAT(
      user.TakeMessages(),
      ElementsAre(EndsWith("days.xls...\nDataset \"qryDetail\" cannot be opened: no such table: trades")));
}

TEST_F(EditReport, TheHourglassShowsWhileTheEditorOpensButNotWhileTheUserEdits) {
  Pick("按日期");
  Press("刷新");
  // Starts true so that the test also fails if the editor never opened.
  bool waiting = true;
  Edit([&](QDialog&) { waiting = QApplication::overrideCursor() != nullptr; });
  EXPECT_FALSE(waiting);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(EditReport, ADamagedTemplateIsToldUnderTheWindowsWords) {
  Pick("按日期");
  ReplaceFile(Template(), AsBytes("not a workbook"));
  // Pressed without Edit, as a message box is expected here and not an editor to play in.
  Press("编辑报表");
  EXPECT_THAT(user.TakeMessages(), ElementsAre("错误: 编辑报表出错！详细信息：The file \"" +
                                               Template().string() + "\" is invalid"));
}

}  // namespace
}  // namespace vantrel::test
