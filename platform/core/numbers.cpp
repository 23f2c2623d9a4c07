/*
 * Reads numbers from text and writes them back, with the decimal separator taken from
 * FormatSettings at each call. Reading trims the text and needs ParseWhole to consume all that is
 * left; the Try functions answer a failure with nullopt, which StrToInt and StrToFloat turn into
 * EConvertError. Writing builds the text with a point and puts the separator in last.
 */
#include "platform/core/numbers.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/exception.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"

namespace vantrel {
namespace {

template <class Number>
std::optional<Number> Parse(std::string_view text) {
  text = Trim(text);
  // from_chars takes no "+", so it is dropped here; "+-5" keeps its plus and fails instead of
  // reading as -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  return ParseWhole<Number>(text);
}

std::string WithDecimalSeparator(std::string text) {
  std::ranges::replace(text, '.', FormatSettings().DecimalSeparator);
  return text;
}

}  // namespace

std::optional<int64_t> TryStrToInt(std::string_view text) { return Parse<int64_t>(text); }

std::optional<double> TryStrToFloat(std::string_view text) {
  std::string plain;
  if (const char separator = FormatSettings().DecimalSeparator; separator != '.') {
    // With "," as the separator, "1,5" is read as 1.5, but "1.5" is refused.
    if (text.find('.') != std::string_view::npos) return std::nullopt;
    text = plain = ReplaceAll(text, {&separator, 1}, ".");
  }
  const std::optional<double> value = Parse<double>(text);
  return value && std::isfinite(*value) ? value : std::nullopt;
}

int64_t StrToInt(std::string_view text) {
  if (const auto value = TryStrToInt(text)) return *value;
  throw EConvertError(fmt::format("'{}' is not a valid integer value", text));
}

double StrToFloat(std::string_view text) {
  if (const auto value = TryStrToFloat(text)) return *value;
  throw EConvertError(fmt::format("'{}' is not a valid floating point value", text));
}

std::string FloatToStr(double value) {
  // Negative zero is written as "0", not "-0".
  std::string text = fmt::format("{:.15G}", value == 0 ? 0.0 : value);
  if (const size_t mark = text.find('E'); mark != std::string::npos) {
    // StrToInt drops the plus and leading zeros of the exponent: "1E+20" becomes "1E20", "1E-05"
    // becomes "1E-5".
    text = fmt::format("{}E{}", text.substr(0, mark), StrToInt(text.substr(mark + 1)));
  }
  return WithDecimalSeparator(std::move(text));
}

std::string CurrToStr(TCurrency value) {
  const auto units = static_cast<uint64_t>(value.units);
  // Negated as unsigned, since the lowest int64_t has no positive counterpart.
  const uint64_t size = value.units < 0 ? -units : units;
  std::string text = fmt::format("{}{}.{:04}", value.units < 0 ? "-" : "", size / TCurrency::kScale,
                                 size % TCurrency::kScale);
  // The point stops the trimming, so 1000000 units go from "100.0000" to "100." and then "100".
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return WithDecimalSeparator(std::move(text));
}

}  // namespace vantrel
