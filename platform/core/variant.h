// The tagged value that travels between databases, templates and cells.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/bytes.h"
#include "platform/core/date_time.h"
#include "platform/core/numbers.h"

namespace vantrel {

struct TVariantArray;

/// A database NULL, as opposed to an empty value, which is no value at all.
struct TNull {
  bool operator==(const TNull&) const = default;
};
inline constexpr TNull Null;

class TVariant {
 public:
  using TArrayRef = std::shared_ptr<const TVariantArray>;
  using TValue = std::variant<std::monostate, TNull, bool, int64_t, double, TCurrency, TDateTime, std::string,
                              std::u16string, TBytes, TArrayRef>;

  TVariant() = default;
  TVariant(TNull) : FValue(Null) {}
  TVariant(std::same_as<bool> auto value) : FValue(value) {}
  template <std::integral Integer>
    requires(!std::same_as<Integer, bool>)
  TVariant(Integer value) : FValue(static_cast<int64_t>(value)) {}
  TVariant(double value) : FValue(value) {}
  TVariant(TCurrency value) : FValue(value) {}
  TVariant(TDateTime value) : FValue(value) {}
  TVariant(std::string text) : FValue(std::move(text)) {}
  TVariant(std::string_view text) : FValue(std::in_place_type<std::string>, text) {}
  TVariant(const char* text) : TVariant(std::string_view(text)) {}
  TVariant(std::u16string text) : FValue(std::move(text)) {}
  TVariant(std::u16string_view text) : FValue(std::in_place_type<std::u16string>, text) {}
  TVariant(const char16_t* text) : TVariant(std::u16string_view(text)) {}
  TVariant(TBytes blob) : FValue(std::move(blob)) {}
  TVariant(TVariantArray array);

  /// For std::visit.
  const TValue& Value() const { return FValue; }
  template <class Kind>
  bool Is() const {
    return std::holds_alternative<Kind>(FValue);
  }
  template <class Kind>
  const Kind* If() const {
    return std::get_if<Kind>(&FValue);
  }
  const TVariantArray* IfArray() const { return Is<TArrayRef>() ? If<TArrayRef>()->get() : nullptr; }

  bool IsEmpty() const { return Is<std::monostate>(); }
  bool IsNull() const { return Is<TNull>(); }
  bool HasValue() const { return !IsEmpty() && !IsNull(); }
  bool IsNumber() const { return Is<int64_t>() || Is<double>() || Is<TCurrency>(); }
  bool IsText() const { return Is<std::string>() || Is<std::u16string>(); }

  /// Empty and NULL read as "" and 0. What cannot be converted fails with EConvertError.
  std::string AsText() const;
  std::u16string AsWideText() const;
  double AsFloat() const;
  int64_t AsInteger() const;
  TDateTime AsDateTime() const;

  /// Numbers are equal by value and texts by their characters, whatever their kinds.
  bool operator==(const TVariant& other) const;

 private:
  TValue FValue;
};

using ArrayOfVariant = std::vector<TVariant>;

/// An array of one or more dimensions, stored with the first dimension varying fastest.
struct TVariantArray {
  struct TBounds {
    int low = 0;
    int high = -1;
  };

  std::vector<TBounds> dimensions;
  ArrayOfVariant elements;
};

}  // namespace vantrel
