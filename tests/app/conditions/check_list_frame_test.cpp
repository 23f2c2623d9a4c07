/*
 * Clicks through a drop-down list of codes as a user would, and compares the choice, given as
 * codes, with the text that the frame shows.
 */
#include "app/conditions/check_list_frame.h"

#include <QScreen>

#include "platform/ui/check_list.h"
#include "tests/support/dialog_answers.h"

namespace vantrel::test {
namespace {

class CheckListFrame : public testing::Test {
 protected:
  CheckListFrame() {
    // The blank in the last code shows where codes get quoted.
    frame.SetItems({{"01", "甲"}, {"02", "乙"}, {"0 3", "丙"}});
    frame.show();
  }

  void DropDown() { QTest::mouseClick(&frame, Qt::LeftButton); }
  QTreeWidget& List() { return Child<QTreeWidget>(frame, "lstBox"); }

  /// Each gives the choice that results.
  std::string Tick(int entry) {
    // Entry 0 is 全部, so the codes start at entry 1.
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {},
                      List().visualItemRect(List().topLevelItem(entry)).center());
    return frame.Text();
  }
  std::string Press(const char* button) {
    Click(*List().window(), button);
    return frame.Text();
  }

  TCheckListBoxFrame frame;
};

TEST_F(CheckListFrame, AllAndSingleTicksExcludeEachOther) {
  DropDown();
  EXPECT_EQ(Tick(2), "02");
  // In the order of the list, not of the ticks.
  EXPECT_EQ(Tick(1), "01,02");
  EXPECT_EQ(Tick(0), "全部");
  EXPECT_EQ(frame.GetNames(), "全部");
  EXPECT_EQ(Tick(2), "02");
  EXPECT_EQ(Tick(2), "");
}

TEST_F(CheckListFrame, ButtonsSelectInvertAndClear) {
  DropDown();
  Tick(0);
  EXPECT_EQ(Press("反选"), "");
  Tick(1);
  EXPECT_EQ(Press("反选"), "02,0 3");
  // Only the shown text quotes the code with a blank; Text() does not.
  EXPECT_EQ(frame.currentText(), "02,\"0 3\"");
  Tick(0);
  EXPECT_EQ(Press("全选"), frame.GetAllCodes());
  EXPECT_EQ(Press("清除"), "");
}

TEST_F(CheckListFrame, ShowsAChoiceThatWasSet) {
  frame.SetText("02,01,");
  frame.SetShowName(true);
  EXPECT_EQ(frame.currentText(), "乙,甲");
  DropDown();
  // A choice that was set keeps its order until a tick puts it in list order.
  EXPECT_EQ(Tick(3), "01,02,0 3");
}

TEST_F(CheckListFrame, ShowsEightEntriesAndOpensAboveAtTheBottomOfTheScreen) {
  frame.SetItems(TCodeItems(20, {"01", "甲"}));
  frame.move(0, frame.screen()->availableGeometry().bottom() - frame.height());
  DropDown();
  EXPECT_EQ(List().viewport()->height(), 8 * List().sizeHintForRow(0));
  // QRect's bottom() is top + height - 1, so adding 1 gives the edge that must touch the frame's
  // top.
  EXPECT_EQ(List().window()->geometry().bottom() + 1, frame.mapToGlobal(QPoint()).y());
}

}  // namespace
}  // namespace vantrel::test
