// Dates as the embedded database stores them, and the format masks of to_date and to_char.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/date_time.h"

namespace vantrel {

/// A DATE has no finer unit.
double ToWholeSeconds(double days);

/// "YYYY-MM-DD HH:MM:SS", to the nearest second.
std::string StoredDate(TDateTime value);
/// Reads that form, or its first ten characters.
std::optional<TDateTime> ParseStoredDate(std::string_view text);

/// The mask has yyyy, yy, q, mm, dd, hh24, hh, mi, ss, fm, punctuation and "quoted text".
/// Failures carry Oracle's messages.
std::string FormatDateByMask(TDateTime value, std::string_view mask);
TDateTime ParseDateByMask(std::string_view text, std::string_view mask);

/// The first moment of the year (yyyy), quarter (q), month (mm), day (dd), hour (hh24) or minute (mi).
TDateTime TruncateDate(TDateTime value, std::string_view unit);

/// The mask has 9, 0, "," and ".", perhaps after fm. `digits` is [-]digits[.digits], already rounded to
/// the DecimalsOfMask.
std::string FormatNumberByMask(std::string_view digits, std::string_view mask);
int DecimalsOfMask(std::string_view mask);

}  // namespace vantrel
