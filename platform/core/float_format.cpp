#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "platform/core/format_settings.h"
#include "platform/core/numbers.h"
#include "platform/core/text.h"

namespace vantrel {
namespace {

// A number as decimal digits, so that rounding never sees the error of its binary form.
class TDecimal {
 public:
  explicit TDecimal(double value) : FNegative(value < 0) {
    // Fifteen digits hide the noise of arithmetic, but would cost the largest amounts their cents.
    constexpr double kCentsNeedMoreDigits = 1e13;
    constexpr double kCentsAreLost = 1e15;
    const double size = std::abs(value);
    if (size >= kCentsNeedMoreDigits && size < kCentsAreLost) {
      Read(fmt::format("{}", size), 0);
    } else {
      const std::string text = fmt::format("{:.14e}", size);
      const size_t mark = text.find('e');
      Read(text.substr(0, mark), static_cast<int>(StrToInt(text.substr(mark + 1))));
    }
  }

  explicit TDecimal(TCurrency value) : FNegative(value.units < 0) {
    constexpr int kExponent = -4;
    Read(std::to_string(value.units).substr(FNegative ? 1 : 0), kExponent);
  }

  bool IsZero() const { return FDigits.empty(); }
  bool IsNegative() const { return FNegative && !IsZero(); }
  /// How many digits stand before the point; for 0.05 it is -1.
  int WholeDigits() const { return IsZero() ? 0 : FPoint; }
  int Decimals() const { return Length() - WholeDigits(); }

  /// The digit that counts 10 to the given power.
  char Digit(int power) const {
    const int at = FPoint - 1 - power;
    return at >= 0 && at < Length() ? FDigits[at] : '0';
  }

  void MovePoint(int places) { FPoint += places; }

  void Round(int decimals) {
    const bool up = Digit(-decimals - 1) >= '5';
    FDigits.resize(std::clamp(FPoint + decimals, 0, Length()));
    FDigits.erase(FDigits.find_last_not_of(up ? '9' : '0') + 1);
    if (!up) return;
    if (FDigits.empty()) {
      FDigits = "0";
      ++FPoint;
    }
    ++FDigits.back();
  }

 private:
  void Read(std::string text, int exponent) {
    const size_t point = std::min(text.find('.'), text.size());
    text.erase(point, 1);
    const size_t zeros = std::min(text.find_first_not_of('0'), text.size());
    FPoint = static_cast<int>(point) - static_cast<int>(zeros) + exponent;
    FDigits = text.substr(zeros);
    FDigits.erase(FDigits.find_last_not_of('0') + 1);
  }

  int Length() const { return static_cast<int>(FDigits.size()); }

  bool FNegative;
  std::string FDigits;  // without zeros at either end
  int FPoint = 0;
};

// The length of the exponent ("E+00") that the format starts with, or 0.
size_t ExponentLength(std::string_view format) {
  if (format.size() < 2 || AsciiUpper(format[0]) != 'E' || (format[1] != '+' && format[1] != '-')) return 0;
  return std::min(format.find_first_not_of("0#?", 2), format.size());
}

bool IsQuote(char c) { return c == '"' || c == '\''; }

// Takes the next item from a format: a quoted text, an exponent or one character.
std::string_view TakeItem(std::string_view& format) {
  const size_t length = IsQuote(format[0]) ? std::min(format.find(format[0], 1), format.size() - 1) + 1
                                           : std::max<size_t>(ExponentLength(format), 1);
  const std::string_view item = format.substr(0, length);
  format.remove_prefix(length);
  return item;
}

// "0" shows a digit always, "#" only when it counts, "?" a blank where "0" would show a zero that does not.
bool IsPlaceholder(std::string_view item) { return item == "0" || item == "#" || item == "?"; }

// What the placeholders of a section ask for.
struct TLayout {
  int wholePlaces = 0;
  int leastWholeDigits = 0;
  int wholeWidth = 0;  // of digits and of the blanks of "?"
  int decimalPlaces = 0;
  int leastDecimals = 0;
  int decimalWidth = 0;
  bool grouped = false;
  bool scientific = false;

  explicit TLayout(std::string_view section) {
    for (bool afterPoint = false; !section.empty();) {
      const std::string_view item = TakeItem(section);
      afterPoint |= item == ".";
      grouped |= item == ",";
      scientific |= ExponentLength(item) > 0;
      if (!IsPlaceholder(item)) continue;
      ++(afterPoint ? decimalPlaces : wholePlaces);
      if (afterPoint && item == "0") leastDecimals = decimalPlaces;
      if (afterPoint && item != "#") decimalWidth = decimalPlaces;
      if (!afterPoint && (item == "0" || leastWholeDigits > 0)) ++leastWholeDigits;
      if (!afterPoint && (item != "#" || wholeWidth > 0)) ++wholeWidth;
    }
  }
};

class TFloatWriter {
 public:
  TFloatWriter(std::string_view section, TDecimal number)
      : FSection(section), FLayout(section), FNumber(std::move(number)) {
    if (FLayout.scientific) Normalize();
    FNumber.Round(FLayout.decimalPlaces);
    if (FLayout.scientific) Normalize();  // rounding may have carried into a new digit
    FTopPower = std::max(FNumber.WholeDigits(), FLayout.leastWholeDigits) - 1;
    FDecimals = std::max(FNumber.Decimals(), FLayout.leastDecimals);
    FTopBlank = std::max(FTopPower, FLayout.wholeWidth - 1);
    FLastBlank = std::max(FDecimals, FLayout.decimalWidth);
    FPower = std::max(FTopBlank, FLayout.wholePlaces - 1);
  }

  std::string Write(bool withSign) && {
    if (withSign && FNumber.IsNegative()) FText = "-";
    for (int place = FLayout.wholePlaces; !FSection.empty();) {
      const std::string_view item = TakeItem(FSection);
      if (IsPlaceholder(item)) {
        // The first placeholder also takes the digits that have none of their own.
        for (--place; FPower >= place; --FPower) AppendDigit(FPower);
      } else if (ExponentLength(item) > 0) {
        AppendExponent(item);
      } else if (IsQuote(item[0])) {
        FText += item.substr(1, item.find(item[0], 1) - 1);
      } else if (item != "." && item != ",") {
        FText += item;
      }
    }
    return std::move(FText);
  }

 private:
  // Leaves as many whole digits as the section has places; or, when some of those places are "#", as
  // ##0.0E+0 has, makes the exponent a multiple of their number (engineering notation: 1.2E+3, 12.3E+3).
  void Normalize() {
    if (FNumber.IsZero()) return;
    const int places = FLayout.wholePlaces;
    int shift = FNumber.WholeDigits() - places;
    if (places > 1 && FLayout.leastWholeDigits < places) {
      const int leading = FNumber.WholeDigits() - 1;  // the power of ten of the first digit
      shift = (leading >= 0 ? leading / places : -((-leading + places - 1) / places)) * places;
    }
    FNumber.MovePoint(-shift);
    FExponent += shift;
  }

  void AppendDigit(int power) {
    if (power > FTopBlank || -power > FLastBlank) return;
    if (power == -1) FText += FormatSettings().DecimalSeparator;
    if (power > FTopPower || -power > FDecimals) {
      FText += ' ';
      return;
    }
    FText += FNumber.Digit(power);
    if (FLayout.grouped && power > 0 && power % 3 == 0) FText += FormatSettings().ThousandSeparator;
  }

  void AppendExponent(std::string_view item) {
    const char* sign = FExponent < 0 ? "-" : item[1] == '+' ? "+" : "";
    FText += fmt::format("{}{}{:0{}}", item[0], sign, std::abs(FExponent), std::ranges::count(item, '0'));
  }

  std::string_view FSection;
  TLayout FLayout;
  TDecimal FNumber;
  int FExponent = 0;
  int FTopPower = 0;   // of the first digit shown
  int FDecimals = 0;   // shown
  int FTopBlank = 0;   // of the first digit or blank shown
  int FLastBlank = 0;  // decimals shown, blanks included
  int FPower = 0;      // of the next digit to write
  std::string FText;
};

// Empty when the format has no such section.
std::string_view Section(std::string_view format, int index) {
  for (std::string_view rest = format; !rest.empty();) {
    if (TakeItem(rest) != ";") continue;
    if (index-- == 0) return format.substr(0, format.size() - rest.size() - 1);
    format = rest;
  }
  return index == 0 ? format : std::string_view();
}

template <class PlainText>
std::string Format(std::string_view format, const TDecimal& number, PlainText plainText) {
  const int index = number.IsZero() ? 2 : number.IsNegative() ? 1 : 0;
  const std::string_view own = Section(format, index);
  const std::string_view section = own.empty() ? Section(format, 0) : own;
  return section.empty() ? plainText() : TFloatWriter(section, number).Write(own.empty());
}

}  // namespace

std::string FormatFloat(std::string_view format, double value) {
  if (!std::isfinite(value)) return FloatToStr(value);
  return Format(format, TDecimal(value), [&] { return FloatToStr(value); });
}

std::string FormatFloat(std::string_view format, TCurrency value) {
  return Format(format, TDecimal(value), [&] { return CurrToStr(value); });
}

}  // namespace vantrel
