// Numbers to text and back.
#pragma once

#include <charconv>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

/// An exact amount of money, in ten-thousandths.
struct TCurrency {
  static constexpr int64_t kScale = 10000;

  int64_t units = 0;

  double AsFloat() const { return static_cast<double>(units) / kScale; }
  auto operator<=>(const TCurrency&) const = default;
};

/// The whole text, without a blank or a sign "+", is one number of that type; a double may be infinite.
template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

/// The whole text, but for blanks around it, must be one finite number.
std::optional<int64_t> TryStrToInt(std::string_view text);
std::optional<double> TryStrToFloat(std::string_view text);

/// The same, failing with EConvertError.
int64_t StrToInt(std::string_view text);
double StrToFloat(std::string_view text);

/// At most 15 significant digits, with an exponent for very large and very small numbers ("1E20").
std::string FloatToStr(double value);

/// Every digit of the amount, without trailing zeros.
std::string CurrToStr(TCurrency value);

/// In the format: "0" is a digit, "#" a digit unless it is a needless zero, and "?" such a digit or else a
/// blank; "." is the decimal separator; a "," anywhere groups the thousands; "E+00" and "E-00" give an
/// exponent, and "#" before the point, as in ##0.0E+0, makes it a multiple of the places there. Quoted text
/// and anything else is copied. Up to three sections, parted by ";", serve positive numbers, negative ones
/// and zero. Halves round away from zero, as the number reads in decimal. An empty format gives the plain
/// text.
std::string FormatFloat(std::string_view format, double value);
std::string FormatFloat(std::string_view format, TCurrency value);

}  // namespace vantrel
