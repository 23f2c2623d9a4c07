// Values drawn with their number formats as Excel draws them, checked against LibreOffice where it agrees.
#include <gtest/gtest.h>

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "tests/support/libre_office.h"
#include "tests/support/test_workbook.h"
#include "workbook/text_routines.h"

namespace vantrel::test {
namespace {

constexpr double kMayDay = 45413;  // Wednesday, 2024-05-01

// One number with its format and the text that Excel shows for it. Where libreOfficeDiffers is
// set, the second test expects LibreOffice to show something other than that text, and prints the
// reason if it does not.
struct TExcelCase {
  const char* format;
  double value;
  const char* excel;
  const char* libreOfficeDiffers = nullptr;  // why LibreOffice shows something else, when it does
};

// Exponents of ##0.0E+0 go in steps of three, and rounding may carry into the next: 999.96 becomes
// 1.0E+3. Times round at the last unit shown: 0.041666 days are 3599.94 seconds, so hh:mm:ss gives
// 01:00:00 and mm:ss.00 gives 59:59.94. Fractions with a fixed denominator round the numerator:
// 1.3 in eighths is 1 and 2.4/8, shown as 1 2/8. In some fractions a question mark is escaped so
// that no compiler takes two of them and a slash for a trigraph. A new case needs no other change,
// as both tests walk this table.
const TExcelCase kCases[] = {
    {"\"$\"#,##0.00", -1234.567, "-$1,234.57"},
    {"\"$\"#,##0.00", 1234.567, "$1,234.57"},
    {"[$€-407]\\ 0.0", -2.25, "-€ 2.3"},
    {"#,##0.00 _$;-#,##0.00 _$", -1234.567, "-1,234.57  ", "it pads _$ with two blanks"},
    {"#,##0.00_);(#,##0.00)", -1234.567, "(1,234.57)"},
    {"d-mmm-yy", kMayDay, "1-May-24"},
    {"DD-MMM-YY", kMayDay, "01-May-24"},
    {"h:mm", 0.25, "6:00"},
    {"hh:mm", 0.25, "06:00"},
    {"##0.0E+0", 1234.567, "1.2E+3"},
    {"##0.0E+0", 12345.67, "12.3E+3"},
    {"##0.0E+0", 0.001234, "1.2E-3"},
    {"##0.0E+0", 999.96, "1.0E+3"},
    {"0.00E+00", 12345, "1.23E+04"},
    {"0.0?", 1.5, "1.5 "},
    {"0.0?", 1.25, "1.25"},
    {"??0", 5, "  5"},
    {"_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)", 0, "  -   ",
     "it leaves out the character that * repeats"},
    {"_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)", -1234.5, "  (1,234.50)",
     "it leaves out the character that * repeats"},
    {"# ?/?", 1.5, "1 1/2"},
    {"# ?/?", -1.5, "-1 1/2"},
    {"# ?/?", 0.5, " 1/2"},
    {"# ?/?", 2, "2    "},
    {"# ?/?", 0, "0    "},
    {"?/?", 1.5, "3/2"},
    {"# ?\?/??", 1.25, "1  1/4 "},
    {"# ?\?/??", 3.14159, "3 14/99"},
    {"# ?/8", 1.3, "1 2/8"},
    {"# ?\?/100", 0.257, " 26/100"},
    {"[>=1000]#,##0.0,\"K\";0", 12345, "12.3K"},
    {"[>=1000]#,##0.0,\"K\";0", 999, "999"},
    {"[>=1000]#,##0.0,\"K\";0", -5, "5"},
    {"[>=1000]#,##0.0,\"K\";[<-1000]0.0,\"K\";0", -12345, "12.3K"},
    {"[<=9999999]###-####;(###) ###-####", 5551234, "555-1234"},
    {"[<=9999999]###-####;(###) ###-####", 2125551234, "(212) 555-1234"},
    {"[Red][<0]0.0;[Blue][>0]0.0;0", -2, "2.0"},
    {"[<5]0.0;0", -2, "-2.0"},
    {"[Red][<0]0.0;[Blue][>0]0.0;0", 2, "2.0"},
    {"[Red][<0]0.0;[Blue][>0]0.0;0", 0, "0"},
    {"[<0]\"below\";\"above\"", -1, "below"},
    {"mmmmm", kMayDay, "M"},
    {"mmmmm yy", kMayDay + 92, "A 24"},
    {"[h]:mm", -0.5, "-12:00"},
    {"[h]:mm:ss", 1.99999999, "48:00:00"},
    {"hh:mm:ss", 0.041666, "01:00:00", "it cuts off the fraction of a second that it does not show"},
    {"h:mm:ss", 0.041666, "1:00:00", "it cuts off the fraction of a second that it does not show"},
    {"mm:ss.00", 0.041666, "59:59.94"},
    {"yyyy-mm-dd hh:mm:ss", kMayDay + 0.9999999, "2024-05-02 00:00:00"},
    {"€#,##0.00", 1234.5, "€1,234.50"},
    {"¥#,##0;¥-#,##0", -1234, "¥-1,234"},
    {"£#,##0.00", -5, "-£5.00"},
    {"#,##0 元", 1234, "1,234 元"},
    {"0¢", 5, "5¢"},
    {"0.0°", 21.5, "21.5°"},
    {"*-0", 5, "5"},
    {"General;(General)", -5, "(5)"},
    {"0;General", -5, "5"},
    {"\"Total \"General", -1.5, "-Total 1.5"},
    {"0", -0.4, "-0", "it drops the sign of a number that rounds to 0"},
    {"0.0", -0.04, "-0.0", "it drops the sign of a number that rounds to 0"},
    {"(0)", -5, "-(5)"},
    {"+0", 5, "+5"},
    {"0-", 5, "5-"},
    {"$ 0 ^&'~{}<>=", 5, "$ 5 ^&'~{}<>="},
    {"0:0", 15, "1:5"},
    {"d-mmm-yyyy", 60, "29-Feb-1900", "it has no 29 February 1900, and counts days before March one less"},
    {"d-mmm-yyyy", 59, "28-Feb-1900", "it has no 29 February 1900, and counts days before March one less"},
    {"d-mmm-yyyy", 61, "1-Mar-1900"},
    {"dddd d-mmm-yy", 1, "Sunday 1-Jan-00",
     "it has no 29 February 1900, and counts days before March one less"},
    {"yyyy-mm-dd h:mm", 0.5, "1900-01-00 12:00", "its day 0 is 30 December 1899"},
    {"dddd", 0, "Saturday"},
    {"yyyy-mm-dd", -1, "##", "it shows dates before its day 0"},
    {"h:mm", -0.25, "##", "it shows dates before its day 0"},
    {"[mm]:ss", 0.5, "720:00"},
    {"[s]", 1.0 / 24, "3600"},
    {"[h]:mm", 1000000, "##", "it shows #FMT"},
};

TEST(RenderNumberFormat, DrawsAsExcelDoes) {
  for (const TExcelCase& test : kCases) {
    // Both texts are compared as UTF-8, and the format is printed on failure because the cases
    // have no other name. A failed EXPECT lets the remaining cases run.
    EXPECT_EQ(ToUtf8(RenderNumberFormat(test.value, ToUtf16(test.format)).text), test.excel) << test.format;
  }
}

// Each case is a cell of a workbook that LibreOffice saves as it shows it.
TEST(RenderNumberFormat, DrawsAsLibreOfficeWhereItAgreesWithExcel) {
  // The shell returns a status other than 0 when it finds no soffice, and the test is then
  // skipped, not failed.
  if (std::system("command -v soffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "LibreOffice is not installed";
  TTestWorkbook book;
  int row = 0;
  for (const TExcelCase& test : kCases) {
    // Each case starts from the same existing format and replaces only the number format, so that
    // cells differ in nothing else.
    TCellFormat format = book->GetFormat(15);
    format.Format = ToUtf16(test.format);
    // Case n of the table, counted from 0, goes to row n + 1 and so comes back as line n of the
    // CSV file. This holds as long as no case shows a line break and no case is left out.
    book->SetCellValue(++row, 1, test.value);
    book->SetCellFormat(row, 1, book->AddFormat(format));
  }
  const TTempDirectory directory;
  ReplaceFile(directory / "cases.xls", AsBytes(book.Saved()));
  // A failed conversion ends the test here, with the converter's own output as the message; going
  // on would only compare against a file that may not exist.
  ASSERT_TRUE(ConvertWithLibreOffice(directory.Path(), {"cases.xls"},
                                     "csv:Text - txt - csv (StarCalc):9,34,76,1,,1033,false,true,true,false"))
      << ReadTextFile(directory / "output");
  const std::string csv = ReadTextFile(directory / "cases.csv");
  const std::vector<std::string_view> shown = Split(csv, "\n");
  // The loop below indexes the lines by case, so too few of them must stop the test first. More
  // are fine, such as an empty piece after the last line break.
  ASSERT_GE(shown.size(), std::size(kCases));
  for (size_t at = 0; at < std::size(kCases); ++at) {
    const TExcelCase& test = kCases[at];
    if (test.libreOfficeDiffers) {
      // A case marked as different fails once LibreOffice shows the same text as Excel, so a
      // reason that no longer holds does not stay in the table unnoticed.
      EXPECT_NE(std::string(shown[at]), test.excel) << test.format << ": " << test.libreOfficeDiffers;
    } else {
      // Nothing is unquoted or trimmed here, so blanks that a format pads with count as well.
      EXPECT_EQ(std::string(shown[at]), test.excel) << test.format;
    }
  }
}

}  // namespace
}  // namespace vantrel::test
