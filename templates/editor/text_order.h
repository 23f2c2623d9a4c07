// The order of the editor's lists of names and tags.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

namespace vantrel {

/// As a designer reads a list: marks such as "_" and "*" before digits, digits before letters, letters
/// without regard to case, then what lies beyond ASCII by its code; texts equal but for case in their exact
/// order. So __MAIN__ comes before __MAIN1__, and both before Print_Area. For UTF-8 or UTF-16 text.
template <class Char>
bool TextBefore(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
  const auto key = [](Char c) -> std::pair<int, uint32_t> {
    const auto code = static_cast<uint32_t>(static_cast<std::make_unsigned_t<Char>>(c));
    if (code >= '0' && code <= '9') return {1, code};
    if (code >= 'a' && code <= 'z') return {2, code - 'a' + 'A'};
    if (code >= 'A' && code <= 'Z') return {2, code};
    return {code < 0x80 ? 0 : 3, code};
  };
  const size_t common = std::min(a.size(), b.size());
  for (size_t at = 0; at < common; ++at) {
    if (key(a[at]) != key(b[at])) return key(a[at]) < key(b[at]);
  }
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

}  // namespace vantrel
