/*
 * Converts numbers between the kinds of a cell and puts cells in order. ParseNumber picks a kind
 * for a text, and As moves a number to the kind of its column or leaves it alone if it does not
 * fit there. Both build on the exact decimals of ParseUnits and ExactAmount, while comparisons
 * across number kinds go through WideValue.
 */
#include "platform/data/rows/cell.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <fmt/format.h>

#include "platform/core/text.h"
#include "platform/data/field.h"
#include "platform/data/rows/decimal.h"

namespace vantrel {
namespace {

using TKind = TCell::TKind;

constexpr int kFloatDigits = 15;
constexpr int64_t kFloatLimit = 1'000'000'000'000'000;  // a double holds every decimal of fewer digits
// Serves both as the units in a cent and as the cents in a whole.
constexpr int64_t kCents = 100;

static_assert(sizeof(TCell) == 16);

bool FitsFloat(int64_t digits) { return digits > -kFloatLimit && digits < kFloatLimit; }

bool FitsFloat(TCurrency amount) {
  // Whole cents need two digits fewer: 200,000,000,000.50 is 2,000,000,000,005,000 units, which is
  // too many, but only 20,000,000,000,050 cents, which fits.
  return FitsFloat(amount.units) || (amount.units % kCents == 0 && FitsFloat(amount.units / kCents));
}

// One division of two exact doubles gives the nearest double; whole cents stay exact the longest.
double ToFloat(TCurrency amount) {
  const int64_t cents = amount.units / kCents;
  return amount.units % kCents == 0 ? static_cast<double>(cents) / kCents : amount.AsFloat();
}

// A long double holds every int64_t.
long double WideValue(const TCell& number) {
  if (number.Kind() == TKind::Integer) return static_cast<long double>(number.Integer());
  // Only amounts too long for a double are divided as long doubles. The others go through AsFloat,
  // so that an amount of 0.1 equals the double 0.1.
  if (number.Kind() == TKind::Currency && !FitsFloat(number.Currency())) {
    return static_cast<long double>(number.Currency().units) / TCurrency::kScale;
  }
  return number.AsFloat();
}

// The longer whole part is the larger number, and equal lengths compare digit by digit: 9.5 has
// one digit before the point and comes before 10 with two. Two negatives swap sides, which puts
// -10 before -9.5.
std::weak_ordering CompareDigits(std::string_view a, std::string_view b) {
  const auto magnitude = [](std::string_view digits) {
    return std::tuple(std::min(digits.find('.'), digits.size()), digits);
  };
  if (a.starts_with('-') != b.starts_with('-')) return b.starts_with('-') <=> a.starts_with('-');
  return a.starts_with('-') ? magnitude(b) <=> magnitude(a) : magnitude(a) <=> magnitude(b);
}

}  // namespace

std::optional<TCurrency> ExactAmount(double value) {
  // Cents come first because the smaller scale keeps larger amounts under the limit below.
  for (const int64_t scale : {kCents, TCurrency::kScale}) {
    const double scaled = value * static_cast<double>(scale);
    // Written as a negation so that NaN ends the loop too. Under 2^52 the cast cannot overflow,
    // and a value too large for cents is also too large for the finer scale.
    if (!(std::abs(scaled) < 0x1p52)) break;
    const auto digits = static_cast<int64_t>(scaled + std::copysign(0.5, scaled));
    // Dividing back must give the very same double. 0.07 * 100 comes out slightly above 7, but 7 /
    // 100 is 0.07 again, so the amount is 700 units; a third fails at both scales.
    if (static_cast<double>(digits) / static_cast<double>(scale) == value) {
      return TCurrency{digits * (TCurrency::kScale / scale)};
    }
  }
  return std::nullopt;
}

std::string PlainFloatToStr(double value) {
  if (const auto amount = ExactAmount(value)) return UnitsToStr(amount->units);
  // The cents of so large an amount lie beyond the 15th digit.
  if (std::abs(value) * kCents >= kFloatLimit && std::abs(value) < kFloatLimit)
    return fmt::format("{}", value);
  std::string text = fmt::format("{:.{}g}", value, kFloatDigits);
  const size_t mark = text.find('e');
  if (mark == std::string::npos) return text;
  // Writes the exponent out as zeros: 1.5e+20 keeps the digits 15 and is padded to 21 digits, and
  // 1.5e-07 becomes 0.00000015. The sign is erased with the point and put back at the end.
  const int64_t exponent = StrToInt(text.substr(mark + 1));
  text.erase(mark);
  std::erase_if(text, [](char c) { return !IsDigit(c); });
  if (exponent < 0) {
    text = "0." + std::string(-exponent - 1, '0') + text;
  } else {
    text.resize(exponent + 1, '0');
  }
  return value < 0 ? "-" + text : text;
}

std::optional<TCell> TCell::ParseNumber(std::string_view text) {
  if (const auto units = ParseUnits(text)) {
    const TWideUnits whole = *units / TCurrency::kScale;
    // Integers are tried before amounts, so 12.00 becomes the integer 12 and 12.5 an amount of
    // 125,000 units.
    if (*units % TCurrency::kScale == 0 && FitsInt64(whole)) return TCell(static_cast<int64_t>(whole));
    if (FitsInt64(*units)) return TCell(TCurrency{static_cast<int64_t>(*units)});
  }
  const auto value = ParseWhole<double>(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  // An exponent forces a double, since Digits has no form for it. 0.123456 becomes a double as
  // well, but 12345678901234567890 stays text to keep its last digits.
  if (std::abs(*value) * kCents < kFloatLimit || text.find_first_of("eE") != std::string_view::npos) {
    return TCell(*value);
  }
  // This cell points into `text`, which must outlive it or be copied, as TResultSet::Append does.
  return TCell(TKind::Digits, text);
}

TCell TCell::As(TFieldType type) const {
  if (type == TFieldType::Currency && FKind == TKind::Integer) {
    // Widened before multiplying, as a large integer would overflow. One whose units exceed 64
    // bits stays an integer.
    const TWideUnits units = TWideUnits{FInteger} * TCurrency::kScale;
    if (FitsInt64(units)) return TCell(TCurrency{static_cast<int64_t>(units)});
  } else if (type == TFieldType::Currency && FKind == TKind::Float) {
    if (const auto amount = ExactAmount(FFloat)) return TCell(*amount);
  } else if (type == TFieldType::Float) {
    if (FKind == TKind::Integer && FitsFloat(FInteger)) return TCell(AsFloat());
    if (FKind == TKind::Currency && FitsFloat(Currency())) return TCell(AsFloat());
  }
  return *this;
}

double TCell::AsFloat() const {
  switch (FKind) {
    case TKind::None:
      return 0;
    case TKind::Integer:
      return static_cast<double>(FInteger);
    case TKind::Currency:
      return ToFloat(Currency());
    case TKind::Float:
    case TKind::DateTime:
      return FFloat;
    default:
      return StrToFloat(Bytes());
  }
}

std::string TCell::AsText() const {
  switch (FKind) {
    case TKind::Integer:
      return std::to_string(FInteger);
    case TKind::Float:
      return PlainFloatToStr(FFloat);
    case TKind::Currency:
      return UnitsToStr(FInteger);
    case TKind::DateTime:
      return DateTimeToStr(DateTime());
    default:
      // NULL has no bytes, so it gives an empty text.
      return std::string(Bytes());
  }
}

TVariant TCell::AsVariant() const {
  switch (FKind) {
    case TKind::None:
      return Null;
    case TKind::Integer:
      return FInteger;
    case TKind::Float:
      return FFloat;
    case TKind::Currency:
      return Currency();
    case TKind::DateTime:
      return DateTime();
    case TKind::Blob:
      return AsBytes(Bytes()).Copy();
    default:
      return Bytes();
  }
}

std::weak_ordering TCell::operator<=>(const TCell& other) const {
  // For doubles the built-in <=> gives only a partial ordering, which does not convert to the weak
  // one returned here.
  const auto compare = [](auto a, auto b) { return (a > b) <=> (a < b); };
  // Unless both are numbers, cells of different kinds follow the order of TKind, so rearranging
  // that enum changes how they sort.
  if (FKind != other.FKind) {
    return IsNumber() && other.IsNumber() ? compare(WideValue(*this), WideValue(other))
                                          : FKind <=> other.FKind;
  }
  switch (FKind) {
    case TKind::Integer:
    case TKind::Currency:
      return FInteger <=> other.FInteger;
    case TKind::Float:
    case TKind::DateTime:
      return compare(FFloat, other.FFloat);
    case TKind::Digits:
      return CompareDigits(Bytes(), other.Bytes());
    default:
      return Bytes() <=> other.Bytes();
  }
}

}  // namespace vantrel
