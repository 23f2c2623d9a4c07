/*
 * Keeps each entry as a top-level tree item whose tick is the check state of column 0. Clicks and
 * the space bar meet in Toggle, which flips the tick and then calls OnToggled, while SetChecked
 * and the bulk setters change ticks without calling it. An index passed in must be that of an
 * existing entry.
 */
#include "platform/ui/check_list.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace vantrel {

TCheckList::TCheckList(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
}

void TCheckList::Add(const QStringList& texts, bool checked) {
  if (texts.size() > columnCount()) setColumnCount(static_cast<int>(texts.size()));
  auto* item = new QTreeWidgetItem(texts);
  // Qt::ItemIsUserCheckable is left out because Qt would then flip the tick on a click on the box
  // itself, and together with Toggle the tick would end where it began.
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  addTopLevelItem(item);
}

bool TCheckList::Checked(int index) const { return topLevelItem(index)->checkState(0) == Qt::Checked; }

void TCheckList::SetChecked(int index, bool checked) {
  topLevelItem(index)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void TCheckList::SetAllChecked(bool checked, int first) {
  for (int index = first; index < Count(); ++index) SetChecked(index, checked);
}

void TCheckList::Invert(int first) {
  for (int index = first; index < Count(); ++index) SetChecked(index, !Checked(index));
}

void TCheckList::mousePressEvent(QMouseEvent* event) {
  QTreeWidget::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) Toggle(indexAt(event->pos()));
}

void TCheckList::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space)
    Toggle(currentIndex());
  else
    QTreeWidget::keyPressEvent(event);
}

void TCheckList::Toggle(const QModelIndex& entry) {
  if (!entry.isValid()) return;
  SetChecked(entry.row(), !Checked(entry.row()));
  if (OnToggled) OnToggled(entry.row());
}

}  // namespace vantrel
