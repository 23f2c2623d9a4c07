/*
 * Runs FormatFloat over a table of formats and doubles, then over TCurrency amounts that a double
 * cannot carry digit for digit.
 */
#include <gtest/gtest.h>

#include "platform/core/numbers.h"

namespace vantrel::test {
namespace {

// Semicolons split a format into positive, negative and zero sections; an empty negative section
// falls back to the first with a minus sign. The double nearest to 1.005 lies just below it, yet
// must give 1.01.
TEST(FormatFloat, FollowsTheFormat) {
  const struct {
    const char* format;
    double value;
    const char* expected;
  } cases[] = {
      {"", 1234.5, "1234.5"},
      {"0", 0, "0"},
      {"#", 0, ""},
      {"0.00", -5, "-5.00"},
      {"#,##0.00", 1234567.891, "1,234,567.89"},
      {",0.##", 1000, "1,000"},
      {"#.##", 0.5, ".5"},
      {".00", 12.5, "12.50"},
      {"0.00", 1.005, "1.01"},
      {"0.00", 0.005, "0.01"},
      {"0.00", 0.0004, "0.00"},
      {"0.00", -0.004, "0.00"},
      {"#,##0", 999.5, "1,000"},
      {"0.00", 12345678901234.56, "12345678901234.56"},
      {"0", 1e20, "100000000000000000000"},
      {"000-0000", 12345, "001-2345"},
      {"0.00E+00", 12345, "1.23E+04"},
      {"0.00E+00", 0.00099999, "1.00E-03"},
      {"0.0e-0", 0, "0.0e0"},
      {"'#;'0\" 元\"", 7, "#;7 元"},
      {"0.0;(0.0);'nil'", -2, "(2.0)"},
      {"0.0;(0.0);'nil'", 0, "nil"},
      {"0.0;;'nil'", -2, "-2.0"},
  };
  for (const auto& each : cases)
    EXPECT_EQ(FormatFloat(each.format, each.value), each.expected) << each.format;
}

TEST(FormatFloat, KeepsEveryDigitOfAnAmount) {
  // TCurrency counts ten-thousandths, so all 19 digits survive with four decimals; the 50 below is
  // 0.005 and rounds up to 0.01.
  EXPECT_EQ(FormatFloat("#,##0.0000", TCurrency{-9'123'456'789'012'345'678}), "-912,345,678,901,234.5678");
  EXPECT_EQ(FormatFloat("0.00", TCurrency{50}), "0.01");
}

}  // namespace
}  // namespace vantrel::test
