/*
 * Checks which format indexes, fonts and palette colours a workbook accepts and what it keeps of
 * them. The tests write through the workbook's own calls and read back, some after a save and a
 * reopening, or work on the saved records directly where their number, order or length matters.
 */
#include <gmock/gmock.h>

#include "tests/support/failure.h"
#include "tests/support/printers.h"
#include "tests/support/test_workbook.h"
#include "workbook/messages.h"

namespace vantrel::test {
namespace {

TEST(Formats, AWriterRefusesAnIndexThatNamesNoFormat) {
  // The name tells in a failure message which writer broke the promise.
  const struct {
    const char* name;
    void (*write)(TExcelFile&, int xf);
  } kWriters[] = {
      {"value",
       [](TExcelFile& book, int xf) {
         book.SetCellValueX(1, 1, {"new", xf});
       }},
      {"band value",
       [](TExcelFile& book, int xf) {
         // The band writer's (1, 0) is the cell that the checks below read as (1, 1).
         book.SetBandCellValueX(1, 0, {"new", xf});
       }},
      {"rich value",
       [](TExcelFile& book, int xf) {
         book.SetCellValueRich(1, 1, {"new", xf}, {});
       }},
      {"cell", [](TExcelFile& book, int xf) { book.SetCellFormat(1, 1, xf); }},
      {"row", [](TExcelFile& book, int xf) { book.SetRowFormat(1, xf); }},
      {"column", [](TExcelFile& book, int xf) { book.SetColumnFormat(1, xf); }},
  };
  for (const auto& writer : kWriters) {
    TTestWorkbook book;
    book->SetCellValueX(1, 1, {"old", 16});
    // Indexes run from 0, so the count is the first one that names no format.
    const int count = book->GetFormatCount();
    EXPECT_EQ(FailureOf([&] { writer.write(*book, count); }),
              Format(R"(The index "%d" of the property "XF" is not in the range 0-%d)", count, count - 1))
        << writer.name;
    // The value must survive along with its format: a writer that stored "new" before checking the
    // index would fail here.
    EXPECT_EQ(book->GetCellValueX(1, 1), (TXlsCellValue{"old", 16})) << writer.name;
    EXPECT_THAT((std::array{book->GetRowFormat(1), book->GetColumnFormat(1)}), testing::Each(kNoXF))
        << writer.name;
    writer.write(*book, count - 1);
    // This holds for the row and column writers too: their format must reach a cell that already
    // had its own, 16.
    EXPECT_EQ(book->GetCellFormat(1, 1), count - 1) << writer.name;
  }
  TTestWorkbook book;
  book->SetCellValueX(1, 1, {"kept", 16});
  // For a cell, kNoXF means that the format stays, so 16 outlasts both calls; a row refuses the
  // same index.
  book->SetCellFormat(1, 1, kNoXF);
  book->SetCellValueX(1, 1, {"new", kNoXF});
  EXPECT_EQ(book->GetCellValueX(1, 1), (TXlsCellValue{"new", 16}));
  EXPECT_EQ(
      FailureOf([&] { book->SetRowFormat(1, kNoXF); }),
      Format(R"(The index "-1" of the property "XF" is not in the range 0-%d)", book->GetFormatCount() - 1));
}

TEST(Formats, KeepWhatTheRecordsCanHold) {
  TTestWorkbook book;
  TCellFormat format = book->GetFormat(15);
  format.Font.Style = kFontSuperscript | kFontSubscript;
  format.Font.Underline = static_cast<TUnderline>(5);
  format.Borders.Left.Color = -3;
  format.FillFgColor = 57;
  const int xf = book->AddFormat(format);
  // The values have to pass through the saved records, which is where those that do not fit are
  // replaced.
  book.Reopen();

  const TCellFormat read = book->GetFormat(xf);
  // Of the two styles set together, subscript wins.
  EXPECT_EQ(read.Font.Style, kFontSubscript);
  EXPECT_EQ(read.Font.Underline, TUnderline::None);
  EXPECT_EQ(read.Borders.Left.Color, 1);
  EXPECT_EQ(read.FillFgColor, 57);
}

TEST(Formats, AFontThatCannotBeReadRefusesItsFile) {
  TTestWorkbook book;
  TBaseRecordList records = book.Records();
  // A reference, so that the shortened data lands in the list that is opened below.
  TBaseRecord& font = *std::ranges::find(records, rec::kFont, &TBaseRecord::Id);
  font.SetData(font.Bytes().Sub(0, 15).Copy());  // the name's length and flags, but not its letters
  EXPECT_EQ(FailureOf([&] { book.OpenRecords(records); }), "Error reading record");
}

TEST(Palette, IsMadeOnceAfterTheStylesWhenAColourChanges) {
  TTestWorkbook book;
  // A new workbook saves no palette, so the one found later comes from the colour changes.
  ASSERT_TRUE(DataOf(book.Records(), rec::kPalette).empty());
  const uint32_t standard = book->GetColorPalette(9);
  book->SetColorPalette(8, 0x123456);
  // Colour 9, between the two changed ones, must keep its standard value in the new palette.
  book->SetColorPalette(10, 0x654321);
  book.Reopen();
  EXPECT_EQ(book->GetColorPalette(8), 0x123456u);
  EXPECT_EQ(book->GetColorPalette(9), standard);
  EXPECT_EQ(book->GetColorPalette(10), 0x654321u);

  const std::vector<uint16_t> ids = IdsOf(book.Records());
  // Two changes, yet one record: the second must reuse the palette that the first made.
  ASSERT_EQ(std::ranges::count(ids, rec::kPalette), 1);
  const auto palette = std::ranges::find(ids, rec::kPalette);
  EXPECT_EQ(std::find(palette, ids.end(), rec::kStyle), ids.end()) << "a STYLE follows the palette";
  EXPECT_TRUE(palette[-1] == rec::kStyle || palette[-1] == rec::kStyleExt);
}

}  // namespace
}  // namespace vantrel::test
