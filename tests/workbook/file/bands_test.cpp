/*
 * Drives the workbook's public calls, where rows and columns count from 1, and reads the results
 * back, in places after Reopen. The first tests reach cells, pictures and comments by band column
 * or by row. The rest insert and delete rows and columns at the edge of the sheet, at row 65536
 * and column 256, where content can be lost. A refused edit must leave the sheet untouched, so
 * those tests end by reading old values or by trying again.
 */
#include <functional>

#include <gmock/gmock.h>

#include "tests/support/failure.h"
#include "tests/support/printers.h"
#include "tests/support/test_workbook.h"
#include "workbook/records/record_id.h"

namespace vantrel::test {
namespace {

using testing::ElementsAre;

TEST(Bands, SeeCellsThroughTheColumnsOfAName) {
  TTestWorkbook book;
  book->AddRange({u"__rows__", u"=Sheet1!$C$2:$F$2"});
  book->SelectBandColumns(1);
  // Band columns count from 0 at the name's first column, C, so 1 is column 4 here and 3 is column
  // 6 in the next call.
  book->SetBandCellValueRich(2, 1, {u"plain bold"}, {{6, 1}});
  book->SetRangeFillValue(2, 3, 5);
  EXPECT_TRUE(book->GetModified());
  EXPECT_EQ(book->GetBandFirstCol(), 3);
  EXPECT_THAT((std::array{book->GetBandColCount(2), book->GetBandColCount(3)}), ElementsAre(4, 0));
  EXPECT_EQ(book->GetCellValue(2, 6), TVariant(5));
  // Through the band a run starts at character 6 counted from 0, while GetCellValueRich counts
  // from 1 and gives 7.
  EXPECT_THAT(book->GetBandCellValueRich(2, 1).Runs, ElementsAre(TRTFRun{6, 1}));
  EXPECT_THAT(book->GetCellValueRich(2, 4).Runs, ElementsAre(TRTFRun{7, 1}));
  // 3 + 254 is 257, one past the last column, and the message names the sheet's column rather than
  // the band's.
  EXPECT_EQ(FailureOf([&] { book->GetBandCellValue(2, 254); }),
            R"(The index "257" of the property "Column" is not in the range 1-256)");

  // Row 2 has cells in columns 4 and 6. Their indexes count from 1, and an index of 0 or past the
  // last gives column 0. An empty column gives the index of the next cell, so column 5 gives 2.
  EXPECT_EQ(book->GetColIndexCount(2), 2);
  EXPECT_THAT((std::array{book->GetColByIndex(2, 0), book->GetColByIndex(2, 2), book->GetColByIndex(2, 3)}),
              ElementsAre(0, 6, 0));
  EXPECT_THAT((std::array{book->GetColIndex(2, 4), book->GetColIndex(2, 5), book->GetColIndex(1, 1)}),
              ElementsAre(1, 2, 0));
  EXPECT_THAT((std::array{book->IsEmptyRow(0), book->IsEmptyRow(1), book->IsEmptyRow(2)}),
              ElementsAre(true, true, false));
}

TEST(Bands, MarkedRowsAreDeletedOrBreakThePage) {
  TTestWorkbook book(2);
  int row = 0;
  for (const TVariant& value : ArrayOfVariant{"top", 12, "12", "break", "BREAK", "end"})
    book->SetCellValue(++row, 1, value);
  book->SetCellFormat(4, 1, 16);
  book->SetActiveSheet(2);
  book->SetCellFormula(1, 1, u"=Sheet1!A6");
  book->SetActiveSheet(1);

  // Both the number 12 and the text "12" count as marked, so rows 2 and 3 go and the formula's A6
  // becomes A4.
  book->DeleteMarkedRows(u"12");
  book->MakePageBreaks(u"break");
  // The mark, now in row 2, is cleared but its cell keeps format 16. The break lies after row 1,
  // above the marked row, and "BREAK" makes none because case matters.
  EXPECT_EQ(book->GetCellValueX(2, 1), (TXlsCellValue{{}, 16}));
  EXPECT_THAT((std::array{book->HasHPageBreak(1), book->HasHPageBreak(2)}), ElementsAre(true, false));
  book->SetActiveSheet(2);
  EXPECT_EQ(book->GetCellFormula(1, 1), u"='Sheet1'!A4");
}

TEST(Bands, FindPicturesAndCommentsByRow) {
  TTestWorkbook book;
  const auto inRow = [](int row) {
    return TImageProperties{.Col1 = 2, .Row1 = row, .Col2 = 3, .Row2 = row + 1};
  };
  for (const int row : {5, 2, 5}) book->AddImage({}, imgBmp, inRow(row), TPictureAnchorType::MoveAndResize);
  book->IndexPicturesByRow();
  // Row 0 stands for all rows.
  EXPECT_THAT((std::array{book->GetPicturesCount(0), book->GetPicturesCount(5), book->GetPicturesCount(3)}),
              ElementsAre(3, 2, 0));
  // Picture 1 of row 5 is the second there, the third added. After the first is deleted it comes
  // back as picture 1 of all.
  book->AssignPictureWithProperties(5, 1, AsBytes("jpeg data"), imgJpeg, inRow(9),
                                    TPictureAnchorType::MoveOnly);
  EXPECT_EQ(FailureOf([&] { book->DeleteImage(3); }),
            R"(The index "3" of the property "ImageIndex" is not in the range 0-2)");
  book->DeleteImage(0);
  for (const int col : {4, 2}) book->SetCellComment(3, col, col == 2 ? u"left" : u"right", inRow(3));
  // An empty text deletes the comment. Index 0 is the one in column 2, although it was added last.
  book->AssignComment(3, 0, u"");
  book.Reopen();

  std::ostringstream data;
  const TPictureInfo picture = book->GetPicture(0, 1, &data);
  EXPECT_EQ(data.str(), "jpeg data");
  EXPECT_EQ(picture.ImageType, imgJpeg);
  EXPECT_EQ(picture.Anchor, (TPictureAnchor{.Flag = 2, .Col1 = 2, .Row1 = 9, .Col2 = 3, .Row2 = 10}));
  EXPECT_EQ(book->GetCommentsCount(3), 1);
  EXPECT_EQ(book->GetCommentColumn(3, 0), 4);
  EXPECT_EQ(book->GetCommentText(3, 0), u"right");
}

TEST(Bands, APictureInTheLastRowIsFoundThere) {
  TTestWorkbook book;
  // The picture begins and ends in the sheet's last cell, so an end taken as one line further
  // would leave the sheet.
  book->AddImage({}, imgBmp, {.Col1 = 256, .Row1 = 65536, .Col2 = 256, .Row2 = 65536},
                 TPictureAnchorType::MoveAndResize);
  book.Reopen();
  book->IndexPicturesByRow();
  EXPECT_EQ(book->GetPicturesCount(65536), 1);
  EXPECT_EQ(book->GetPicture(65536, 0).Anchor,
            (TPictureAnchor{.Col1 = 256, .Row1 = 65536, .Col2 = 256, .Row2 = 65536}));
}

TEST(Bands, RefuseBadInsertionsBeforeAnyChange) {
  // Among these are a target inside its own source (2 to 4 at 3), two rows that would end at
  // 65537, and four rows copied 1 << 30 times, whose product is 0 in 32 bits. Bad places are
  // refused even with a count of 0.
  const TRowEdit kBad[] = {
      TRowEdit::InsertAndCopy(3, 2, 5, 1, false),     TRowEdit::InsertAndCopy(0, 2, 5, 1, false),
      TRowEdit::InsertAndCopy(2, 4, 3, 1, false),     TRowEdit::InsertAndCopy(2, 65537, 1, 0, false),
      TRowEdit::InsertAndCopy(1, 2, 65536, 1, false), TRowEdit::InsertAndCopy(1, 4, 5, 1 << 30, false),
      TRowEdit::InsertAndCopy(1, 1, 65537, 0, false), TRowEdit::InsertAndCopy(1, 1, 65536, 2, false),
      TRowEdit::InsertAndCopy(1, 1, 0, 1, false),     TRowEdit::InsertAndCopy(1, 1, 2, -1, false),
  };
  TTestWorkbook book;
  book->SetCellValue(1, 1, 1);
  for (const TRowEdit& bad : kBad) {
    EXPECT_EQ(FailureOf([&] {
                // A good deletion comes first, so the whole list has to be checked before any of
                // it is done. Otherwise the value in row 1 would be lost.
                book->ApplyRowEdits(std::array{TRowEdit::Delete(1, 1), bad});
              }),
              "Ivalid arguments to call InsertAndCopyRows");
  }
  EXPECT_EQ(book->GetCellValue(1, 1), TVariant(1));
}

TEST(Bands, AnInsertionThatPushesCellsOffTheSheetNamesTheirLinesAndChangesNothing) {
  TTestWorkbook book;
  // Ten new rows push off 65527 to 65536, but the message starts at 65531, the first of them that
  // holds something. A height counts as well as a cell.
  book->SetRowHeight(65531, 300);
  book->SetCellValue(65536, 1, 1);
  book->SetCellComment(65534, 2, u"note", {.Col1 = 2, .Row1 = 65534, .Col2 = 3, .Row2 = 65535});
  for (const int col : {250, 256}) book->SetCellValue(3, col, col);
  // Column 249 is used in another row than 250 and 256, so the range in the message has to be
  // gathered over all rows.
  book->SetCellValue(5, 249, 249);
  EXPECT_EQ(
      FailureOf([&] { book->InsertAndCopyRows(1, 1, 1, 10, false); }),
      "Can't insert the rows: rows 65531 to 65536 hold cells or formats that would be pushed past row 65536");
  EXPECT_EQ(FailureOf([&] { book->InsertAndCopyCols(1, 1, 1, 10, false); }),
            "Can't insert the columns: columns 249 to 256 hold cells or formats that would be pushed past "
            "column 256");
  EXPECT_EQ(book->GetRowHeight(65531), 300);
  EXPECT_EQ(book->GetCellValue(65536, 1), TVariant(1));
  EXPECT_EQ(book->GetCommentText(65534, 0), u"note");
  EXPECT_EQ(book->GetCellValue(3, 256), TVariant(256));
}

TEST(Bands, CopiesMayEndOnTheLastLine) {
  TTestWorkbook book;
  book->SetCellValue(1, 1, 1);
  book->SetCellValue(37, 2, 37);
  // Three rows placed at 65534 end exactly on 65536, so row 37 becomes the last row.
  book->InsertAndCopyRows(35, 37, 65534, 1, false);
  EXPECT_EQ(book->GetCellValue(65536, 2), TVariant(37));
  book->InsertAndCopyCols(1, 1, 255, 2, false);
  EXPECT_EQ(book->GetCellValue(1, 256), TVariant(1));
  // The last row still holds 37, so the insertion fits just because the deletion before it empties
  // that row. The check has to follow the edits in order.
  book->ApplyRowEdits(std::array{TRowEdit::Delete(65536, 1), TRowEdit::InsertAndCopy(1, 1, 65536, 1, false)});
  EXPECT_EQ(book->GetCellValue(65536, 256), TVariant(1));
}

/// A workbook whose sheet has a ROW record of height 256 for row 65535 and no cell in it, as LibreOffice
/// writes a row that has held a cell.
void WithEmptyRow(TTestWorkbook& book, uint16_t options) {
  ByteWriter row;
  // The record counts rows from 0, so 65534 is row 65535. Equal first and last columns mean that
  // it has no cells.
  row.U16(65534).U16(0).U16(0).U16(256).U16(0).U16(0).U16(options).U16(15);
  book.InsertRecords(rec::kWindow2, {TBaseRecord(rec::kRow, row.Release())});
}

// A row whose cells have gone holds nothing but defaults, and so does one whose height is automatic; one
// with a height, format or flag of its own holds what the insertion would lose.
TEST(Bands, ARowLeftEmptyMayBePushedOffTheSheetButNotOneOfItsOwn) {
  const std::function<void(TTestWorkbook&)> kEmptied[] = {
      [](TTestWorkbook& book) { book->SetCellValue(65535, 256, 1); },
      [](TTestWorkbook& book) { book->SetCellFormat(65535, 256, 16); },
      [](TTestWorkbook& book) { WithEmptyRow(book, 0x0100); },
  };
  for (const auto& write : kEmptied) {
    TTestWorkbook book;
    write(book);
    // Takes away columns 255 and 256, and with them the cell that made the row exist.
    book->DeleteCols(255, 2);
    book->InsertAndCopyRows(1, 1, 1, 3, false);
    // Two rows go in and one goes out, so a new row comes in at the bottom and must have the
    // default height.
    book->ApplyRowEdits(std::array{TRowEdit::InsertAndCopy(1, 1, 1, 2, false), TRowEdit::Delete(1, 1)});
    EXPECT_EQ(book->GetRowHeight(65536), book->GetDefaultRowHeight());
  }
  const std::function<void(TTestWorkbook&)> kOwn[] = {
      [](TTestWorkbook& book) { book->SetRowHeight(65535, 300); },
      [](TTestWorkbook& book) { book->SetRowFormat(65535, 16); },
      [](TTestWorkbook& book) { book->SetRowHidden(65535, true); },
      [](TTestWorkbook& book) { WithEmptyRow(book, 0x0140); },  // the height set, not automatic
  };
  for (const auto& write : kOwn) {
    TTestWorkbook book;
    write(book);
    // Three new rows push off 65534 to 65536, and the row with something of its own is among them.
    EXPECT_EQ(FailureOf([&] { book->InsertAndCopyRows(1, 1, 1, 3, false); }),
              "Can't insert the rows: row 65535 holds cells or formats that would be pushed past row 65536");
    EXPECT_EQ(
        FailureOf([&] {
          // The deletion moves that row up to 65534 before the insertion, and the message gives
          // its number at that point. It also shows that the refusal above changed nothing.
          book->ApplyRowEdits(std::array{TRowEdit::Delete(1, 1), TRowEdit::InsertAndCopy(1, 1, 1, 3, false)});
        }),
        "Can't insert the rows: row 65534 holds cells or formats that would be pushed past row 65536");
  }
}

}  // namespace
}  // namespace vantrel::test
