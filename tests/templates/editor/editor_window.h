// The mouse and the keyboard on the editor's window and its sheet view.
#pragma once

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "templates/editor/excel_edit.h"
#include "templates/editor/sheet/sheet_view.h"
#include "tests/support/dialog_answers.h"

namespace vantrel::test {

/// Where a cell of the view is, in its grid's viewport. Rows and columns count from 1.
inline QPoint CellPoint(const TSheetView& view, int row, int col) {
  view.Grid().scrollTo(view.Model().index(row - 1, col - 1));
  return view.Grid().visualRect(view.Model().index(row - 1, col - 1)).center();
}

inline void ClickCell(const TSheetView& view, int row, int col, Qt::KeyboardModifiers keys = {}) {
  QTest::mouseClick(view.Grid().viewport(), Qt::LeftButton, keys, CellPoint(view, row, col));
}

/// The widget with the focus. The offscreen platform gives the focus back to no window after a message box:
/// then the modal window is activated again.
inline QWidget* KeyTarget() {
  if (QWidget* focus = QApplication::focusWidget()) return focus;
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) throw std::runtime_error("No widget takes keys");
  modal->activateWindow();  // so that its shortcuts answer
  if (!QTest::qWaitForWindowActive(modal)) throw std::runtime_error("The window does not become active");
  return QApplication::focusWidget() ? QApplication::focusWidget() : modal;
}

/// Types as a user would, one key after another.
inline void Type(const QString& text) {
  for (const QChar ch : text) {
    if (ch.unicode() < 0x80) {
      QTest::keyClicks(KeyTarget(), ch);
    } else {  // what an input method delivers: a text without a key
      QTest::sendKeyEvent(QTest::Click, KeyTarget(), Qt::Key_unknown, ch, {});
    }
  }
}

/// Then lets what the key queued happen, such as the end of an edit.
inline void Press(Qt::Key key, Qt::KeyboardModifiers keys = {}) {
  QTest::keyClick(KeyTarget(), key, keys);
  QCoreApplication::processEvents();
}

/// Clicks the button of the action on whichever bar of the window shows it.
inline void ClickAction(const QWidget& window, const char* action) {
  auto& command = Child<QAction>(window, action);
  for (auto* bar : window.findChildren<QToolBar*>()) {
    if (auto* button = bar->widgetForAction(&command)) return QTest::mouseClick(button, Qt::LeftButton);
  }
  throw std::runtime_error(std::string("No button for ") + action);
}

}  // namespace vantrel::test
