// A table of texts by key, letter case aside.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/text.h"

namespace vantrel {

/// A map from text to text that ignores letter case, and in which the first value of a key wins.
class TStringHashedTable {
 public:
  void Add(std::string_view key, std::string_view value) { FValues.emplace(UpperCase(key), value); }
  size_t Count() const { return FValues.size(); }

  /// Empty when the key is absent.
  std::string_view GetValue(std::string_view key) const {
    const auto found = FValues.find(UpperCase(key));
    return found == FValues.end() ? std::string_view() : found->second;
  }

  bool HasValue(std::string_view value) const {
    return std::ranges::any_of(FValues, [&](const auto& pair) { return SameText(pair.second, value); });
  }

 private:
  std::unordered_map<std::string, std::string> FValues;
};

}  // namespace vantrel
