// Excel's day serial numbers: the one conversion between them and dates, for the engine and its users.
#pragma once

#include <optional>

#include "platform/core/date_time.h"
#include "platform/core/variant.h"

namespace vantrel {

/// Day 0 of the 1904 date system, as a TDateTime.
inline constexpr double kDayZeroOf1904 = 1462;

/// The serial number of a date in a workbook's date system. The 1900 system counts a 29 February 1900,
/// which was no leap day, so its days before March 1900 are one less than the days since 1899-12-30:
/// 1900-01-01 is 1, 1900-02-28 is 59, 1900-03-01 is 61. None for a date before the system's first day,
/// 1900-01-01 or 1904-01-01, which Excel has no number for. A time of day alone, which a TDateTime holds
/// on day 0, stays that time.
std::optional<double> ExcelDaySerial(TDateTime value, bool use1904);

/// The date of a serial number, the other way. None in the 1900 system for 29 February 1900 (60), which
/// the calendar does not have, and below 1 but for a time of day alone; the 1904 system counts back.
std::optional<TDateTime> ExcelSerialDate(double serial, bool use1904);

/// What a cell takes for a date: its serial number, or, for a date that the system has no number for, its
/// text, which is what Excel keeps of such a date typed into a cell, so that the reader still sees it.
TVariant ExcelDateCell(TDateTime value, bool use1904);

}  // namespace vantrel
