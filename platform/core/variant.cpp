/*
 * Converts a tagged value to text, numbers and dates, and compares two of them. Most readers first
 * look for the stored kind they can return as it stands and send the rest down a shared route:
 * wide text goes by way of AsText, integers and dates by way of AsFloat. Empty and NULL yield ""
 * or 0, while a kind that has no such reading raises EConvertError.
 */
#include "platform/core/variant.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/overloaded.h"
#include "platform/core/text.h"

namespace vantrel {
namespace {

[[noreturn]] void FailConversion(std::string_view target) {
  throw EConvertError(fmt::format("Could not convert the value into {}", target));
}

}  // namespace

TVariant::TVariant(TVariantArray array) : FValue(std::make_shared<const TVariantArray>(std::move(array))) {}

std::string TVariant::AsText() const {
  return std::visit(
      Overloaded{
          [](std::monostate) { return std::string(); }, [](TNull) { return std::string(); },
          [](bool value) { return std::string(value ? "True" : "False"); },
          [](int64_t value) { return std::to_string(value); }, [](double value) { return FloatToStr(value); },
          [](TCurrency value) { return CurrToStr(value); },
          [](TDateTime value) { return DateTimeToStr(value); }, [](const std::string& text) { return text; },
          [](const std::u16string& text) { return ToUtf8(text); },
          [](const TBytes& blob) { return std::string(ByteView(blob).Chars()); },
          [](const TArrayRef&) -> std::string { FailConversion("a text"); }},
      FValue);
}

std::u16string TVariant::AsWideText() const {
  if (const auto* text = If<std::u16string>()) return *text;
  if (const auto* text = If<std::string>()) return ToUtf16(*text);
  return ToUtf16(AsText());
}

double TVariant::AsFloat() const {
  if (const auto* value = If<double>()) return *value;
  if (const auto* value = If<int64_t>()) return static_cast<double>(*value);
  if (const auto* value = If<TCurrency>()) return value->AsFloat();
  if (const auto* value = If<TDateTime>()) return value->days;
  if (const auto* value = If<bool>()) return *value ? 1 : 0;
  if (IsText()) return StrToFloat(AsText());
  // Only a blob or an array still has a value here; empty and NULL go on to 0.
  if (HasValue()) FailConversion("a number");
  return 0;
}

int64_t TVariant::AsInteger() const {
  // Returned directly, because a double holds every integer exactly only up to 2^53.
  if (const auto* value = If<int64_t>()) return *value;
  if (IsText()) return StrToInt(AsText());
  const double value = AsFloat();
  // Negated so that NaN is refused along with magnitudes from 2^63 up. Halves then round away from
  // zero: 2.5 gives 3 and -2.5 gives -3.
  if (!(std::abs(value) < 0x1p63)) FailConversion("an integer");
  return std::llround(value);
}

TDateTime TVariant::AsDateTime() const {
  if (!IsText()) return {AsFloat()};
  if (const auto value = TryStrToDateTime(AsText())) return *value;
  throw EConvertError(fmt::format("'{}' is not a valid date and time", AsText()));
}

bool TVariant::operator==(const TVariant& other) const {
  // Arrays compare as shared pointers: two are equal only when they share one TVariantArray, not
  // when their elements match.
  if (FValue.index() == other.FValue.index()) return FValue == other.FValue;
  if (IsNumber() && other.IsNumber()) return AsFloat() == other.AsFloat();
  return IsText() && other.IsText() && AsText() == other.AsText();
}

}  // namespace vantrel
