/*
 * Writes a date and time in the form that a format string describes. The value is decoded once;
 * then AppendItem takes one item at a time off the front of the format: quoted text, an AM/PM
 * mark, a run of one letter, or a single character to copy. Letters that stand for a format of
 * FormatSettings send that format through the same Append. FAfterHour carries over between items
 * and decides whether "m" means month or minute.
 */
#include <cmath>
#include <iterator>

#include <fmt/format.h>

#include "platform/core/date_time.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"

namespace vantrel {
namespace {

constexpr std::string_view kMonths[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
constexpr std::string_view kDaysFromDayZero[] = {"Saturday",  "Sunday",   "Monday", "Tuesday",
                                                 "Wednesday", "Thursday", "Friday"};

// The length of the AM/PM mark that the format starts with, or 0.
size_t MeridiemLength(std::string_view format) {
  for (const std::string_view mark : {"AM/PM", "AMPM", "A/P"}) {
    if (SameText(format.substr(0, mark.size()), mark)) return mark.size();
  }
  return 0;
}

bool IsQuote(char c) { return c == '"' || c == '\''; }

bool HasMeridiem(std::string_view format) {
  for (size_t at = 0; at < format.size(); ++at) {
    if (MeridiemLength(format.substr(at))) return true;
    // Skips quoted text, so that letters in it don't count as a mark; an unclosed quote runs to
    // the end.
    if (IsQuote(format[at])) at = std::min(format.find(format[at], at + 1), format.size());
  }
  return false;
}

class TDateTimeWriter {
 public:
  // A value that DecodeDateTime refuses throws here, before any text is written.
  explicit TDateTimeWriter(TDateTime value) : FParts(DecodeDateTime(value)) {}

  std::string Write(std::string_view format) && {
    Append(format);
    return std::move(FText);
  }

 private:
  void Append(std::string_view format) {
    while (!format.empty()) format.remove_prefix(AppendItem(format));
  }

  // Returns how much of the format was used.
  size_t AppendItem(std::string_view format) {
    const char first = format.front();
    if (IsQuote(first)) {
      const size_t end = std::min(format.find(first, 1), format.size());
      FText += format.substr(1, end - 1);
      return std::min(end + 1, format.size());
    }
    if (const size_t length = MeridiemLength(format)) {
      // The mark's own letters are written: at 14:00 "a/p" gives "p". "ampm" has no slash to split
      // at, so "AM/PM" stands in for it.
      const auto halves = Split(length == 4 ? "AM/PM" : format.substr(0, length), "/");
      FText += halves[FParts.hour >= 12];
      return length;
    }
    size_t count = 1;
    while (count < format.size() && AsciiUpper(format[count]) == AsciiUpper(first)) ++count;
    if (AppendField(AsciiUpper(first), count, format)) {
      // Changed only after AppendField, which needs to know what came before. Quotes, marks and
      // copied characters leave it alone, so the colon in "h:mm" keeps mm as minutes.
      FAfterHour = AsciiUpper(first) == 'H';
      return count;
    }
    FText += first == '/' ? FSettings.DateSeparator : first == ':' ? FSettings.TimeSeparator : first;
    return 1;
  }

  bool AppendField(char letter, size_t count, std::string_view rest) {
    switch (letter == 'M' && FAfterHour && count <= 2 ? 'N' : letter) {
      case 'Y':
        // A single y is written like yy, and yyy like yyyy: 2005 gives "05" or "2005".
        count <= 2 ? AppendNumber(FParts.year % 100, 2) : AppendNumber(FParts.year, 4);
        return true;
      case 'M':
        count <= 2 ? AppendNumber(FParts.month, count) : AppendName(kMonths[FParts.month - 1], count);
        return true;
      case 'D':
        AppendDay(count);
        return true;
      case 'H':
        // With a mark, hour 0 becomes 12 and 13 becomes 1. The search starts at this field, so a
        // mark ahead of the hour doesn't count.
        AppendNumber(HasMeridiem(rest) ? (FParts.hour + 11) % 12 + 1 : FParts.hour,
                     std::min<size_t>(count, 2));
        return true;
      case 'N':
        AppendNumber(FParts.minute, std::min<size_t>(count, 2));
        return true;
      case 'S':
        AppendNumber(FParts.second, std::min<size_t>(count, 2));
        return true;
      case 'Z':
        AppendNumber(FParts.millisecond, std::min<size_t>(count, 3));
        return true;
      case 'T':
        Append(count == 1 ? FSettings.ShortTimeFormat : FSettings.LongTimeFormat);
        return true;
      case 'C':
        Append(FSettings.ShortDateFormat);
        if (FParts.HasTime()) Append(" " + FSettings.LongTimeFormat);
        return true;
      default:
        return false;
    }
  }

  void AppendDay(size_t count) {
    if (count <= 2) return AppendNumber(FParts.day, count);
    if (count > 4) return Append(count == 5 ? FSettings.ShortDateFormat : FSettings.LongDateFormat);
    const TDateTime day = TryEncodeDateTime({FParts.year, FParts.month, FParts.day}).value_or(TDateTime{});
    // In C++ the remainder of a negative number is not positive, hence the added 7: day -1,
    // 1899-12-29, gives 6, Friday.
    AppendName(kDaysFromDayZero[(std::lround(day.days) % 7 + 7) % 7], count);
  }

  void AppendNumber(int value, size_t width) {
    // The width pads but doesn't cut: 12 at width 1 is still "12".
    fmt::format_to(std::back_inserter(FText), "{:0{}}", value, width);
  }
  void AppendName(std::string_view name, size_t count) { FText += count == 3 ? name.substr(0, 3) : name; }

  const TFormatSettings& FSettings = FormatSettings();
  TDateTimeParts FParts;
  bool FAfterHour = false;
  std::string FText;
};

}  // namespace

std::string FormatDateTime(std::string_view format, TDateTime value) {
  return TDateTimeWriter(value).Write(format.empty() ? "c" : format);
}

std::string DateTimeToStr(TDateTime value) { return FormatDateTime("c", value); }

}  // namespace vantrel
