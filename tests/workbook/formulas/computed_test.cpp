// We compute nothing ourselves, so LibreOffice must find the right values in the formulas that we parse.

#include <cmath>
#include <functional>
#include <ranges>

#include <fmt/format.h>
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

// What edits leave of references, as LibreOffice computes it. Sheets A to D hold 1, 10, 100 and 1000 in A1;
// sheet A sums runs of them, and a column that gets a value in a line inserted above it.
TEST(ParsedFormulas, KeepTheirMeaningThroughEditsInLibreOffice) {
  const struct {
    const char* name;
    std::function<void(TExcelFile&)> edit;
    const char* values;  // of the formulas in A2:A7
  } cases[] = {
      {"the last sheet of a run deleted",
       [](TExcelFile& book) { book.SetActiveSheet(4), book.DeleteSheet(1); }, "110\n110\n111\n110\n6\n6"},
      {"the first sheet of a run deleted",
       [](TExcelFile& book) { book.SetActiveSheet(2), book.DeleteSheet(1); }, "100\n1100\n1101\n100\n6\n6"},
      {"lines inserted above a column",
       [](TExcelFile& book) {
         book.InsertAndCopyRows(60000, 60000, 1, 2, false);
         book.SetCellValue(1, 3, 1000);
       },
       "\n1\n110\n1110\n1110\n110\n1006\n1006"},
  };
  const TTempDirectory directory;
  std::vector<std::string> files;
  for (const auto& test : cases) {
    TTestWorkbook book(4);
    for (int sheet = 4; sheet >= 1; --sheet) {
      book->SetActiveSheet(sheet);
      book->SetActiveSheetName(std::u16string(1, u'A' + sheet - 1));
      book->SetCellValue(1, 1, std::pow(10, sheet - 1));
    }
    for (int row = 1; row <= 3; ++row) book->SetCellValue(row, 3, row);
    book->AddRange({u"run", u"=B:C!$A$1"});
    book->AddRange({u"column", u"=A!$C:$C"});
    const char16_t* formulas[] = {u"=SUM(B:C!A1)", u"=SUM(B:D!A1)", u"=SUM(A:D!A1)",
                                  u"=SUM(run)",    u"=SUM(C:C)",    u"=SUM(column)"};
    int row = 1;
    for (const char16_t* formula : formulas) book->SetCellFormula(++row, 1, formula);
    test.edit(*book);
    book->SelectSheet(1);
    files.push_back(fmt::format("case{}.xls", files.size()));
    book->Save(true, directory / files.back());
  }
  ASSERT_TRUE(ConvertWithLibreOffice(directory.Path(), files, "csv:Text - txt - csv (StarCalc):9,34,76"))
      << ReadTextFile(directory / "output");
  for (size_t index = 0; index < files.size(); ++index) {
    const std::string computed = ReadTextFile(directory / fmt::format("case{}.csv", index));
    std::string values;  // of column A from row 2 on
    for (const std::string_view line : Split(computed, "\n") | std::views::drop(1))
      values += std::string(line.substr(0, line.find('\t'))) + '\n';
    EXPECT_EQ(values.substr(0, values.find_last_not_of('\n') + 1), cases[index].values) << cases[index].name;
  }
}

}  // namespace
}  // namespace vantrel::test
