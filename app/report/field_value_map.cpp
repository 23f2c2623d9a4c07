/*
 * Builds one code-to-caption table per field name from the value lists, and hooks it into a
 * field's display-text event, so that the stored value itself is not changed.
 */
#include "app/report/field_value_map.h"

#include "platform/data/field.h"

namespace vantrel {
namespace {

void QueryGetText(const TStringHashedTable& captions, std::string& text) {
  if (const std::string_view caption = captions.GetValue(text); !caption.empty()) text = caption;
}

}  // namespace

TFieldValueMap::TFieldValueMap(std::span<const TValueList> lists) {
  for (const auto& [fieldName, items] : lists) {
    // Lists whose field names differ only in case fill the same table.
    auto& captions = FCaptions[UpperCase(fieldName)];
    if (!captions) captions = std::make_shared<TStringHashedTable>();
    for (const TCodeItem& item : items) {
      captions->Add(item.code, item.caption);
      // Some lists are stored with the field's name in front of each code.
      if (item.code.starts_with(fieldName)) captions->Add(item.code.substr(fieldName.size()), item.caption);
    }
  }
}

void TFieldValueMap::ApplyTo(TField& field) const {
  const auto found = FCaptions.find(UpperCase(field.FieldName()));
  if (found == FCaptions.end()) return;
  // Captures the shared pointer, not `this`, so the event does not need the map.
  field.OnGetText = [captions = found->second](const TField&, std::string& text) {
    QueryGetText(*captions, text);
  };
}

}  // namespace vantrel
