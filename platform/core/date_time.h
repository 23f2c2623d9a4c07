// Dates and times as day serial numbers, to text and back.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

/// Days since 1899-12-30; the fraction is the time of day. Larger is later, before day 0 too.
struct TDateTime {
  double days = 0;

  auto operator<=>(const TDateTime&) const = default;
};

struct TDateTimeParts {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  bool HasTime() const { return hour != 0 || minute != 0 || second != 0 || millisecond != 0; }
  bool operator==(const TDateTimeParts&) const = default;
};

/// None for a date outside the years 1 to 9999, or one that the calendar or the clock does not have.
std::optional<TDateTime> TryEncodeDateTime(const TDateTimeParts& parts);

/// To the nearest millisecond. Fails with EConvertError outside the years 1 to 9999.
TDateTimeParts DecodeDateTime(TDateTime value);

/// The local time.
TDateTime Now();

/// In the format, letter case aside:
///   yy yyyy; m mm mmm mmmm; d dd ddd dddd; h hh; n nn (and m mm after an hour); s ss; z zzz;
///   ddddd, dddddd, t, tt and c for the formats of FormatSettings; ampm, am/pm and a/p for a 12-hour clock;
///   "/" and ":" for the separators. Quoted text and anything else is copied.
std::string FormatDateTime(std::string_view format, TDateTime value);

/// The short date, followed by the long time unless it is midnight.
std::string DateTimeToStr(TDateTime value);

/// Reads year-month-day (also with "/", "." or 年月日) or month/day/year, a time h:m[:s[.z]] [AM|PM], or
/// both.
std::optional<TDateTime> TryStrToDateTime(std::string_view text);

}  // namespace vantrel
