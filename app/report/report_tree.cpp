/*
 * Shows the report-level menus under one root and tells the window, through OnClick and OnReveal,
 * what the user picked. Each node carries its menu's index, which SelectedMenu reads back. Both
 * callbacks are called without a check, so they must be set before the user's events arrive.
 */
#include "app/report/report_tree.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/ui/icons.h"
#include "platform/ui/qt_text.h"

namespace vantrel {
namespace {

constexpr int kMenuIndexRole = Qt::UserRole;

QIcon FolderIcon() {
  QIcon icon = Icon("folder");
  // Tree views draw an expanded node with the On state, so the folder opens and closes without any
  // code here.
  icon.addFile(IconFile("folder-open"), {}, QIcon::Normal, QIcon::On);
  return icon;
}

QIcon ReportIcon() {
  QIcon icon = Icon("report");
  icon.addFile(IconFile("report-selected"), {}, QIcon::Selected);
  return icon;
}

}  // namespace

TReportTree::TReportTree(QWidget* parent) : QTreeWidget(parent) {
  setObjectName("tvReport");
  setHeaderHidden(true);
  setUniformRowHeights(true);
  setIconSize({18, 18});
  setIndentation(14);
  setStyleSheet("QTreeView::item { padding: 3px 0 }");
}

void TReportTree::Fill(const TReportMenus& menus) {
  auto* root = new QTreeWidgetItem(this, {ToQString(menus.Caption())});
  root->setIcon(0, FolderIcon());
  const QIcon reportIcon = ReportIcon();
  for (size_t index = 0; index < menus.Menus().size(); ++index) {
    const TReportMenu& menu = menus.Menus()[index];
    if (menu.level != kReportLevel) continue;
    auto* node = new QTreeWidgetItem(root, {ToQString(menu.name)});
    node->setIcon(0, reportIcon);
    node->setToolTip(0, node->text(0));
    // The index counts all menus, not nodes: with a report, its detail and another report, the
    // second node carries 2.
    node->setData(0, kMenuIndexRole, QVariant::fromValue(index));
  }
  expandAll();
  setCurrentItem(root->child(0));
}

std::optional<size_t> TReportTree::SelectedMenu() const {
  const QVariant index = currentIndex().data(kMenuIndexRole);
  // The root was given no data under this role, so its index is invalid.
  return index.isValid() ? std::optional(index.value<size_t>()) : std::nullopt;
}

// A click below the reports would otherwise take the mark off the report that the commands still work on.
void TReportTree::mousePressEvent(QMouseEvent* event) {
  if (indexAt(event->position().toPoint()).isValid()) QTreeWidget::mousePressEvent(event);
}

// Not on the press: a query or an error box must not come between a button's press and its release.
void TReportTree::mouseReleaseEvent(QMouseEvent* event) {
  QTreeWidget::mouseReleaseEvent(event);
  OnClick();
}

void TReportTree::keyPressEvent(QKeyEvent* event) {
  const bool revealKey = event->key() == Qt::Key_F12 || event->key() == Qt::Key_F11;
  // The modifiers must match exactly, so a further key such as Alt leaves the combination to the
  // base class.
  if (revealKey && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier))
    return OnReveal(event->key() == Qt::Key_F12);
  const QTreeWidgetItem* before = currentItem();
  QTreeWidget::keyPressEvent(event);
  // Comparing the items keeps a key that moves nothing, such as Up on the root, from counting as a
  // click.
  if (currentItem() != before) OnClick();
}

}  // namespace vantrel
