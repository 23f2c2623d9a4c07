/*
 * Turns a data module into three roots of plain nodes, and a single node back into the text that a
 * drag carries. BuildTagTree tests each component for the two kinds of dataset, gathers datasets,
 * properties and row markers under their roots, and sorts everything at the end. DragText chooses
 * by the node's image, so a node built with the wrong image drags the wrong text or none.
 */
#include "templates/editor/tag_tree.h"

#include <algorithm>

#include "platform/core/text.h"
#include "platform/data/data_set.h"
#include "templates/editor/text_order.h"
#include "templates/marks.h"
#include "templates/xls_data_set.h"

namespace vantrel {
namespace {

constexpr const char* kDataSetsRoot = "数据集";
constexpr const char* kPropertiesRoot = "属性";
constexpr const char* kOthersRoot = "其他";

bool Before(const TTagNode& a, const TTagNode& b) {
  return TextBefore(std::string_view(a.text), std::string_view(b.text));
}

void Sort(std::vector<TTagNode>& nodes) {
  // Only identical texts tie in this order, and they stay as they were added.
  std::ranges::stable_sort(nodes, Before);
  for (TTagNode& node : nodes) Sort(node.children);
}

TTagNode AllFields(TTagImage image) { return {std::string(mark::kAllFields), image, {}, {}}; }

TTagNode DataSetNode(const TDataSet& dataSet, const TTagTreeRules& rules) {
  TTagNode node{dataSet.Name(), TTagImage::DataSet, {}, {AllFields(TTagImage::Field)}};
  for (int index = 0; index < dataSet.FieldCount(); ++index) {
    const TField& field = dataSet.Field(index);
    if (!field.Visible && !rules.useHiddenFields) continue;
    // The name chosen here is dragged as well as shown: DragText builds the tag from the node's
    // text, so useDisplayNames changes the tags too.
    const std::string& text = rules.useDisplayNames ? field.DisplayName() : field.FieldName();
    node.children.push_back({text, TTagImage::Field, field.DisplayName(), {}});
  }
  return node;
}

// The tree rules do not reach these fields: each one is listed, under its display name.
TTagNode SourceNode(IXlsDataSet& source) {
  TTagNode node{source.Name(), TTagImage::Source, {}, {AllFields(TTagImage::SourceField)}};
  for (int index = 0; index < source.FieldCount(); ++index) {
    std::string caption = source.GetField(index).DisplayName();
    node.children.push_back({caption, TTagImage::SourceField, caption, {}});
  }
  return node;
}

}  // namespace

std::vector<TTagNode> BuildTagTree(const TComponent& dataModule, const TTagTreeRules& rules) {
  TTagNode dataSets{kDataSetsRoot, TTagImage::DataSetsRoot, {}, {}};
  for (const auto& component : dataModule.Components()) {
    // A component of both kinds is listed once, as a TDataSet.
    if (const auto* dataSet = dynamic_cast<const TDataSet*>(component.get())) {
      dataSets.children.push_back(DataSetNode(*dataSet, rules));
    } else if (auto* source = dynamic_cast<IXlsDataSet*>(component.get())) {
      dataSets.children.push_back(SourceNode(*source));
    }
  }

  TTagNode properties{kPropertiesRoot, TTagImage::PropertiesRoot, {}, {}};
  for (std::string& name : dataModule.PropertyNames())
    properties.children.push_back({std::move(name), TTagImage::Property, {}, {}});

  TTagNode others{kOthersRoot, TTagImage::OthersRoot, {}, {}};
  for (const std::u16string_view marker : {mark::kDeleteRow, mark::kPageBreak})
    others.children.push_back({ToUtf8(marker), TTagImage::RowMarker, {}, {}});

  std::vector<TTagNode> roots{std::move(dataSets), std::move(properties), std::move(others)};
  // The roots are sorted too, so they do not stay in the order above: by their UTF-8 bytes 其他 (E5
  // 85) comes first, then 属性 (E5 B1), then 数据集 (E6 95). Tell a root by its image, not by its
  // index.
  Sort(roots);
  return roots;
}

std::string DragText(const TTagNode& node, const TTagNode* parent, bool withCaption) {
  switch (node.image) {
    case TTagImage::Field:
    case TTagImage::SourceField: {
      // The dataset's name stands only in the parent's text, so without a parent there is no tag
      // to build.
      if (!parent) return {};
      std::string tag = std::string(mark::kField) + parent->text + std::string(mark::kField) + node.text;
      if (!withCaption) return tag;
      // "*" has no caption and repeats its own text above the tag.
      return (node.caption.empty() ? node.text : node.caption) + "\r\n" + tag;
    }
    case TTagImage::Property:
      return std::string(mark::kProperty) + node.text + std::string(mark::kProperty);
    case TTagImage::RowMarker:
      return node.text;
    default:
      return {};
  }
}

}  // namespace vantrel
