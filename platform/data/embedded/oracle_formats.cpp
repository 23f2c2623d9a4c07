/*
 * Turns dates into text and back, cuts them down to a unit and lays out numbers, by Oracle's
 * format masks. Date masks go through ParseMask, which breaks them into items that point at a part
 * of TDateTimeParts or hold literal text, and the callers walk those items in order. Stored dates
 * have one fixed shape and need no mask. Number masks take a separate path: the whole part is
 * filled from right to left, then the decimals follow. A mask that cannot be read throws
 * EDatabaseError, while ParseStoredDate answers with none.
 */
#include "platform/data/embedded/oracle_formats.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "platform/core/text.h"
#include "platform/data/connection.h"

namespace vantrel {
namespace {

constexpr int kMonthsPerQuarter = 3;
constexpr int kYearsPerCentury = 100;
constexpr int kHoursOnDial = 12;

// From the largest unit to the smallest.
enum class TUnit { Year, ShortYear, Quarter, Month, Day, Hour, DialHour, Minute, Second, FillMode, Literal };

struct TMaskItem {
  std::string_view text;
  TUnit unit = TUnit::Literal;
  int TDateTimeParts::*part = nullptr;
  size_t digits = 0;
};

// Longer names come before those that they begin with.
constexpr TMaskItem kMaskItems[] = {
    {"yyyy", TUnit::Year, &TDateTimeParts::year, 4},
    {"yy", TUnit::ShortYear, &TDateTimeParts::year, 2},
    {"q", TUnit::Quarter, &TDateTimeParts::month, 1},
    {"mm", TUnit::Month, &TDateTimeParts::month, 2},
    {"dd", TUnit::Day, &TDateTimeParts::day, 2},
    {"hh24", TUnit::Hour, &TDateTimeParts::hour, 2},
    {"hh12", TUnit::DialHour, &TDateTimeParts::hour, 2},
    {"hh", TUnit::DialHour, &TDateTimeParts::hour, 2},
    {"mi", TUnit::Minute, &TDateTimeParts::minute, 2},
    {"ss", TUnit::Second, &TDateTimeParts::second, 2},
    {"fm", TUnit::FillMode},
};

[[noreturn]] void FailMask(std::string_view mask) {
  throw EDatabaseError(fmt::format("ORA-01821: date format not recognized ('{}')", mask));
}

[[noreturn]] void FailDate(std::string_view text) {
  throw EDatabaseError(fmt::format("ORA-01861: literal does not match format string ('{}')", text));
}

// The literal items are views into `mask`, so its text must outlive the result.
std::vector<TMaskItem> ParseMask(std::string_view mask) {
  std::vector<TMaskItem> items;
  for (std::string_view rest = mask; !rest.empty();) {
    const auto* known = std::ranges::find_if(kMaskItems, [&](const TMaskItem& item) {
      return SameText(rest.substr(0, item.text.size()), item.text);
    });
    if (rest[0] == '"') {
      const size_t closing = rest.find('"', 1);
      if (closing == std::string_view::npos) FailMask(mask);
      items.push_back({rest.substr(1, closing - 1)});
      // Both quotes go as well: for "T"hh24 `closing` is 2, the item is T and three characters are
      // dropped.
      rest.remove_prefix(closing + 1);
      continue;
    }
    // An unknown letter is an error, but any other unknown character becomes a literal of one
    // character.
    if (known == std::end(kMaskItems) && IsAsciiLetter(rest[0])) FailMask(mask);
    items.push_back(known != std::end(kMaskItems) ? *known : TMaskItem{rest.substr(0, 1)});
    rest.remove_prefix(items.back().text.size());
  }
  return items;
}

// Month 5 gives quarter (5 - 1) / 3 + 1 = 2. On the dial, hour 0 gives 11 % 12 + 1 = 12 and hour
// 13 gives 24 % 12 + 1 = 1.
int ShownValue(TUnit unit, int value) {
  if (unit == TUnit::ShortYear) return value % kYearsPerCentury;
  if (unit == TUnit::Quarter) return (value - 1) / kMonthsPerQuarter + 1;
  return unit == TUnit::DialHour ? (value + kHoursOnDial - 1) % kHoursOnDial + 1 : value;
}

// Takes up to `maxDigits` digits off the text; none when it does not begin with one.
std::optional<int> TakeNumber(std::string_view& text, size_t maxDigits) {
  int value = 0;
  size_t count = 0;
  for (; count < std::min(maxDigits, text.size()) && IsDigit(text[count]); ++count) {
    value = value * 10 + (text[count] - '0');
  }
  text.remove_prefix(count);
  return count > 0 ? std::optional(value) : std::nullopt;
}

std::string_view WithoutFillMode(std::string_view mask) {
  return mask.substr(SameText(mask.substr(0, 2), "fm") ? 2 : 0);
}

// None when the digits do not fit.
std::optional<std::string> FormatWholePart(std::string_view digits, std::string_view mask) {
  std::string text;
  // `left` counts the mask characters still to fill. The loop goes on while digits remain or a 0
  // stands in the unfilled part, so 5 gives 5 by 9,990 but 0,005 by 0,000. A comma is written only
  // if the loop gets that far.
  for (size_t left = mask.size(); left > 0 && (!digits.empty() || mask.find('0') < left); --left) {
    const bool takesDigit = mask[left - 1] != ',' && !digits.empty();
    text += takesDigit ? digits.back() : mask[left - 1] == ',' ? ',' : '0';
    digits.remove_suffix(takesDigit);
  }
  // Digits left over mean that the mask is too short.
  if (!digits.empty()) return std::nullopt;
  return std::string(text.rbegin(), text.rend());
}

}  // namespace

double ToWholeSeconds(double days) {
  constexpr double kSecondsPerDay = 86'400;
  return std::round(days * kSecondsPerDay) / kSecondsPerDay;
}

std::string StoredDate(TDateTime value) {
  // Rounding the whole day count before it is split lets the carry run through every part:
  // 23:59:59.7 becomes midnight of the next day.
  const TDateTimeParts parts = DecodeDateTime({ToWholeSeconds(value.days)});
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", parts.year, parts.month, parts.day, parts.hour,
                     parts.minute, parts.second);
}

std::optional<TDateTime> ParseStoredDate(std::string_view text) {
  constexpr std::string_view kDatePattern = "0000-00-00";
  constexpr std::string_view kPattern = "0000-00-00 00:00:00";
  if (text.size() != kPattern.size() && text.size() != kDatePattern.size()) return std::nullopt;
  // The parts that a text of ten characters lacks stay zero, which makes it midnight.
  int numbers[6] = {};
  int* number = numbers;
  for (size_t i = 0; i < text.size(); ++i) {
    // A 0 in the pattern stands for any digit, and other characters must match exactly. The
    // pattern begins with the date pattern, so it serves both lengths. Its five separators move
    // `number` no further than the sixth element.
    if (kPattern[i] == '0' ? !IsDigit(text[i]) : text[i] != kPattern[i]) return std::nullopt;
    if (kPattern[i] == '0') {
      *number = *number * 10 + (text[i] - '0');
    } else {
      ++number;
    }
  }
  const auto [year, month, day, hour, minute, second] = numbers;
  return TryEncodeDateTime({year, month, day, hour, minute, second});
}

std::string FormatDateByMask(TDateTime value, std::string_view mask) {
  const TDateTimeParts parts = DecodeDateTime(value);
  std::string text;
  bool padded = true;
  for (const TMaskItem& item : ParseMask(mask)) {
    // Each fm flips the padding, so 5 March is 5.3 by fmdd.mm but 5.03 by fmdd.fmmm.
    if (item.unit == TUnit::FillMode) padded = !padded;
    if (item.unit == TUnit::Literal) text += item.text;
    if (item.part)
      text += fmt::format("{:0{}}", ShownValue(item.unit, parts.*item.part), padded ? item.digits : 1);
  }
  return text;
}

// As in Oracle, any punctuation stands for any other, and the time may be left out.
TDateTime ParseDateByMask(std::string_view text, std::string_view mask) {
  const TDateTimeParts today = DecodeDateTime(Now());
  // Parts that the mask does not name come from here: a mask with only a time gives the first day
  // of the current month.
  TDateTimeParts parts{.year = today.year, .month = today.month, .day = 1};
  std::string_view rest = Trim(text);
  for (const TMaskItem& item : ParseMask(mask)) {
    // The item for q points at the month, so reading it would turn quarter 2 into February.
    if (item.unit == TUnit::Quarter) FailMask(mask);
    // The literal's own text is not compared. It skips whatever stands before the next digit,
    // letters included, and may skip nothing.
    if (!item.part) {
      while (!rest.empty() && !IsDigit(rest[0])) rest.remove_prefix(1);
    } else if (const auto value = TakeNumber(rest, item.digits)) {
      // A year of two digits falls in the current century: in 2024, 31 is read as 2031.
      parts.*item.part =
          *value + (item.unit == TUnit::ShortYear ? today.year - today.year % kYearsPerCentury : 0);
    } else if (!rest.empty() || item.unit < TUnit::Hour) {
      // A missing number is accepted only at the end of the text and from the hour down. By
      // yyyy-mm-dd hh24:mi, 2024-03-05 passes but 2024-03 fails.
      FailDate(text);
    }
  }
  const auto value = TryEncodeDateTime(parts);
  if (!value || !rest.empty()) FailDate(text);
  return *value;
}

TDateTime TruncateDate(TDateTime value, std::string_view unit) {
  const auto items = ParseMask(SameText(unit, "year") ? "yyyy" : SameText(unit, "month") ? "mm" : unit);
  // The unit must be a single date part; dd.mm, fm alone or an empty unit is refused.
  if (items.size() != 1 || !items[0].part) FailMask(unit);
  const TUnit kept = items[0].unit;
  TDateTimeParts parts = DecodeDateTime(value);
  // Goes back to the quarter's first month: 8 - (8 - 1) % 3 = 7. The comparisons below rely on the
  // order of TUnit, where a smaller value is a larger unit.
  if (kept == TUnit::Quarter) parts.month -= (parts.month - 1) % kMonthsPerQuarter;
  if (kept < TUnit::Quarter) parts.month = 1;
  if (kept < TUnit::Day) parts.day = 1;
  if (kept < TUnit::Hour) parts.hour = 0;
  if (kept < TUnit::Minute) parts.minute = 0;
  if (kept < TUnit::Second) parts.second = 0;
  return TryEncodeDateTime(parts).value();
}

int DecimalsOfMask(std::string_view mask) {
  const size_t point = mask.find('.');
  // Counts from the end, so a leading fm makes no difference: 990.00 gives 6 - 3 - 1 = 2.
  return point == std::string_view::npos ? 0 : static_cast<int>(mask.size() - point - 1);
}

std::string FormatNumberByMask(std::string_view digits, std::string_view mask) {
  const std::string_view picture = WithoutFillMode(mask);
  const std::vector<std::string_view> masks = Split(picture, ".");
  if (masks.size() > 2 || picture.find_first_not_of("90,.") != std::string_view::npos) {
    throw EDatabaseError(fmt::format("ORA-01481: invalid number format model ('{}')", mask));
  }
  const bool padded = picture.size() == mask.size();
  const bool negative = digits.starts_with('-');
  const std::vector<std::string_view> parts = Split(digits.substr(negative), ".");
  // A lone zero before the point is dropped when the mask has decimals, and the mask decides
  // whether it comes back: 0.5 is .50 by 9.99 and 0.50 by 0.99.
  auto text = FormatWholePart(parts[0] == "0" && masks.size() > 1 ? "" : parts[0], masks[0]);
  if (!text) return std::string(picture.size() + 1, '#');
  if (masks.size() > 1) {
    // Under fm, zeros are added only up to the last 0 of the mask: 1.5 stays 1.5 by fm9.99 but is
    // 1.50 by fm9.00. Without any 0, rfind gives npos and adding 1 wraps to 0. The width is a
    // minimum, so longer decimals are not cut here.
    const size_t decimals = padded ? masks[1].size() : masks[1].rfind('0') + 1;
    *text += fmt::format(".{:0<{}}", parts.size() > 1 ? parts[1] : "", decimals);
  }
  // The extra column is for the sign: by 999, 12 takes four characters, as -12 does with one
  // blank.
  return fmt::format("{:>{}}", (negative ? "-" : "") + *text, padded ? picture.size() + 1 : 0);
}

}  // namespace vantrel
