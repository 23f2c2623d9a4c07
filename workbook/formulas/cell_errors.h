// The error values of cells and formulas.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vantrel {

// Pairs the code stored in a record or token with the text shown for it. Code 0x00 is an error
// too, #NULL!, so zero cannot stand for the absence of one.
struct TCellError {
  uint8_t code;
  std::u16string_view text;
};

inline constexpr TCellError kRefError{0x17, u"#REF!"};
inline constexpr TCellError kNumError{0x24, u"#NUM!"};
inline constexpr TCellError kCellErrors[] = {{0x00, u"#NULL!"}, {0x07, u"#DIV/0!"}, {0x0F, u"#VALUE!"},
                                             kRefError,         {0x1D, u"#NAME?"},  kNumError,
                                             {0x2A, u"#N/A"}};

/// None for an unknown code.
constexpr std::optional<std::u16string_view> ErrorText(uint8_t code) {
  // Searches by code alone: 0x17 gives #REF!, while 0x01 is not in the table and gives none.
  const TCellError* found = std::ranges::find(kCellErrors, code, &TCellError::code);
  if (found == std::end(kCellErrors)) return std::nullopt;
  return found->text;
}

}  // namespace vantrel
