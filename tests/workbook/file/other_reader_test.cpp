// A reader that we did not write, Python's xlrd, must see in our files what we put there.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/core/files.h"
#include "tests/support/shell.h"
#include "tests/support/test_workbook.h"
#include "tests/support/xls_reader.h"

namespace vantrel::test {
namespace {

/// One fact a line (see describe.py).
std::string SeenByXlrd(TExcelFile& book) {
  // The directory is a local, so it outlives the run of Python in the return statement, which
  // reads the book from it.
  const TTempDirectory directory;
  book.Save(true, directory / "book.xls");
  return OutputOfPython(VANTREL_SOURCE_DIR "/tests/workbook/file/describe.py",
                        ShellQuoted((directory / "book.xls").string()));
}

TEST(OtherReader, SeesCellsFormatsAndWhatLiesOnThem) {
  TTestWorkbook book;
  book->SetActiveSheetName(u"交易");
  TCellFormat money = book->GetFormat(15);
  money.Format = u"#,##0.000";
  money.Font.Style = kFontBold;
  book->SetCellValue(1, 1, "客户😀");
  // This number needs all 17 digits to come back as the same double; cut to 15 digits it would
  // read 0.41, and the line for A2 would differ.
  book->SetCellValueX(2, 1, {0.41000000000000003, book->AddFormat(money)});
  book->SetCellValue(2, 2, true);
  book->SetCellValue(3, 1, 1.23e307);
  book->MergeCells(1, 1, 1, 2);
  book->SetCellComment(2, 1, u"备注", {.Col1 = 3, .Row1 = 2, .Col2 = 5, .Row2 = 5});
  book->AddHyperLink({1, 3, 1, 3}, {.Text = u"https://example.org/"});
  book->AddHPageBreak(2);
  book->AddRange({u"amounts", u"='交易'!$A$2:$A$3"});
  // Row 2 is copied in before row 3, so the format, the truth value and the comment of row 2
  // appear again in row 3, while the old row 3 goes down with its number and link to A4. The name
  // that ended at $A$3 must grow to $A$4.
  book->InsertAndCopyRows(2, 2, 3, 1, false);
  book->InsertSheets(0, 2, 1);

  EXPECT_EQ(SeenByXlrd(*book), R"(sheet 交易
A1 '客户😀' General
A2 0.41000000000000003 #,##0.000 bold
B2 1 General
A3 0.41000000000000003 #,##0.000 bold
B3 1 General
A4 1.23e+307 General
merged A1:B1
note A2 备注
note A3 备注
link A4 https://example.org/
break 3
sheet Sheet2
name amounts 交易!$A$2:$A$4
)");
}

TEST(OtherReader, SeesTextsThatSpanRecords) {
  TTestWorkbook book;
  std::string expected = "sheet Sheet1\n";
  for (int row = 1; row <= 300; ++row) {
    std::string text = std::to_string(row);
    // Row 299 holds 2093 emoji of two UTF-16 units each, over 8300 bytes, so that text alone
    // exceeds the 8224 bytes that a BIFF8 record can hold.
    for (int count = 0; count < row * 7; ++count) text += row % 3 == 0 ? "x" : row % 3 == 1 ? "金" : "😀";
    book->SetCellValue(row, 1, text);
    expected += fmt::format("A{} '{}' General\n", row, text);
  }
  // The texts hold over 300,000 characters, so a mismatch is reported without printing them.
  EXPECT_TRUE(SeenByXlrd(*book) == expected);
}

}  // namespace
}  // namespace vantrel::test
