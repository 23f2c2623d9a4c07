// The tree of tags beside the sheet. Dragging a node with the left button offers its tag to the sheet as
// text.
#pragma once

#include <unordered_map>
#include <vector>

#include <QTreeWidget>

#include "templates/editor/tag_tree.h"

namespace vantrel {

class TTagTreeView final : public QTreeWidget {
 public:
  explicit TTagTreeView(QWidget* parent = nullptr);

  /// Replaces the tree; the roots are open.
  void Show(std::vector<TTagNode> roots);
  /// What dragging the item offers; empty when it drags nothing.
  QString DragTextOf(const QTreeWidgetItem& item, bool withCaption) const;

 protected:
  void startDrag(Qt::DropActions supportedActions) override;

 private:
  const TTagNode& NodeOf(const QTreeWidgetItem& item) const;
  void AddItems(QTreeWidgetItem& parent, const TTagNode& node);

  std::vector<TTagNode> FRoots;
  std::unordered_map<const QTreeWidgetItem*, const TTagNode*> FNodes;
};

}  // namespace vantrel
