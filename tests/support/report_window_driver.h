// The report window of the real library, worked as a user would.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <QMenu>
#include <QTabWidget>
#include <QTreeWidget>

#include "host/module.h"
#include "platform/ui/data_grid.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/test_host.h"
#include "tests/support/test_module.h"

namespace vantrel::test {

/// Works the report window of the real library with the mouse and the keyboard, as a user would.
class TReportWindowDriver {
 public:
  explicit TReportWindowDriver(std::string_view script) : host(script) {}

  /// Shows a new window in place of the one before.
  void Open(const std::string& menuType = "01") {
    window = module.CreateWindow(menuType);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  QTreeWidget& Tree() const { return Child<QTreeWidget>(*window, "tvReport"); }
  QTabWidget& Tabs() const { return Child<QTabWidget>(*window, "rzpgcntrlReport"); }
  QAbstractButton& Button(const char* name) const { return Child<QAbstractButton>(*window, name); }
  /// Of the page in front.
  TDataGrid& Grid() const { return *static_cast<TDataGrid*>(Tabs().currentWidget()->children().front()); }

  void Pick(const QString& caption) const {
    const QTreeWidgetItem* node = Tree().findItems(caption, Qt::MatchRecursive).at(0);
    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, Tree().visualItemRect(node).center());
  }

  void Press(const QString& caption) const { Click(*window, caption); }

  /// The key combination that shows the SQL of a refresh and 编辑报表; true once 编辑报表 is shown.
  bool RevealEditReport() const {
    QTest::keyClick(&Tree(), Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    return QTest::qWaitFor([this] { return Button("rztbtnEditReport").isVisible(); });
  }

  void TurnTo(int page) const {
    QTest::mouseClick(Tabs().tabBar(), Qt::LeftButton, {}, Tabs().tabBar()->tabRect(page).center());
  }

  void ClickTitle(size_t column, Qt::KeyboardModifiers modifiers = {}) const {
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, modifiers, InWindow(Grid().TitleRect(column)));
  }

  void DoubleClickRow(size_t row) const {
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, InWindow(Grid().CellRect(row, 0)));
  }

  /// Opens the style button's menu and presses an item's letter.
  void ChooseStyleItem(Qt::Key letter) const {
    QTimer::singleShot(0, [&] { QTest::keyClick(&Child<QMenu>(*window, "pmStyle"), letter); });
    Press("风格设置");
  }

  /// The visible cells of the grid in front: "1,a;2,b".
  std::string Cells() const {
    std::string text;
    for (int row = 0; row < Grid().DataSet()->RecordCount(); ++row) {
      for (const size_t column : Grid().Setup().VisibleColumns()) text += Grid().CellText(row, column) + ',';
      text.back() = ';';
    }
    return text.substr(0, text.size() - 1);
  }

  TTestHost host;
  TDialogAnswers user;
  TModule module{kModuleFile};
  std::unique_ptr<QWidget> window;

 private:
  QPoint InWindow(const QRect& inGrid) const {
    return Grid().viewport()->mapTo(window.get(), inGrid.center());
  }
};

}  // namespace vantrel::test
