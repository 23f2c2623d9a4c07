/*
 * Checks the message boxes, the wait cursor, the progress window and the Chinese labels by running
 * them as real Qt widgets. TDialogAnswers plays the user: it answers the boxes that open while it
 * lives and keeps their captions and texts for the test to take. Click presses a button by its
 * label.
 */
#include <sys/time.h>

#include <QFileDialog>
#include <QProgressBar>
#include <QTreeView>
#include <gmock/gmock.h>

#include "platform/core/files.h"
#include "platform/ui/look.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/progress_window.h"
#include "platform/ui/wait_cursor.h"
#include "tests/support/dialog_answers.h"

namespace vantrel::test {
namespace {

TEST(MessageBoxes, ShowTheirCaptionAndText) {
  TDialogAnswers user;
  ShowInfo("甲");
  ShowWarning("乙");
  // The tags must come through as plain text.
  ShowError("<b>丙</b>");
  EXPECT_THAT(user.TakeMessages(), testing::ElementsAre("提示: 甲", "警告: 乙", "错误: <b>丙</b>"));
}

TEST(MessageBoxes, EnterGivesTheDefaultAnswerAndAClickItsOwn) {
  TDialogAnswers user;
  EXPECT_TRUE(AskYesNo(TDefaultButton::Yes, "?"));
  EXPECT_FALSE(AskYesNo(TDefaultButton::No, "?"));
  // The default is No here, so only the click can give true.
  user.AnswerNextBox("是");
  EXPECT_TRUE(AskYesNo(TDefaultButton::No, "?"));
}

TEST(WaitCursor, OutlastsInnerScopesAndMessageBoxes) {
  {
    const TWaitCursor outer;
    { const TWaitCursor inner; }
    const TDialogAnswers user;
    ShowInfo("甲");
    // Neither the end of the inner scope nor the box may take the outer cursor away.
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ProgressWindow, MovesAndTakesACancelWhileTheWorkGoesOn) {
  TProgressWindow progress("正在导出", "导出进度", 200);
  // The click waits in the event queue, and the loop below calls nothing but SetPosition. That
  // call must therefore handle events even when the position stays the same, or the loop would
  // never end.
  QTimer::singleShot(0, &progress, [&] { Click(progress, "取消"); });
  while (!progress.Cancelled()) progress.SetPosition(50);
  EXPECT_EQ(progress.findChild<QProgressBar*>()->text(), "25%");
  // Cancelling only sets the flag; the window stays until the work stops.
  EXPECT_TRUE(progress.isVisible());
}

TEST(Look, StandardButtonsAreChinese) {
  UseChineseLabels();
  const QMessageBox box(QMessageBox::NoIcon, {}, {}, QMessageBox::Cancel);
  EXPECT_TRUE(box.button(QMessageBox::Cancel)->text().startsWith("取消"));
}

// Qt's own translations, and the words and dates that they leave in English.
TEST(Look, FileDialogsSpeakChinese) {
  UseChineseLabels();
  const TTempDirectory folder;
  std::filesystem::create_directory(folder / "报表");
  ReplaceFile(folder / "a.xls", AsBytes("x"));
  // Local time, so the dialog shows 09:30 in whatever time zone the test runs.
  const QDateTime modified(QDate(2024, 2, 29), QTime(9, 30));
  for (const char* name : {"报表", "a.xls"}) {
    const timeval times[2] = {{modified.toSecsSinceEpoch(), 0}, {modified.toSecsSinceEpoch(), 0}};
    ASSERT_EQ(utimes((folder / name).c_str(), times), 0);
  }
  QFileDialog dialog(nullptr, "另存为", QString::fromStdString(folder.Path().string()));
  // Only Qt's own dialog has child widgets that can be searched below.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.show();
  const auto& view = *dialog.findChild<QTreeView*>("treeView");
  // The file model fills in the background, so the rows are not there at once.
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.model()->rowCount(view.rootIndex()) == 2; }));
  QStringList buttons;
  for (const auto* button : dialog.findChildren<QAbstractButton*>()) buttons += button->text();
  EXPECT_TRUE(buttons.contains("保存(&S)") && buttons.contains("取消")) << buttons.join(',').toStdString();
  QStringList cells;
  for (int row = 0; row < 2; ++row) {
    // Name, type and date; column 1 is the size.
    for (const int column : {0, 2, 3})
      cells += view.model()->index(row, column, view.rootIndex()).data().toString();
  }
  EXPECT_EQ(cells.join('|').toStdString(),
            "报表|文件夹|2024/02/29 09:30|a.xls|Excel 电子表格|2024/02/29 09:30");
}

}  // namespace
}  // namespace vantrel::test
