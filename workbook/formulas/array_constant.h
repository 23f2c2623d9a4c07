// The constants written in formulas, and the arrays of them that Array tokens stand for.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/core/bytes.h"

namespace vantrel {

struct TErrorCode {
  uint8_t code = 0;
};

/// A value written in a formula. Only files of other programs hold empty ones.
using TConstant = std::variant<std::monostate, double, std::u16string, bool, TErrorCode>;

/// The values of an Array token, which lie in the formula's extra data.
struct TArrayConstant {
  static constexpr size_t kMaxCols = 256;

  size_t cols = 0;
  std::vector<TConstant> values;  ///< row by row

  static TArrayConstant Read(ByteReader& extra);
  void Write(ByteWriter& extra) const;
};

}  // namespace vantrel
