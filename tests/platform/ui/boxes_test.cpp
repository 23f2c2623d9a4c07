#include <QProgressBar>
#include <gmock/gmock.h>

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
  ShowError("<b>丙</b>");
  EXPECT_THAT(user.TakeMessages(), testing::ElementsAre("提示: 甲", "警告: 乙", "错误: <b>丙</b>"));
}

TEST(MessageBoxes, EnterGivesTheDefaultAnswerAndAClickItsOwn) {
  TDialogAnswers user;
  EXPECT_TRUE(AskYesNo(TDefaultButton::Yes, "?"));
  EXPECT_FALSE(AskYesNo(TDefaultButton::No, "?"));
  user.AnswerNextBox("是");
  EXPECT_TRUE(AskYesNo(TDefaultButton::No, "?"));
}

TEST(WaitCursor, OutlastsInnerScopesAndMessageBoxes) {
  {
    const TWaitCursor outer;
    { const TWaitCursor inner; }
    const TDialogAnswers user;
    ShowInfo("甲");
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ProgressWindow, MovesAndTakesACancelWhileTheWorkGoesOn) {
  TProgressWindow progress("正在导出", "导出进度", 200);
  QTimer::singleShot(0, &progress, [&] { Click(progress, "取消"); });
  while (!progress.Cancelled()) progress.SetPosition(50);
  EXPECT_EQ(progress.findChild<QProgressBar*>()->text(), "25%");
  EXPECT_TRUE(progress.isVisible());
}

TEST(Look, StandardButtonsAreChinese) {
  UseChineseLabels();
  const QMessageBox box(QMessageBox::NoIcon, {}, {}, QMessageBox::Cancel);
  EXPECT_TRUE(box.button(QMessageBox::Cancel)->text().startsWith("取消"));
}

}  // namespace
}  // namespace vantrel::test
