// Operations that the template report never calls: links, vertical breaks, the bounds of names, blank
// pictures, the colours in use, and the hooks that do nothing.
#include <sstream>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "tests/support/failure.h"
#include "tests/support/printers.h"
#include "tests/support/test_workbook.h"

namespace vantrel::test {
namespace {

using F = TExcelFile;

// Links are numbered from 1. Deleting the first moves the second up to its number, so the replaced
// link is found at 1 afterwards.
TEST(HyperLinks, AreReplacedMovedAndDeletedByTheirNumber) {
  TTestWorkbook book;
  book->AddHyperLink({1, 1, 2, 1}, {.Text = u"https://example.org", .Hint = u"tip"});
  book->AddHyperLink({3, 4, 3, 6}, {.Text = u"https://example.com"});
  const THyperLink local{
      .LinkType = THyperLinkType::CurrentWorkbook, .Description = u"go", .TextMark = u"B9"};
  book->SetHyperLink(2, local);
  book->SetHyperLinkCellRange(2, {5, 7, 6, 8});
  book.Reopen();
  ASSERT_EQ(book->GetHyperLinkCount(), 2);
  EXPECT_EQ(book->GetHyperLink(2), local);
  EXPECT_EQ(book->GetHyperLinkCellRange(2), (TXlsCellRange{5, 7, 6, 8}));
  EXPECT_EQ(book->GetHyperLinkCellRange(1), (TXlsCellRange{1, 1, 2, 1}));

  book->DeleteHyperLink(1);
  book.Reopen();
  ASSERT_EQ(book->GetHyperLinkCount(), 1);
  EXPECT_EQ(book->GetHyperLink(1), local);
}

TEST(HyperLinks, OnTheLastLineMoveWholeWhenLinesBeforeThemAreDeleted) {
  TTestWorkbook book;
  // A range names the column before the row: left, top, right, bottom. This link is in the last
  // column and the next one in the last row. The deletions before them move the first by two
  // columns and the second by three rows, and both remain one cell in size.
  book->AddHyperLink({kSheetCols, 2, kSheetCols, 2}, {.Text = u"https://example.org"});
  book->AddHyperLink({3, kSheetRows, 3, kSheetRows}, {.Text = u"https://example.com"});
  book->DeleteCols(30, 2);
  book->DeleteRows(10, 3);
  book.Reopen();
  EXPECT_EQ(book->GetHyperLinkCellRange(1), (TXlsCellRange{kSheetCols - 2, 2, kSheetCols - 2, 2}));
  EXPECT_EQ(book->GetHyperLinkCellRange(2), (TXlsCellRange{3, kSheetRows - 3, 3, kSheetRows - 3}));
}

TEST(Formulas, AreasOnTheLastLineMoveWholeWhenLinesBeforeThemAreDeleted) {
  TTestWorkbook book;
  // B9:B65536 ends on the last row but does not start on the first, so it is an ordinary area and
  // both its ends move by two. IV is column 256; three columns fewer give 253, which is IS.
  book->SetCellFormula(1, 1, u"=SUM(C65536:D65536,B9:B65536,IV1:IV2)");
  book->DeleteRows(3, 2);
  book->DeleteCols(10, 3);
  EXPECT_EQ(book->GetCellFormula(1, 1), u"=SUM(C65534:D65534,B7:B65534,IS1:IS2)");
}

// Excel keeps B:B and 3:3 whole whatever is inserted before them, so that totals take in the new lines.
TEST(Formulas, WholeLinesStayWholeWhenLinesAreInsertedBeforeThem) {
  // B1:B65536 is the whole of column B written as an area, and it stays whole too. Two rows
  // inserted at row 1 move J5 to row 7 and $3:$3 to $5:$5; two columns move J to column 12 and B
  // to D. The copies of row 5 also read $5:$5, since that row is absolute.
  const struct {
    const char* name;
    std::function<void(F&)> edit;
    std::vector<std::pair<int, int>> cells;  // where the formula of J5 and its copies are after the edit
    const char* formula;
    const char* names;
    const char* other;  // the formula on the other sheet
  } cases[] = {
      {"rows",
       [](F& book) { book.InsertAndCopyRows(60000, 60000, 1, 2, false); },
       {{7, 10}},
       "=SUM(B:B)+SUM($5:$5)+SUM(B1:B65536)",
       "='Sheet1'!$B:$B ='Sheet1'!$5:$5",
       "=SUM('Sheet1'!B:B)+SUM('Sheet1'!$5:$5)"},
      {"columns",
       [](F& book) { book.InsertAndCopyCols(200, 200, 1, 2, false); },
       {{5, 12}},
       "=SUM(D:D)+SUM($3:$3)+SUM(D1:D65536)",
       "='Sheet1'!$D:$D ='Sheet1'!$3:$3",
       "=SUM('Sheet1'!D:D)+SUM('Sheet1'!$3:$3)"},
      {"copies of the formula",
       [](F& book) { book.InsertAndCopyRows(5, 5, 1, 2, false); },
       {{1, 10}, {2, 10}, {7, 10}},
       "=SUM(B:B)+SUM($5:$5)+SUM(B1:B65536)",
       "='Sheet1'!$B:$B ='Sheet1'!$5:$5",
       "=SUM('Sheet1'!B:B)+SUM('Sheet1'!$5:$5)"},
      {"a batch that deletes too",
       [](F& book) {
         // Two rows in and one out: J5 ends up in row 6 and $3:$3 becomes $4:$4.
         const TRowEdit edits[] = {TRowEdit::InsertAndCopy(60000, 60000, 1, 2, false),
                                   TRowEdit::Delete(2, 1)};
         book.ApplyRowEdits(edits);
       },
       {{6, 10}},
       "=SUM(B:B)+SUM($4:$4)+SUM(B1:B65536)",
       "='Sheet1'!$B:$B ='Sheet1'!$4:$4",
       "=SUM('Sheet1'!B:B)+SUM('Sheet1'!$4:$4)"},
  };
  for (const auto& test : cases) {
    TTestWorkbook book(2);
    book->SetCellFormula(5, 10, u"=SUM(B:B)+SUM($3:$3)+SUM(B1:B65536)");
    // The same references are kept in two names and in a formula on the second sheet, because
    // these must follow an edit of the first sheet as its own cells do.
    book->AddRange({u"column", u"=Sheet1!$B:$B"});
    book->AddRange({u"row", u"=Sheet1!$3:$3"});
    book->SetActiveSheet(2);
    book->SetCellFormula(1, 1, u"=SUM(Sheet1!B:B)+SUM(Sheet1!$3:$3)");
    // The edit acts on the active sheet, so the first one has to be active again.
    book->SetActiveSheet(1);
    test.edit(*book);
    // The checks run on what was saved and read back, so the whole lines must survive in the file
    // as well as in memory.
    book.Reopen();
    for (const auto& [row, col] : test.cells) {
      EXPECT_EQ(ToUtf8(book->GetCellFormula(row, col)), test.formula)
          << test.name << " " << row << "," << col;
    }
    EXPECT_EQ(ToUtf8(book->GetRangeFormula(1) + u" " + book->GetRangeFormula(2)), test.names) << test.name;
    book->SetActiveSheet(2);
    EXPECT_EQ(ToUtf8(book->GetCellFormula(1, 1)), test.other) << test.name;
  }
}

// With two links the numbers 1 and 2 exist, and the cases try numbers on either side of them: -1,
// 0 and 3.
TEST(HyperLinks, ABadNumberNamesTheNumbersThatExist) {
  const struct {
    const char* name;
    int index;
    std::function<void(F&, int)> call;
  } cases[] = {
      {"get", 3, [](F& book, int index) { book.GetHyperLink(index); }},
      {"set", 3, [](F& book, int index) { book.SetHyperLink(index, {}); }},
      {"get cells", 0, [](F& book, int index) { book.GetHyperLinkCellRange(index); }},
      {"set cells", 3,
       [](F& book, int index) {
         book.SetHyperLinkCellRange(index, {1, 1, 1, 1});
       }},
      {"delete", -1, [](F& book, int index) { book.DeleteHyperLink(index); }},
  };
  for (const auto& test : cases) {
    TTestWorkbook book;
    book->AddHyperLink({1, 1, 1, 1}, {.Text = u"https://example.org"});
    book->AddHyperLink({2, 2, 2, 2}, {.Text = u"https://example.com"});
    // Taken once both links are in: a refused call must leave the saved bytes exactly as they
    // were.
    const std::string before = book.Saved();
    EXPECT_EQ(FailureOf([&] { test.call(*book, test.index); }),
              fmt::format("The index \"{}\" of the property \"HyperLinkIndex\" is not in the range 1-2",
                          test.index))
        << test.name;
    EXPECT_EQ(book.Saved(), before) << test.name;
  }
}

TEST(PageBreaks, OfRowsAndOfColumnsAreKeptApart) {
  const struct {
    const char* name;
    // The methods are held as pointers to members, so that rows and columns run through the same
    // body and each can be checked against the other direction.
    bool (F::*has)(int) const;
    void (F::*add)(int);
    void (F::*remove)(int);
    bool (F::*otherHas)(int) const;
  } cases[] = {
      {"rows", &F::HasHPageBreak, &F::AddHPageBreak, &F::DeleteHPageBreak, &F::HasVPageBreak},
      {"columns", &F::HasVPageBreak, &F::AddVPageBreak, &F::DeleteVPageBreak, &F::HasHPageBreak},
  };
  for (const auto& test : cases) {
    TTestWorkbook book;
    // Added out of order on purpose. The outer parentheses are needed because a call binds more
    // tightly than the .* that picks the method.
    for (const int at : {9, 3, 5}) (*book.*test.add)(at);
    (*book.*test.remove)(5);
    (*book.*test.remove)(7);  // there is none
    book.Reopen();
    for (const int at : {3, 9}) EXPECT_TRUE((*book.*test.has)(at)) << test.name << at;
    // 5 was removed, and 4 and 7 were never there; removing 7 must neither fail nor disturb the
    // other breaks.
    for (const int at : {4, 5, 7}) EXPECT_FALSE((*book.*test.has)(at)) << test.name << at;
    for (const int at : {3, 9}) EXPECT_FALSE((*book.*test.otherHas)(at)) << test.name << at;
  }
}

TEST(Names, TheBoundsOfAnAreaAreSetOneByOne) {
  TTestWorkbook book(2);
  book->SetActiveSheet(2);
  book->SetActiveSheetName(u"Sheet2");
  book->SetActiveSheet(1);
  // The name points at the second sheet while the first is active, so the setters must not take
  // the active sheet for the name's own.
  book->AddRange({u"area", u"='Sheet2'!$B$3:$D$7"});
  book->SetRangeR1(1, 2);
  book->SetRangeR2(1, 9);
  book->SetRangeC1(1, 1);
  book->SetRangeC2(1, 5);
  book.Reopen();
  // The four calls take B3:D7 to rows 2 to 9 and columns 1 to 5, that is A2:E9. A bound set alone
  // leaves the others and the sheet unchanged.
  EXPECT_EQ(book->GetRangeFormula(1), u"='Sheet2'!$A$2:$E$9");
  EXPECT_EQ(book->GetRangeSheet(1), 2);
  EXPECT_EQ(book->GetRangeC1(1), 1);
  EXPECT_EQ(book->GetRangeC2(1), 5);
}

TEST(Pictures, AClearedOneIsBlankAndKeepsItsPlace) {
  TTestWorkbook book;
  const TImageProperties place{.Col1 = 2, .Row1 = 3, .Col2 = 4, .Row2 = 6};
  book->AddImage(AsBytes("first picture"), imgPng, place, {});
  book->AddImage(AsBytes("second picture"), imgPng, place, {});
  std::ostringstream blank;
  // A picture added with no data gives the bytes of a blank one, so the test need not hold them
  // itself.
  TTestWorkbook other;
  other->AddImage({}, imgPng, place, {});
  other->GetPicture(0, 0, &blank);

  book->ClearImage(0);
  book.Reopen();
  std::ostringstream cleared, kept;
  const TPictureInfo info = book->GetPicture(0, 0, &cleared);
  // Pictures count from 0, unlike links. The second is still number 1, because clearing the first
  // does not remove it.
  book->GetPicture(0, 1, &kept);
  EXPECT_EQ(cleared.str(), blank.str());
  EXPECT_EQ(kept.str(), "second picture");
  EXPECT_EQ(info.Anchor.Col1, 2);
  EXPECT_EQ(info.Anchor.Row1, 3);
  EXPECT_EQ(FailureOf([&] { book->ClearImage(2); }),
            "The index \"2\" of the property \"ImageIndex\" is not in the range 0-1");
}

TEST(Palette, TheColoursInUseAreThoseOfFormatsAndFonts) {
  TTestWorkbook book;
  const BooleanArray before = book->GetUsedPaletteColors();
  // One entry more than the palette has colours, so that a colour's number can serve as its index.
  ASSERT_EQ(before.size(), kPaletteSize + 1);
  EXPECT_FALSE(before[0]);
  // 20 and 30 must be unused to begin with, or finding them in use later would prove nothing.
  EXPECT_FALSE(before[20]);
  EXPECT_FALSE(before[30]);
  TCellFormat format = book->GetFormat(0);
  format.Font.ColorIndex = 20;
  format.FillPattern = kSolidFill;
  format.FillFgColor = 30;
  book->SetCellFormat(1, 1, book->AddFormat(format));
  const BooleanArray after = book->GetUsedPaletteColors();
  EXPECT_TRUE(after[20]);
  EXPECT_TRUE(after[30]);
}

TEST(Rows, KeepTheirHeightByHandHiddenFlagAndLastColumn) {
  TTestWorkbook book;
  book->SetCellValue(2, 7, 1);
  book->SetCellValue(3, 2, 1);
  book->SetRowHeight(2, 500);
  book->SetRowOptions(2, true);
  book->SetRowOptions(3, false);
  book->SetRowOptions(4, false);  // no such row: left alone
  book->SetRowHidden(3, true);
  book.Reopen();
  EXPECT_TRUE(book->GetRowOptions(2));
  EXPECT_FALSE(book->GetRowOptions(3));
  // Row 4 never came into being, so the false given for it above left no trace and the getter
  // answers true.
  EXPECT_TRUE(book->GetRowOptions(4));
  EXPECT_FALSE(book->GetRowHidden(2));
  EXPECT_TRUE(book->GetRowHidden(3));
  // The value in row 2, column 7 sets the last column; row 3 ends at column 2.
  EXPECT_EQ(book->GetMaxCol(), 7);
}

TEST(Cells, AFormulaKeepsTheNumberOrTruthThatItIsGivenAsItsResult) {
  TTestWorkbook book;
  // B1 is empty, so calculating would give 0 and false. Reading 42 and true shows that the results
  // handed over were kept.
  book->SetCellFormulaValue(1, 1, u"=B1*2", 42);
  book->SetCellFormulaValue(2, 1, u"=B1>0", true);
  book->SetModified(false);
  book.Reopen();
  EXPECT_EQ(book->GetCellFormula(1, 1), u"=B1*2");
  EXPECT_EQ(book->GetCellValue(1, 1), TVariant(42));
  EXPECT_EQ(book->GetCellValue(2, 1), TVariant(true));
}

TEST(Hooks, OfTheReportChangeNothing) {
  TTestWorkbook book;
  book->SetCellValue(1, 1, "kept");
  // Setting the cell is a change in itself, so the flag is cleared first; if it is up at the end,
  // one of the calls below raised it.
  book->SetModified(false);
  const std::string before = book.Saved();
  book->ReservedOperation();
  book->FinishPage();
  book->FinishPageTags(u"tag");
  book->EndFillPass(2);
  book->BeginRangeFill(1, 1, 2, 2);
  book->EndRangeFill();
  EXPECT_TRUE(book->SupportsParsedTemplate());
  EXPECT_FALSE(book->GetModified());
  EXPECT_EQ(book.Saved(), before);
}

}  // namespace
}  // namespace vantrel::test
