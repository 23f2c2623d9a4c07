#include "workbook/date_serials.h"

#include "platform/core/exception.h"

namespace vantrel {
namespace {

constexpr double kFirstOf1900 = 2;        // as a TDateTime; its serial is 1
constexpr double kFirstOfMarch1900 = 61;  // the same as a TDateTime and as a serial
constexpr double kLeapDayOf1900 = 60;     // Excel's 29 February 1900, a serial only

bool IsTimeOfDay(double days) { return days >= 0 && days < 1; }

}  // namespace

std::optional<double> ExcelDaySerial(TDateTime value, bool use1904) {
  if (IsTimeOfDay(value.days)) return value.days;
  if (use1904)
    return value.days >= kDayZeroOf1904 ? std::optional(value.days - kDayZeroOf1904) : std::nullopt;
  if (value.days >= kFirstOfMarch1900) return value.days;
  return value.days >= kFirstOf1900 ? std::optional(value.days - 1) : std::nullopt;
}

std::optional<TDateTime> ExcelSerialDate(double serial, bool use1904) {
  if (use1904) return TDateTime{serial + kDayZeroOf1904};
  if (IsTimeOfDay(serial) || serial >= kFirstOfMarch1900) return TDateTime{serial};
  if (serial < 1 || (serial >= kLeapDayOf1900 && serial < kFirstOfMarch1900)) return std::nullopt;
  return TDateTime{serial + 1};
}

TVariant ExcelDateCell(TDateTime value, bool use1904) {
  if (const std::optional<double> serial = ExcelDaySerial(value, use1904)) return *serial;
  try {
    return TVariant(value).AsText();
  } catch (const EConvertError&) {
    return value.days;  // beyond the calendar's years, as no date at all
  }
}

}  // namespace vantrel
