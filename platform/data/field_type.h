#pragma once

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

}  // namespace vantrel
