// rows/ is how a dataset keeps its values. Only the data layer itself sees it.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/variant.h"
#include "platform/data/field_type.h"

namespace vantrel {

/// One value in 16 bytes. It refers to the bytes of a text and does not own them.
class TCell {
 public:
  /// Digits is a number too long for the other kinds, kept as text: [-]digits[.digits].
  enum class TKind : uint8_t { None, Integer, Float, Currency, Digits, DateTime, Text, Blob };

  constexpr TCell() = default;
  explicit TCell(int64_t value) : FKind(TKind::Integer), FInteger(value) {}
  explicit TCell(double value) : FKind(TKind::Float), FFloat(value) {}
  explicit TCell(TCurrency value) : FKind(TKind::Currency), FInteger(value.units) {}
  explicit TCell(TDateTime value) : FKind(TKind::DateTime), FFloat(value.days) {}
  /// Without bytes it is NULL, as in Oracle.
  TCell(TKind kind, std::string_view bytes)
      : FKind(bytes.empty() ? TKind::None : kind),
        FSize(static_cast<uint32_t>(bytes.size())),
        FBytes(bytes.data()) {}

  /// The number that a text spells, in the first kind that holds its whole part and cents.
  static std::optional<TCell> ParseNumber(std::string_view text);

  TKind Kind() const { return FKind; }
  bool IsNull() const { return FKind == TKind::None; }
  bool IsNumber() const { return FKind >= TKind::Integer && FKind <= TKind::Digits; }

  /// Each of these three is for its own kind only.
  int64_t Integer() const { return FInteger; }
  TCurrency Currency() const { return {FInteger}; }
  TDateTime DateTime() const { return {FFloat}; }
  /// Empty for the kinds that have none.
  std::string_view Bytes() const { return FSize ? std::string_view(FBytes, FSize) : std::string_view(); }

  /// The value in the kind that goes with `type`, or as it is when that would change it.
  TCell As(TFieldType type) const;
  double AsFloat() const;
  std::string AsText() const;
  TVariant AsVariant() const;

  /// NULL, then numbers, dates, texts and blobs.
  std::weak_ordering operator<=>(const TCell& other) const;

 private:
  TKind FKind = TKind::None;
  uint32_t FSize = 0;
  union {
    int64_t FInteger = 0;
    double FFloat;
    const char* FBytes;
  };
};

/// The amount that `value` is the nearest double to, if there is one.
std::optional<TCurrency> ExactAmount(double value);

}  // namespace vantrel
