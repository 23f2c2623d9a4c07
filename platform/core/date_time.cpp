/*
 * Turns calendar fields into day numbers and back, and reads dates and times from text. The parser
 * fills one TDateTimeParts, the date first and then the time, and each step takes what it has read
 * off the front of FRest. It checks few of the values itself: TryEncodeDateTime refuses the
 * impossible ones, for the parser and for Now alike.
 */
#include "platform/core/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <initializer_list>

#include <fmt/format.h>

#include "platform/core/exception.h"
#include "platform/core/text.h"

namespace vantrel {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days kDayZero = chrono::year(1899) / 12 / 30;
constexpr double kFirstDay = -693593;  // 0001-01-01
constexpr double kLastDay = 2958465;   // 9999-12-31
constexpr double kMillisecondsPerDay = 86'400'000;

constexpr bool Within(int value, int low, int high) { return value >= low && value <= high; }

class TDateTimeParser {
 public:
  explicit TDateTimeParser(std::string_view text) : FRest(Trim(text)) {}

  std::optional<TDateTime> Parse() {
    const std::string_view whole = FRest;
    if (!ReadDate()) {
      // Without a date, the text is read again from its start as a time. The parts go back to
      // their defaults, 1899-12-30, so "06:00" yields 0.25.
      FRest = whole;
      FParts = {};
    } else if (FRest.empty()) {
      return TryEncodeDateTime(FParts);
    } else if (!Accept({"T"})) {
      FRest = Trim(FRest);
    }
    return ReadTime() && FRest.empty() ? TryEncodeDateTime(FParts) : std::nullopt;
  }

 private:
  bool Accept(std::initializer_list<std::string_view> choices) {
    // A choice longer than the rest can't match, since substr then returns less. Without a match
    // nothing is taken.
    const auto* found = std::ranges::find_if(
        choices, [&](std::string_view choice) { return SameText(FRest.substr(0, choice.size()), choice); });
    if (found != choices.end()) FRest.remove_prefix(found->size());
    return found != choices.end();
  }

  // Returns the number of digits read.
  size_t ReadNumber(int& value, size_t maxDigits) {
    // No caller asks for more than six digits, so the int can't overflow.
    size_t digits = 0;
    for (value = 0; digits < std::min(maxDigits, FRest.size()) && IsDigit(FRest[digits]); ++digits) {
      value = value * 10 + (FRest[digits] - '0');
    }
    FRest.remove_prefix(digits);
    return digits;
  }

  bool ReadDate() {
    const size_t firstDigits = ReadNumber(FParts.year, 4);
    if (!firstDigits || !Accept({"-", "/", ".", "年"})) return false;
    if (!ReadNumber(FParts.month, 2) || !Accept({"-", "/", ".", "月"})) return false;
    const size_t lastDigits = ReadNumber(FParts.day, 4);
    Accept({"日"});
    if (firstDigits == 4) return lastDigits > 0;
    // The fields came in the order month, day, year: "3/5/2024" left year 3, month 5 and day 2024,
    // which turn into 2024-03-05.
    FParts = {.year = FParts.day, .month = FParts.year, .day = FParts.month};
    return lastDigits == 4;
  }

  bool ReadTime() {
    if (!ReadNumber(FParts.hour, 2) || !Accept({":"}) || !ReadNumber(FParts.minute, 2)) return false;
    if (Accept({":"}) && !ReadSeconds()) return false;
    FRest = Trim(FRest);
    const bool afternoon = Accept({"PM"});
    if (!afternoon && !Accept({"AM"})) return true;
    if (FParts.hour > 12) return false;
    // 12 is the first hour of each half: 12:05 AM gives hour 0, 12:05 PM gives 12 and 1:05 PM
    // gives 13.
    FParts.hour = FParts.hour % 12 + (afternoon ? 12 : 0);
    return true;
  }

  bool ReadSeconds() {
    if (!ReadNumber(FParts.second, 2)) return false;
    if (!Accept({"."})) return true;
    // Scales a short fraction to milliseconds: ".5" reads 5 and becomes 500.
    for (size_t digits = ReadNumber(FParts.millisecond, 3); digits < 3; ++digits) FParts.millisecond *= 10;
    int finer = 0;
    // Up to six finer digits are dropped without rounding. A digit beyond them stays in FRest, and
    // Parse then refuses the text.
    ReadNumber(finer, 6);
    return true;
  }

  std::string_view FRest;
  TDateTimeParts FParts;
};

}  // namespace

std::optional<TDateTime> TryEncodeDateTime(const TDateTimeParts& parts) {
  if (!Within(parts.year, 1, 9999) || !Within(parts.month, 1, 12) || !Within(parts.day, 1, 31) ||
      !Within(parts.hour, 0, 23) || !Within(parts.minute, 0, 59) || !Within(parts.second, 0, 59) ||
      !Within(parts.millisecond, 0, 999)) {
    return std::nullopt;
  }
  const chrono::year_month_day date = chrono::year(parts.year) / parts.month / parts.day;
  // Catches a day that its month lacks, such as 30 February.
  if (!date.ok()) return std::nullopt;
  const int time = ((parts.hour * 60 + parts.minute) * 60 + parts.second) * 1000 + parts.millisecond;
  // The time is added before day 0 as well: 1899-12-29 18:00 is -1 + 0.75 = -0.25.
  return TDateTime{static_cast<double>((chrono::sys_days(date) - kDayZero).count()) +
                   time / kMillisecondsPerDay};
}

TDateTimeParts DecodeDateTime(TDateTime value) {
  // NaN passes both comparisons, so it needs its own test; llround below must get a finite number.
  if (std::isnan(value.days) || value.days < kFirstDay || value.days >= kLastDay + 1) {
    throw EConvertError(fmt::format("'{}' is not a valid date and time", value.days));
  }
  const auto moment = kDayZero + chrono::milliseconds(std::llround(value.days * kMillisecondsPerDay));
  // floor finds the earlier midnight before day 0 too: -0.25 gives 1899-12-29 and 18 hours, where
  // truncation would give day 0 and a negative time.
  const auto midnight = chrono::floor<chrono::days>(moment);
  const chrono::year_month_day date(midnight);
  const chrono::hh_mm_ss time(moment - midnight);
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          static_cast<int>(time.hours().count()),
          static_cast<int>(time.minutes().count()),
          static_cast<int>(time.seconds().count()),
          static_cast<int>(time.subseconds().count())};
}

TDateTime Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_sec can be 60 in a leap second, which TryEncodeDateTime refuses; value() would then throw.
  return TryEncodeDateTime({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                            local.tm_min, std::min(local.tm_sec, 59)})
      .value();
}

std::optional<TDateTime> TryStrToDateTime(std::string_view text) { return TDateTimeParser(text).Parse(); }

}  // namespace vantrel
