// The types of fields.
#pragma once

#include <cstdint>

namespace vantrel {

enum class TFieldType {
  Text,
  Integer,   ///< INTEGER, NUMBER(p)
  Float,     ///< NUMBER without a scale or with more than four decimals; most computed numbers
  Currency,  ///< NUMBER(p,1) to NUMBER(p,4): an exact decimal, whether or not it is money
  DateTime,
  Memo,
  Blob,
};

constexpr bool IsNumeric(TFieldType type) {
  return type == TFieldType::Integer || type == TFieldType::Float || type == TFieldType::Currency;
}

/// The type of a NUMBER with this many decimals.
constexpr TFieldType DecimalType(int64_t scale) {
  constexpr int64_t kCurrencyDecimals = 4;
  if (scale <= 0) return TFieldType::Integer;
  return scale <= kCurrencyDecimals ? TFieldType::Currency : TFieldType::Float;
}

}  // namespace vantrel
