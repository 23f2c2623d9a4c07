// The captions that the report level shows for coded columns.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include "app/session/string_table.h"
#include "app/session/value_lists.h"

namespace vantrel {

class TField;

/// Turns the codes stored in a report's columns into their captions.
class TFieldValueMap {
 public:
  explicit TFieldValueMap(std::span<const TValueList> lists);

  /// Gives the field a display-text event, if there are captions for it. Letter case does not matter, and a
  /// code without a caption is shown as it is.
  void ApplyTo(TField& field) const;

 private:
  /// By the field's name in upper case. Shared with the fields, which may outlive the map.
  std::unordered_map<std::string, std::shared_ptr<TStringHashedTable>> FCaptions;
};

}  // namespace vantrel
