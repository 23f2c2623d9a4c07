#include <algorithm>
#include <cmath>
#include <span>

#include "platform/core/format_settings.h"
#include "workbook/messages.h"
#include "workbook/text/format_section.h"
#include "workbook/text/fraction.h"
#include "workbook/text_routines.h"

namespace vantrel {
namespace {

using enum TFormatPiece::TKind;
using TPieces = std::span<const TFormatPiece>;

constexpr std::u16string_view kNegativeDate = u"###################";
constexpr double kSecondsPerDay = 86400;
constexpr double kMostElapsedSeconds = 4294967296.0;
constexpr std::string_view kNoTime = "##";  // as for a date beyond the calendar

// A text that FormatFloat and FormatDateTime copy as it is.
std::string Verbatim(std::string_view text) { return '"' + ReplaceAll(text, "\"", R"("'"'")") + '"'; }

bool ShowsDigits(const TFormatPiece& piece) {
  return piece.kind == Digits && piece.text.find_first_of("0#?") != std::string::npos;
}

bool IsDateField(const TFormatPiece& piece) {
  return piece.kind == Elapsed || piece.kind == Meridiem ||
         (piece.kind == Date && IsAsciiLetter(piece.text[0]));
}

// Each "%" multiplies by a hundred, and each "," right after the last digit divides by a thousand.
double Scaled(TPieces pieces, double value) {
  int thousands = 0;
  for (const TFormatPiece& piece : pieces) {
    if (piece.kind != Digits) continue;
    value *= std::pow(100, std::ranges::count(piece.text, '%'));
    if (!ShowsDigits(piece)) continue;
    thousands = 0;
    for (size_t at = piece.text.find_last_of("0#?") + 1; piece.text[at] == ','; ++at) ++thousands;
  }
  return value / std::pow(1000, thousands);
}

// Without the commas that scale, which FormatFloat would take for grouping.
std::string DigitPattern(const TFormatPiece& piece) {
  std::string pattern = piece.text;
  const size_t end = pattern.find_last_of("0#?") + 1;
  return pattern.erase(end, pattern.find_first_not_of(',', end) - end);
}

// The digits run through all pieces, as in 000\-0000. The sign goes before the first number character.
std::string DrawNumber(TPieces pieces, double value) {
  std::string prefix;
  std::string pattern;
  for (const TFormatPiece& piece : pieces) {
    if (piece.kind == Digits) {
      pattern += DigitPattern(piece);
    } else if (pattern.empty()) {
      prefix += piece.text;
    } else {
      pattern += Verbatim(piece.text);
    }
  }
  if (pattern.empty()) return prefix;
  const double scaled = Scaled(pieces, value);
  const std::string text = FormatFloat(pattern, scaled);
  // A negative number's sign goes before the text in front of it, as in -$1,234.57, and stays when the
  // number rounds to 0, as -0.4 shows -0.
  if (scaled < 0) {
    const std::string size = FormatFloat(pattern, -scaled);
    if (text == '-' + size || text == size) return '-' + prefix + size;
  }
  return prefix + text;
}

// As in (General): the text around the number as it is, the sign before all.
std::string DrawGeneral(TPieces pieces, double value) {
  std::string text = value < 0 ? "-" : "";
  for (const TFormatPiece& piece : pieces)
    text += piece.kind == General ? ToUtf8(TVariant(std::abs(value)).AsWideText()) : piece.text;
  return text;
}

bool IsSeconds(const TFormatPiece& piece) {
  return (piece.kind == Date || piece.kind == Elapsed) && piece.text[0] == 'S';
}

bool IsFractionOfSeconds(const TFormatPiece& piece, char lastField) {
  return lastField == 'S' && piece.kind == Digits && (piece.text[0] == '.' || piece.text[0] == ',');
}

// The time rounded to what the format shows of its seconds: whole seconds, or the fraction after them.
// Rounding carries into the minutes, hours and days, as 0:59:59.6 shows 1:00:00.
double RoundedToShownSeconds(TPieces pieces, double value) {
  constexpr size_t kMostDecimals = 3;
  size_t decimals = 0;
  char lastField = 0;
  for (const TFormatPiece& piece : pieces) {
    if (IsFractionOfSeconds(piece, lastField)) decimals = std::min(piece.text.size() - 1, kMostDecimals);
    if (IsDateField(piece)) lastField = IsSeconds(piece) ? 'S' : piece.text[0];
  }
  const double steps = kSecondsPerDay * std::pow(10, decimals);
  const double rounded = std::round(value * steps) / steps;
  return std::isfinite(rounded) ? rounded : value;
}

// Translates the pieces into one format for FormatDateTime, so that an hour can see its AM/PM.
class TDateDrawer {
 public:
  TDateDrawer(TPieces pieces, double value, bool use1904)
      : FPieces(pieces), FValue(RoundedToShownSeconds(pieces, value)), FUse1904(use1904) {}

  std::string Draw() {
    // An elapsed time counts back from zero: -12:00 for half a day before it.
    const bool elapsed =
        std::ranges::any_of(FPieces, [](const TFormatPiece& piece) { return piece.kind == Elapsed; });
    if (elapsed && FValue < 0) return '-' + TDateDrawer(FPieces, -FValue, FUse1904).Draw();
    // Elapsed times count seconds in 32 bits, as LibreOffice's do: some 136 years.
    if (elapsed && Milliseconds() / 1000 >= kMostElapsedSeconds) return std::string(kNoTime);
    std::string format;
    for (size_t at = 0; at < FPieces.size(); ++at) {
      format += Translate(at);
      if (IsDateField(FPieces[at])) FLastField = FPieces[at].text[0];
    }
    return FormatExcelDate(format, FUse1904, FValue);
  }

 private:
  std::string Translate(size_t at) const {
    constexpr size_t kMonthInitial = 5;
    const TFormatPiece& piece = FPieces[at];
    switch (piece.kind) {
      case Date:
        if (piece.text == std::string(kMonthInitial, 'M'))
          return Verbatim(FormatExcelDate("mmmm", FUse1904, FValue).substr(0, 1));
        return IsMinutes(at) ? std::string(piece.text.size(), 'N') : piece.text;
      case Meridiem:
        return piece.text;
      case Elapsed:
        return Verbatim(ElapsedTime(piece.text));
      case Digits:
        return Verbatim(ShowsDigits(piece) ? DigitsInDate(piece.text) : piece.text);
      default:
        return Verbatim(piece.text);
    }
  }

  // "m" is the month, except after hours or before seconds.
  bool IsMinutes(size_t at) const {
    if (FPieces[at].text != "M" && FPieces[at].text != "MM") return false;
    const TPieces later = FPieces.subspan(at + 1);
    const auto next = std::ranges::find_if(later, IsDateField);
    return FLastField == 'H' || (next != later.end() && next->text[0] == 'S');
  }

  double Milliseconds() const { return std::round(std::abs(FValue) * kSecondsPerDay * 1000); }

  std::string ElapsedTime(std::string_view letters) const {
    const double seconds = letters[0] == 'H' ? 3600 : letters[0] == 'M' ? 60 : 1;
    return FormatFloat(std::string(letters.size(), '0'), std::floor(Milliseconds() / (seconds * 1000)));
  }

  // After the seconds, ".00" shows their fraction.
  std::string DigitsInDate(const std::string& pattern) const {
    const bool fraction = IsFractionOfSeconds({Digits, pattern}, FLastField);
    if (!fraction) return FormatFloat(pattern, FValue);
    std::string digits = FormatFloat("000", std::fmod(Milliseconds(), 1000));
    digits.resize(pattern.size() - 1, '0');
    return pattern[0] + digits;
  }

  TPieces FPieces;
  double FValue;
  bool FUse1904;
  char FLastField = 0;
};

// The formats that stand for the long date and the long time of the process.
std::optional<std::string> SystemFormat(std::string_view format) {
  if (format.find("[$-") == std::string_view::npos) return std::nullopt;
  const std::string upper = UpperCase(format);
  if (upper.find("[$-F800]") != std::string::npos) return FormatSettings().LongDateFormat;
  if (upper.find("[$-F400]") != std::string::npos) return FormatSettings().LongTimeFormat;
  return std::nullopt;
}

struct TChosenSection {
  size_t index;
  bool dropsSign;  // the section stands for negative numbers, and shows their sign, if at all, by itself
};

// With conditions, as [>=1000]0.0,"K";0, the first section whose condition holds draws the number; a section
// without a condition takes what the ones before it leave. The sign goes, as it does without conditions,
// where the section is one for negative numbers: the second one, or one for [<0] or [<=0].
std::optional<TChosenSection> ChosenByCondition(const std::vector<std::string_view>& sections,
                                                double number) {
  using enum TCondition::TOperator;
  constexpr size_t kConditionalSections = 2;
  const size_t conditional = std::min(sections.size(), kConditionalSections);
  bool any = false;
  for (size_t index = 0; index < conditional; ++index) {
    const std::optional<TCondition> condition = ConditionOf(sections[index]);
    any |= condition.has_value();
    if (condition && !condition->Holds(number)) continue;
    if (!any) return std::nullopt;
    const bool forNegatives =
        index == 1 ||
        (condition && (condition->op == Less || condition->op == LessOrEqual) && condition->bound == 0);
    return TChosenSection{index, number < 0 && forNegatives};
  }
  return any ? std::optional(TChosenSection{std::min(conditional, sections.size() - 1), false})
             : std::nullopt;
}

TRenderedText RenderNumber(const TVariant& value, std::string_view format, bool use1904) {
  double number = value.AsFloat();
  if (const auto system = SystemFormat(format)) return {ToUtf16(FormatExcelDate(*system, use1904, number))};
  const std::vector<std::string_view> sections = SplitSections(format);
  const std::optional<TChosenSection> chosen = ChosenByCondition(sections, number);
  size_t index = chosen ? chosen->index : number < 0 ? 1 : number == 0 ? 2 : 0;
  if (index >= sections.size()) index = 0;
  if (index == 1 && value.Is<TDateTime>()) return {std::u16string(kNegativeDate)};
  if (chosen ? chosen->dropsSign : index == 1) number = -number;
  const TFormatSection section = ParseSection(sections[index]);
  const bool isDate = std::ranges::any_of(section.pieces, IsDateField);
  const bool isFraction = !isDate && section.Has({Date, "/"});
  if (!section.understood || section.Has({Text, "@"})) return {value.AsWideText(), section.color};
  if (!isDate &&
      std::ranges::any_of(section.pieces, [](const TFormatPiece& piece) { return piece.kind == General; }))
    return {ToUtf16(DrawGeneral(section.pieces, number)), section.color};
  if (isFraction) {
    const std::optional<std::string> fraction = DrawFraction(section.pieces, number);
    return {fraction ? ToUtf16(*fraction) : value.AsWideText(), section.color};
  }
  return {ToUtf16(isDate ? TDateDrawer(section.pieces, number, use1904).Draw()
                         : DrawNumber(section.pieces, number)),
          section.color};
}

TRenderedText RenderText(std::u16string text, std::string_view format) {
  constexpr size_t kTextSection = 3;
  const std::vector<std::string_view> sections = SplitSections(format);
  const bool hasOwn = sections.size() > kTextSection;
  if (!hasOwn && sections[0].find('@') == std::string_view::npos) return {std::move(text)};
  const TFormatSection section = ParseSection(sections[hasOwn ? kTextSection : 0]);
  const auto fits = [](const TFormatPiece& piece) { return piece.kind == Literal || piece.kind == Text; };
  if (!section.understood || !std::ranges::all_of(section.pieces, fits))
    return {std::move(text), section.color};
  std::u16string drawn;
  for (const TFormatPiece& piece : section.pieces) drawn += piece.kind == Text ? text : ToUtf16(piece.text);
  return {std::move(drawn), section.color};
}

}  // namespace

TRenderedText RenderNumberFormat(const TVariant& value, std::u16string_view format, bool use1904) {
  if (const bool* flag = value.If<bool>()) return {ToUtf16(*flag ? msg::kTrue : msg::kFalse)};
  if (format.empty()) return {value.AsWideText()};
  if (value.IsText()) return RenderText(value.AsWideText(), ToUtf8(format));
  if (value.IsNumber() || value.Is<TDateTime>()) return RenderNumber(value, ToUtf8(format), use1904);
  return {value.AsWideText()};
}

}  // namespace vantrel
