#include "workbook/date_serials.h"

#include <gtest/gtest.h>

#include "tests/support/printers.h"

namespace vantrel::test {
namespace {

TDateTime At(int year, int month, int day, int hour = 0, int minute = 0) {
  return TryEncodeDateTime({year, month, day, hour, minute}).value();
}

// Excel's 1900 system counts a 29 February 1900 (its day 60), so it has 1900-01-01 as day 1, not 2; it has
// no number for a day before that, nor the 1904 system for one before 1904-01-01, and such a date stays its
// text, as a date typed into Excel does. Each number comes back as the same date.
TEST(ExcelDaySerial, CountsAsExcelDoesAndComesBack) {
  struct TCase {
    const char* name;
    TDateTime date;
    bool use1904;
    TVariant cell;  // the serial number, or the text
  };
  const TCase cases[] = {
      {"a time alone", TDateTime{0.5}, false, 0.5},
      {"the day before the first", At(1899, 12, 31), false, "1899-12-31"},
      {"the day before, at noon", At(1899, 12, 31, 12), false, "1899-12-31 12:00:00"},
      {"a century before", At(1800, 5, 4), false, "1800-05-04"},
      {"the first day", At(1900, 1, 1), false, 1.0},
      {"the first day, at six", At(1900, 1, 1, 18), false, 1.75},
      {"the last day of February", At(1900, 2, 28), false, 59.0},
      {"the first of March", At(1900, 3, 1), false, 61.0},
      {"a leap day", At(2024, 2, 29), false, 45351.0},
      {"1904: its first day", At(1904, 1, 1), true, 0.0},
      {"1904: a day in 2024", At(2024, 5, 1, 6), true, 43951.25},
      {"1904: a day before", At(1903, 12, 31), true, "1903-12-31"},
      {"1904: a day in 1900", At(1900, 2, 1), true, "1900-02-01"},
      {"1904: a time alone", TDateTime{0.25}, true, 0.25},
  };
  for (const TCase& test : cases) {
    EXPECT_EQ(ExcelDateCell(test.date, test.use1904), test.cell) << test.name;
    const std::optional<double> serial = ExcelDaySerial(test.date, test.use1904);
    EXPECT_EQ(serial.has_value(), !test.cell.IsText()) << test.name;
    if (serial && test.date.days >= 1) {  // a time alone is a time of the 1904 system's first day there
      EXPECT_EQ(ExcelSerialDate(*serial, test.use1904), test.date) << test.name;
    }
  }
}

TEST(ExcelSerialDate, HasNoDateForExcelsLeapDayNorBeforeItsFirstDay) {
  const std::pair<double, std::optional<TDateTime>> cases[] = {
      {0.25, TDateTime{0.25}}, {1, At(1900, 1, 1)}, {59.5, At(1900, 2, 28, 12)}, {60, std::nullopt},
      {60.5, std::nullopt},    {-1, std::nullopt},  {61, At(1900, 3, 1)},
  };
  for (const auto& [serial, date] : cases) EXPECT_EQ(ExcelSerialDate(serial, false), date) << serial;
  EXPECT_EQ(ExcelSerialDate(-1, true), At(1903, 12, 31));
}

}  // namespace
}  // namespace vantrel::test
