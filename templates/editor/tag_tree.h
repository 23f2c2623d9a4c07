// What the editor's tree offers to drag onto cells: the data module's datasets with their fields, its
// properties and the row markers, and the tag text that each node drags.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace vantrel {

/// A node's picture, which also tells its role.
enum class TTagImage : int {
  DataSet = 0,
  Field = 1,
  DataSetsRoot = 2,
  PropertiesRoot = 3,
  Property = 4,
  OthersRoot = 5,
  RowMarker = 6,
  SourceField = 7,  ///< of an IXlsDataSet component
  Source = 8,       ///< an IXlsDataSet component
};

struct TTagNode {
  std::string text;
  TTagImage image;
  /// A field's caption, which an Alt-drag puts above the tag; empty for "*" and for other nodes.
  std::string caption;
  std::vector<TTagNode> children;
};

struct TTagTreeRules {
  bool useDisplayNames = true;
  bool useHiddenFields = true;
};

/// The three roots with their nodes, each level sorted by text as the tree shows it. A dataset lists the
/// fields it has: a closed one shows only "*".
std::vector<TTagNode> BuildTagTree(const TComponent& dataModule, const TTagTreeRules& rules);

/// What dragging `node` puts on a cell; empty when it drags nothing. `parent` is null for a root. With
/// `withCaption` (the Alt key), a field drags its caption, a line break and then its tag.
std::string DragText(const TTagNode& node, const TTagNode* parent, bool withCaption);

}  // namespace vantrel
