/*
 * Shows tag nodes as tree items and starts drags that carry their tags as plain text. Show keeps
 * the nodes in FRoots, and AddItems notes in FNodes which node each item stands for; a drag goes
 * back from the current item to its node through that map. Items, map and nodes therefore have to
 * be replaced together, as Show does.
 */
#include "templates/editor/tag_tree_view.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>

#include "platform/ui/icons.h"
#include "platform/ui/qt_text.h"

namespace vantrel {
namespace {

QIcon ImageOf(TTagImage image) {
  // Indexed by the number of the TTagImage, so the order must follow the enum and a new value
  // needs an entry here. Entry 7, SourceField, repeats the picture of entry 1, and entry 8,
  // Source, that of entry 0.
  static constexpr const char* kIcons[] = {"editor/dataset",    "editor/field",    "editor/datasets",
                                           "editor/properties", "editor/property", "editor/others",
                                           "editor/row-marker", "editor/field",    "editor/dataset"};
  return Icon(kIcons[static_cast<int>(image)]);
}

}  // namespace

TTagTreeView::TTagTreeView(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setEditTriggers(NoEditTriggers);
  setSelectionMode(SingleSelection);
  setDragEnabled(true);
  setDragDropMode(DragOnly);
  setDefaultDropAction(Qt::CopyAction);
}

void TTagTreeView::Show(std::vector<TTagNode> roots) {
  clear();
  FNodes.clear();
  // FNodes points into this vector and its nested children, so they must not be sorted, added to
  // or removed until the next Show.
  FRoots = std::move(roots);
  for (const TTagNode& root : FRoots) {
    auto* item = new QTreeWidgetItem(this);
    AddItems(*item, root);
    item->setExpanded(true);
  }
}

void TTagTreeView::AddItems(QTreeWidgetItem& item, const TTagNode& node) {
  item.setText(0, ToQString(node.text));
  item.setIcon(0, ImageOf(node.image));
  FNodes[&item] = &node;
  for (const TTagNode& child : node.children) AddItems(*new QTreeWidgetItem(&item), child);
}

// An item that AddItems did not enter makes at() throw std::out_of_range.
const TTagNode& TTagTreeView::NodeOf(const QTreeWidgetItem& item) const { return *FNodes.at(&item); }

QString TTagTreeView::DragTextOf(const QTreeWidgetItem& item, bool withCaption) const {
  const TTagNode* parent = item.parent() ? &NodeOf(*item.parent()) : nullptr;
  return ToQString(DragText(NodeOf(item), parent, withCaption));
}

void TTagTreeView::startDrag(Qt::DropActions) {
  const QTreeWidgetItem* item = currentItem();
  if (!item || !(QApplication::mouseButtons() & Qt::LeftButton)) return;  // the right button only selects
  // Alt counts as it is when the drag starts; pressing or releasing it later does not change the
  // text.
  const bool withCaption = QApplication::keyboardModifiers() & Qt::AltModifier;
  const QString text = DragTextOf(*item, withCaption);
  if (text.isEmpty()) return;
  auto* offered = new QMimeData;
  offered->setText(text);
  auto* drag = new QDrag(this);
  // The drag takes ownership of the data, and Qt deletes the drag itself.
  drag->setMimeData(offered);
  drag->setPixmap(item->icon(0).pixmap(16, 16));
  // Whatever the sheet does with it, the tree keeps its node.
  drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

}  // namespace vantrel
