/*
 * Drives the field-selection and grid-style dialogs through their real widgets and then checks the
 * grid's setup. The fixture fills one grid with five columns, the first of them frozen and the
 * third tagged hidden. A handler is queued before the dialog function is called, acts on the
 * dialog while it is open, and presses a button that ends it. The grid carries over from one call
 * to the next, so the order of the expectations within a test matters.
 */
#include "app/layout/layout_dialogs.h"

#include <QSpinBox>
#include <QTreeWidget>
#include <gmock/gmock.h>

#include "app/session/column_tags.h"
#include "platform/ui/data_grid.h"
#include "tests/support/dialog_answers.h"

namespace vantrel::test {
namespace {

using testing::ElementsAre;

class LayoutDialogs : public testing::Test {
 protected:
  LayoutDialogs() {
    grid.SetSetup({.columns = {{"a", "甲"},
                               {"b", "乙"},
                               {"c", "丙", 10, false, ColumnTagHidden},
                               {"d", "丁", 10, false},
                               {"e", "戊"}},
                   .frozenCount = 1});
  }

  /// Presses a key in the list, and then a button; gives the columns that are then visible.
  std::vector<size_t> SelectFields(QKeyCombination key, const char* button) {
    user.OnNextDialog([=](QDialog& dialog) {
      ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
      auto& list = Child<QTreeWidget>(dialog, "lstField");
      // Five columns less the frozen "a" and the tagged "c" leave "b", "d" and "e" to choose from.
      EXPECT_EQ(list.topLevelItemCount(), 3);
      QTest::keyClick(&list, key.key(), key.keyboardModifiers());
      Click(dialog, button);
    });
    ShowFieldSelect(grid);
    return grid.Setup().VisibleColumns();
  }

  TDataGrid grid;
  TDialogAnswers user;
};

TEST_F(LayoutDialogs, FieldSelectionLeavesFrozenAndHiddenColumnsAlone) {
  // Cancelling drops the inverted ticks, so the next inversion starts again from columns 1 and 4
  // and leaves 3.
  EXPECT_THAT(SelectFields(Qt::CTRL | Qt::Key_I, "取消"), ElementsAre(0, 1, 4));
  EXPECT_THAT(SelectFields(Qt::CTRL | Qt::Key_I, "确定"), ElementsAre(0, 3));
  EXPECT_THAT(SelectFields(Qt::CTRL | Qt::Key_A, "确定"), ElementsAre(0, 1, 3, 4));
  EXPECT_THAT(SelectFields(Qt::Key_Space, "确定"), ElementsAre(0, 3, 4));
  EXPECT_THAT(SelectFields(Qt::CTRL | Qt::Key_C, "确定"), ElementsAre(0, 1));  // never none
}

TEST_F(LayoutDialogs, StyleLeavesOneColumnToScroll) {
  user.OnNextDialog([](QDialog& dialog) {
    auto& frozen = Child<QSpinBox>(dialog, "edtNum");
    frozen.selectAll();
    QTest::keyClicks(&frozen, "3x");
    // Three columns are visible, so at most two may be frozen: neither "3" nor "x" changes the
    // value.
    EXPECT_EQ(frozen.value(), 1);
    QTest::keyClicks(&frozen, "2");
    Click(dialog, "显示汇总信息");
    Click(dialog, "启用行选功能");
    Click(dialog, "确定");
  });
  EXPECT_TRUE(ShowGridStyle(grid));
  EXPECT_EQ(grid.Setup(), (TGridSetup{grid.Setup().columns, 2, 1, true}));
}

}  // namespace
}  // namespace vantrel::test
