// How a template's readable source draws its sheet.

#include <map>

#include <gtest/gtest.h>

#include "host/sample/sample_templates.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "tests/support/failure.h"
#include "workbook/adapter.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

// Each test draws a source through WriteTemplates and looks at the workbook that comes out, or at
// the message of the failure. A test may draw many times, so Draw clears what the last one left.
class TemplateSource : public testing::Test {
 protected:
  /// Draws the source as t.xls, and opens it in `book`.
  void Draw(std::string_view source) {
    fs::create_directories(directory / "in");
    // WriteTemplates is given the whole folder, so a source left there would be drawn again.
    for (const auto& file : fs::directory_iterator(directory / "in")) fs::remove(file);
    ReplaceFile(directory / "in/t.txt", AsBytes(source));
    fs::create_directories(directory / "out");
    // Without this, the file of an earlier draw could be opened in place of this one.
    fs::remove(directory / "out/t.xls");
    WriteTemplates(directory / "in", directory / "out", {{"C_KIND", "1", "个人"}, {"C_KIND", "0", "机构"}});
    book->Connect();
    book->OpenFile(directory / "out/t.xls");
  }

  /// The message that drawing the source fails with, without the folder of its file.
  std::string Failure(std::string_view source) {
    return ReplaceAll(FailureOf([&] { Draw(source); }), (directory / "in/").string(), "");
  }

  std::string Cell(int row, int col) const {
    const std::u16string formula = book->GetCellFormula(row, col);
    // A cell with a formula is compared by the formula's text, others by their value.
    return ToUtf8(formula.empty() ? book->GetCellValue(row, col).AsWideText() : formula);
  }

  TTempDirectory directory{"template-source"};
  TXLSAdapter adapter;
  // Made by the adapter, so declared after it: members are built in this order and destroyed in
  // reverse.
  std::unique_ptr<TExcelFile> book = adapter.CreateExcelFile();
};

// The source fills nine rows: title 1, head 2, band 3, the row that "end" adds 4, total 5, average
// 6, break 7, note 8 and the coded cells 9. The row numbers below follow from this.
TEST_F(TemplateSource, DrawsRowsBandsAndTheirSubtotals) {
  Draw(R"(-- a comment
sheet 清单
columns 10 20
title 清单
row head: 编号 | head: 金额
band items
row ##items##id | amount: ##items##amount
end
row total: 合计 | total amount: =SUM(items)
row =AVERAGE(items, B) | =B{row}*2
break
row 说明 | <
row code: ##items##c_kind | total code: ##items##c_kind
)");
  EXPECT_EQ(book->GetActiveSheetName(), u"清单");
  // Widths are kept in 1/256 of a character, so 20 becomes 5120.
  EXPECT_EQ(book->GetColumnWidth(2), 20 * 256);
  const std::vector<std::string> columnA = {
      "清单", "编号", "##items##id", "...delete row...", "合计", "=SUBTOTAL(1,B2:B4)", "...page break...",
      "说明"};
  for (int row = 1; row <= 8; ++row) EXPECT_EQ(Cell(row, 1), columnA[row - 1]) << row;
  // The band is row 3 alone, but its subtotal takes in the row above and the row below, B2:B4.
  // That is why a band needs a row above it, as the faults in the next test show.
  EXPECT_EQ(Cell(5, 2), "=SUBTOTAL(9,B2:B4)");
  EXPECT_EQ(Cell(6, 2), "=B6*2");
  EXPECT_EQ(book->GetFormat(book->GetCellFormat(3, 2)).Format, u"#,##0.00");
  // The range reads left, top, right, bottom. The title spans both columns by itself, while in row
  // 8 the "<" joins its cell to the one before.
  EXPECT_EQ(book->GetCellMergedBounds(1, 2), (TXlsCellRange{1, 1, 2, 1}));
  EXPECT_EQ(book->GetCellMergedBounds(8, 2), (TXlsCellRange{1, 8, 2, 8}));
  EXPECT_EQ(book->GetPicturesCount(0), 1);

  // A coded cell looks its code up on a hidden sheet, in a hidden column of its own.
  EXPECT_EQ(Cell(9, 1),
            "=IF(ISNA(MATCH(\"C_KIND|\"&C9,'代码'!$A$1:$A$2,0)),C9,VLOOKUP(\"C_KIND|\"&C9,'代码'!$A$1:$B$2,2,"
            "FALSE))");
  // With two visible columns, the raw codes of the first and second cell go to columns 3 and 4.
  // The formula shows the bare code when the lookup finds no caption.
  EXPECT_EQ(Cell(9, 3), "##items##c_kind");
  EXPECT_EQ(Cell(9, 4), "##items##c_kind");
  EXPECT_TRUE(book->GetColumnHidden(3) && book->GetColumnHidden(4));
  EXPECT_TRUE(book->GetFormat(book->GetCellFormat(9, 2)).Font.Style & kFontBold);
  book->SetActiveSheet(2);
  EXPECT_EQ(book->GetActiveSheetName(), u"代码");
  EXPECT_EQ(book->GetActiveSheetVisible(), TXlsSheetVisible::Hidden);
  // The captions keep the order they were given in, so code 0 is in row 2. The key carries the
  // field's name in capitals, which keeps equal codes of different fields apart.
  EXPECT_EQ(Cell(2, 1) + " " + Cell(2, 2), "C_KIND|0 机构");
  // The cell and sheet calls work on the active sheet, so the first one is made active again.
  book->SetActiveSheet(1);

  std::map<std::u16string, std::pair<int, int>> bands;
  for (int name = 1; name <= book->GetRangeCount(); ++name)
    bands[book->GetRangeName(name)] = {book->GetRangeR1(name), book->GetRangeR2(name)};
  EXPECT_EQ(bands,
            (std::map<std::u16string, std::pair<int, int>>{{u"__MAIN__", {1, 9}}, {u"__items__", {3, 3}}}));
}

TEST_F(TemplateSource, NamesTheLineOfAFault) {
  const std::pair<const char*, const char*> cases[] = {
      {"columns 5\nfrob", "t.txt:2: unknown keyword \"frob\""},
      {"row a", "t.txt:1: the columns come first"},
      {"columns 5 wide", "t.txt:1: \"wide\" is no width"},
      {"columns 5\nrow a | b", "t.txt:2: 2 cells in a row of 1 columns"},
      {"columns 5\nrow =SUM(items)", "t.txt:2: no band items ends above"},
      {"columns 5\nband items\nrow =SUM(items)\nend", "t.txt:3: no band items ends above"},
      {"columns 5\nrow shiny: a", "t.txt:2: unknown style \"shiny\""},
      {"columns 5\nrow date amount: a", "t.txt:2: \"date amount\" has two kinds"},
      {"columns 5\nrow <", "t.txt:2: the first cell cannot join the one before it"},
      {"columns 5\nend", "t.txt:2: no band to end"},
      {"columns 5\nband items\nrow a\nend", "t.txt:4: band items needs a row above it"},
      {"columns 5\nband items\nrow a", "t.txt: band items does not end"},
      {"columns 5\nrow code: ##items##c_other", "t.txt:2: C_OTHER has no captions"},
      {"columns 5\nrow code: =1", "t.txt:2: a coded cell holds a field"},
  };
  for (const auto& [source, message] : cases) EXPECT_EQ(Failure(source), message) << source;
}

}  // namespace
}  // namespace vantrel::test
