// We compute nothing ourselves, so LibreOffice must find the right values in the formulas that we parse.

#include <gtest/gtest.h>

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "tests/support/libre_office.h"
#include "tests/support/test_workbook.h"

namespace vantrel::test {
namespace {

// The sheet Data holds 1, 2, 3 in A1:A3, 10, 20, 30 in B1:B3 and a, bb, ccc in C1:C3.
constexpr std::pair<std::string_view, std::string_view> kCases[] = {
    {"=Data!B1:B3", "10"},  // a range where a value is wanted gives the one in the formula's row
    {"=SUM(Data!A1:A3*2)", "4"},
    {"=ABS(Data!A:A)", "3"},
    {"=-2^2+2^3^2*50%", "36"},
    {"=N(1+2&3=\"33\")", "1"},
    {"=SUM(Data!A1:B3)+MAX(Data!1:1)+COUNTA(Data!C:C)", "79"},
    {"=SUM((Data!A1,Data!B2:B3))", "51"},
    {"=SUM(Data!A2:B3 Data!B1:B2)", "20"},
    {"=SUM(Data!A1:INDEX(Data!B:B,2))", "33"},
    {"=SUM('Data:基金 A'!A1)+'基金 A'!A1", "201"},
    {"=SUMPRODUCT(Data!A1:A3,Data!B1:B3)", "140"},
    {"=SUMPRODUCT((Data!A1:A3>1)*LEN(Data!C1:C3))", "5"},
    {"=SUM({1,2;3,4}*2)+MDETERM({1,2;3,4})", "18"},
    {"=INDEX(MMULT({1,2,3},Data!A1:B3),1,2)", "140"},
    {"=LOOKUP(2,1/(Data!A1:A3<3),Data!C1:C3)", "bb"},
    {"=VLOOKUP(3,Data!A1:C3,3,FALSE)&MATCH(\"b\",{\"a\",\"b\"},0)", "ccc2"},
    {"=SUMIF(Data!A1:A3,\">1\",Data!B1:B3)+COUNTIF(Data!C1:C3,\"bb\")", "51"},
    {"=SUM(OFFSET(Data!A1,1,1,2))+INDIRECT(\"A30\")", "50"},
    {"=SUM(IF(Data!A1=2,Data!A1:A3,Data!B1:B3))", "60"},
    {"=SUM(CHOOSE(2,1/0,Data!A1:A3,Data!B1:B3))", "6"},
    {"=IF(FALSE,1,)+IF(ISNA(#N/A),7)", "7"},
    {"=SLOPE(Data!B1:B3,Data!A1:A3)+LARGE(Data!B1:B3,2)+RANK(30,Data!B1:B3)", "31"},
    {"=SUM(金额)*Rate+Data!Local", "32"},
    {"=Weighted", "140"},
    {"=UPPER(\"基金x\")&TEXT(DATE(2024,5,1),\"yyyymmdd\")", "基金X20240501"},
};

void FillData(TExcelFile& book) {
  book.SetActiveSheet(2);
  book.SetActiveSheetName(u"Data");
  for (int row = 1; row <= 3; ++row) {
    book.SetCellValue(row, 1, row);
    book.SetCellValue(row, 2, row * 10);
    book.SetCellValue(row, 3, std::string(row, 'a' + row - 1));
  }
  book.SetActiveSheet(3);
  book.SetActiveSheetName(u"基金 A");
  book.SetCellValue(1, 1, 100);
  book.AddRange({u"Unused", u"=7"});
  book.AddRange({u"金额", u"=Data!B1:B3"});
  book.AddRange({u"Rate", u"=0.5"});
  book.AddRange({u"Local", u"=A2", 0, 2});
  book.AddRange({u"Weighted", u"=SUMPRODUCT(金额*Data!A1:A3)"});
}

// The first sheet, a line for each row.
std::string ComputedByLibreOffice(TExcelFile& book) {
  const TTempDirectory directory;
  book.Save(true, directory / "book.xls");
  EXPECT_TRUE(
      ConvertWithLibreOffice(directory.Path(), {"book.xls"}, "csv:Text - txt - csv (StarCalc):9,34,76"))
      << ReadTextFile(directory / "output");
  return ReadTextFile(directory / "book.csv");
}

TEST(ParsedFormulas, HaveTheRightValuesInLibreOffice) {
  TTestWorkbook book(3);
  FillData(*book);
  book->SetActiveSheet(1);
  int row = 0;
  for (const auto& [formula, value] : kCases) book->SetCellFormula(++row, 1, ToUtf16(formula));
  book->DeleteRange(1);  // renumbers the names in use

  const std::string computed = ComputedByLibreOffice(*book);
  const std::vector<std::string_view> lines = Split(computed, "\n");
  ASSERT_GE(lines.size(), std::size(kCases));
  row = 0;
  for (const auto& [formula, value] : kCases) EXPECT_EQ(lines[row++], value) << formula;
}

}  // namespace
}  // namespace vantrel::test
