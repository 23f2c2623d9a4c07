// Arguments that an operation cannot take: each is refused with a message that names it, and the workbook
// stays as it was.
#include <functional>

#include <gmock/gmock.h>

#include "tests/support/failure.h"
#include "tests/support/test_workbook.h"
#include "workbook/messages.h"

namespace vantrel::test {
namespace {

struct TRefusal {
  // Printed when a check fails, to tell which entry of the table it was.
  const char* name;
  std::function<void(TExcelFile&)> call;
  std::string message;
};

std::string OutOfRange(int index, const char* property, int low, int high) {
  // The wording is spelled out here, so a change to the engine's message makes these tests fail.
  // The property is the name that the message shows, which need not be that of the method called.
  return Format(R"(The index "%d" of the property "%s" is not in the range %d-%d)", index, property, low,
                high);
}

/// Two sheets, a name and a hyperlink, so that every call below has something to miss.
void ExpectRefused(std::initializer_list<TRefusal> refusals) {
  for (const TRefusal& refusal : refusals) {
    // Every refusal gets a new workbook, so nothing that one call leaves behind can affect the
    // next.
    TTestWorkbook book(2);
    // There is exactly one name and one hyperlink, which is why the tables below expect the range
    // 1-1 for their indexes. Adding another here would change those messages.
    book->AddRange({u"band", u"=Sheet1!$A$1:$B$2"});
    book->AddHyperLink({.Left = 1, .Top = 1, .Right = 1, .Bottom = 1}, {.Text = u"https://example.org/"});
    // The saved workbook is compared as a whole, so a call that changes something before it
    // refuses is caught even when its message is right.
    const std::string before = book.Saved();
    EXPECT_EQ(FailureOf([&] { refusal.call(*book); }), refusal.message) << refusal.name;
    EXPECT_EQ(book.Saved(), before) << refusal.name;
  }
}

TEST(Refusals, ValuesThatTheRecordsCannotHold) {
  using F = TExcelFile&;
  // Most entries lie outside a fixed range, often just past its end: 0x10000 is one more than 16
  // bits can hold. A merge is refused for the edge that is off the sheet, though its other corner
  // is good. For the reversed links the lower bound is the opposite edge: with Left 5, Right must
  // be in 5-256, so 2 is refused.
  ExpectRefused({
      {"wide column", [](F b) { b.SetColumnWidth(1, 70000); }, OutOfRange(70000, "ColumnWidth", 0, 65280)},
      {"negative width", [](F b) { b.SetColumnWidth(1, -5); }, OutOfRange(-5, "ColumnWidth", 0, 65280)},
      {"negative height", [](F b) { b.SetRowHeight(1, -5); }, OutOfRange(-5, "RowHeight", 0, 8192)},
      {"high row", [](F b) { b.SetRowHeight(1, 9000); }, OutOfRange(9000, "RowHeight", 0, 8192)},
      {"split across", [](F b) { b.SplitWindow(70000, 0); }, OutOfRange(70000, "XOffset", 0, 65535)},
      {"split down", [](F b) { b.SplitWindow(0, -1); }, OutOfRange(-1, "YOffset", 0, 65535)},
      {"row outline", [](F b) { b.SetRowOutlineLevel(1, 2, 9); }, OutOfRange(9, "RowOutlineLevel", 0, 7)},
      {"column outline", [](F b) { b.SetColOutlineLevel(1, 1, -1); },
       OutOfRange(-1, "ColOutlineLevel", 0, 7)},
      {"pages across", [](F b) { b.SetPrintNumberOfHorizontalPages(70000); },
       OutOfRange(70000, "PrintNumberOfHorizontalPages", 0, 65535)},
      {"pages down", [](F b) { b.SetPrintNumberOfVerticalPages(-1); },
       OutOfRange(-1, "PrintNumberOfVerticalPages", 0, 65535)},
      {"merge below the sheet", [](F b) { b.MergeCells(65536, 1, 65537, 2); },
       OutOfRange(65537, "Row", 1, 65536)},
      {"merge right of the sheet", [](F b) { b.MergeCells(1, 255, 1, 257); },
       OutOfRange(257, "Column", 1, 256)},
      {"unmerge above the sheet", [](F b) { b.UnMergeCells(0, 1, 1, 1); }, OutOfRange(0, "Row", 1, 65536)},
      {"page break below the sheet", [](F b) { b.AddHPageBreak(65536); }, OutOfRange(65536, "Row", 0, 65535)},
      {"page break before the sheet", [](F b) { b.AddVPageBreak(-1); }, OutOfRange(-1, "Column", 0, 255)},
      {"name options", [](F b) { b.AddRange({.Name = u"x", .OptionFlags = 0x10000}); },
       OutOfRange(0x10000, "OptionFlags", 0, 65535)},
      {"link right to left", [](F b) { b.AddHyperLink({.Left = 5, .Top = 1, .Right = 2, .Bottom = 1}, {}); },
       OutOfRange(2, "Right", 5, 256)},
      {"link bottom up",
       [](F b) { b.SetHyperLinkCellRange(1, {.Left = 1, .Top = 9, .Right = 1, .Bottom = 3}); },
       OutOfRange(3, "Bottom", 9, 65536)},
  });
}

// The caller counts from 1, and so does the message.
TEST(Refusals, IndexMessagesCountAsTheCallerDoes) {
  using F = TExcelFile&;
  // Filled with the number given and the lowest and highest allowed, which depend on the call. In
  // a book of two sheets a sheet to use is 1 to 2, a sheet to copy is 0 to 2, as 0 inserts an
  // empty one, and the place for a new sheet is 1 to 3, as it may follow the last.
  const std::string sheets = R"(Sheet number "%d" invalid. Must be between %d and %d)";
  ExpectRefused({
      {"name 0", [](F b) { b.GetRangeName(0); }, OutOfRange(0, "Name Index", 1, 1)},
      {"name formula", [](F b) { b.GetRangeFormula(2); }, OutOfRange(2, "Name Index", 1, 1)},
      {"name bound", [](F b) { b.SetRangeC2(2, 1); }, OutOfRange(2, "Name Index", 1, 1)},
      {"name deleted", [](F b) { b.DeleteRange(0); }, OutOfRange(0, "Name Index", 1, 1)},
      {"band", [](F b) { b.SelectBandColumns(99); }, OutOfRange(99, "Name Index", 1, 1)},
      {"colour 0", [](F b) { b.GetColorPalette(0); }, OutOfRange(0, "Palette Color Index", 1, 56)},
      {"colour 57", [](F b) { b.SetColorPalette(57, 0); }, OutOfRange(57, "Palette Color Index", 1, 56)},
      {"comment row", [](F b) { b.SetCellComment(65537, 1, u"a", {}); }, OutOfRange(65537, "Row", 1, 65536)},
      {"comment column", [](F b) { b.SetCellComment(1, 0, u"a", {}); }, OutOfRange(0, "Column", 1, 256)},
      {"link", [](F b) { b.GetHyperLink(2); }, OutOfRange(2, "HyperLinkIndex", 1, 1)},
      {"selected sheet", [](F b) { b.SelectSheet(3); }, Format(sheets, 3, 1, 2)},
      {"kind of sheet", [](F b) { b.IsWorksheet(0); }, Format(sheets, 0, 1, 2)},
      {"copied sheet", [](F b) { b.InsertSheets(3, 1, 1); }, Format(sheets, 3, 0, 2)},
      {"sheet after the last", [](F b) { b.InsertSheets(0, 4, 1); }, Format(sheets, 4, 1, 3)},
      {"active sheet",
       [](F b) {
         // Both calls are inside the entry, so it passes whichever of them refuses the number.
         b.SetActiveSheet(3);
         b.GetActiveSheetName();
       },
       Format(sheets, 3, 1, 2)},
  });
}

// Whatever the call, a row or a column is named as the caller numbers it, with the rows or columns it may
// name.
TEST(Refusals, RowsAndColumnsCountFromOneAndNameTheirRange) {
  using F = TExcelFile&;
  // The bounds are those of the whole sheet, 65536 rows by 256 columns, whichever method is
  // called. An entry therefore gives only the index that its message must name.
  const auto row = [](int index) { return OutOfRange(index, "Row", 1, 65536); };
  const auto col = [](int index) { return OutOfRange(index, "Column", 1, 256); };
  // Where a call takes a first and a last index, the message names the one that is off the sheet:
  // 1 to 300 reports column 300, and 0 to 2 reports row 0. A block whose last line comes before
  // its first, as 2 to 1, gets a message that names the method instead, since both numbers are on
  // the sheet.
  ExpectRefused({
      {"merge", [](F b) { b.MergeCells(1, 1, 70000, 2); }, row(70000)},
      {"value", [](F b) { b.SetCellValue(65537, 1, 1); }, row(65537)},
      {"value before the first column", [](F b) { b.SetCellValue(1, 0, 1); }, col(0)},
      {"value read", [](F b) { b.GetCellValue(0, 1); }, row(0)},
      {"formula", [](F b) { b.SetCellFormula(1, 300, u"=1"); }, col(300)},
      {"format", [](F b) { b.SetCellFormat(0, 1, 15); }, row(0)},
      {"text", [](F b) { b.SetCellString(0, 1, u"x"); }, row(0)},
      {"height", [](F b) { b.SetRowHeight(0, 300); }, row(0)},
      {"width", [](F b) { b.SetColumnWidth(257, 300); }, col(257)},
      {"hidden row", [](F b) { b.SetRowHidden(0, true); }, row(0)},
      {"row format", [](F b) { b.SetRowFormat(70000, 15); }, row(70000)},
      {"column format", [](F b) { b.SetColumnFormat(300, 15); }, col(300)},
      {"row outline", [](F b) { b.SetRowOutlineLevel(0, 2, 1); }, row(0)},
      {"column outline, set up to its end first", [](F b) { b.SetColOutlineLevel(1, 300, 1); }, col(300)},
      {"row outline, set up to its end first", [](F b) { b.SetRowOutlineLevel(1, 70000, 1); }, row(70000)},
      {"rows deleted", [](F b) { b.DeleteRows(0, 1); }, row(0)},
      {"columns deleted", [](F b) { b.DeleteCols(0, 1); }, col(0)},
      {"band value", [](F b) { b.SetBandCellValue(0, 1, 1); }, row(0)},
      {"frozen panes", [](F b) { b.FreezePanes(65538, 1); }, row(65538)},
      {"columns inserted", [](F b) { b.InsertAndCopyCols(2, 1, 1, 1, false); },
       "Ivalid arguments to call InsertAndCopyCols"},
      {"rows inserted", [](F b) { b.InsertAndCopyRows(2, 1, 1, 1, false); },
       "Ivalid arguments to call InsertAndCopyRows"},
  });
}

TEST(Refusals, AnIndexIntoAnEmptyListSaysSo) {
  using F = TExcelFile&;
  // An empty list has no range to quote, as 1-0 would tell the caller nothing, so the message has
  // a form of its own.
  const auto empty = [](int index, const char* property) {
    return Format(R"(The index "%d" of the property "%s" names nothing, as the list is empty)", index,
                  property);
  };
  // Emptiness is reported whatever the index: 0, which no list counted from 1 could hold, gets the
  // same message as 1 or 5.
  ExpectRefused({
      {"comment", [](F b) { b.AssignComment(20, 5, u"x"); }, empty(5, "CommentIndex")},
      {"picture name", [](F b) { b.GetPictureName(5, 0); }, empty(0, "ImageIndex")},
      {"picture deleted", [](F b) { b.DeleteImage(1); }, empty(1, "ImageIndex")},
      {"link of another sheet",
       [](F b) {
         // The hyperlink was added while another sheet was active. Lists belong to their sheet, so
         // index 1 names nothing on this one.
         b.SetActiveSheet(2);
         b.DeleteHyperLink(1);
       },
       empty(1, "HyperLinkIndex")},
  });
}

// What lies at the end of the sheet is named with why it cannot move.
TEST(Refusals, AnInsertionThatWouldPushThingsOffTheSheetSaysWhich) {
  using F = TExcelFile&;
  // Each case first puts something at the edge of the sheet and then tries an insertion that would
  // push it over.
  const struct {
    const char* name;
    std::function<void(F)> furnish;
    std::function<void(F)> insert;
    const char* message;
  } cases[] = {
      {"formatted rows",
       [](F b) {
         // Rows 65530, 65532, 65534 and 65536 get a format. Five inserted rows would take 65530 to
         // 65535, which still fits, but 65532 to 65537, so the message starts at 65532.
         for (int row = 65530; row <= 65536; row += 2) b.SetRowFormat(row, 15);
       },
       [](F b) { b.InsertAndCopyRows(1, 1, 1, 5, false); },
       "Can't insert the rows: rows 65532 to 65536 hold cells or formats that would be pushed past row "
       "65536"},
      {"a cell in the last column", [](F b) { b.SetCellValue(7, 256, 1); },
       [](F b) { b.InsertAndCopyCols(1, 1, 1, 1, false); },
       "Can't insert the columns: column 256 holds cells or formats that would be pushed past column 256"},
      {"a comment on the last row",
       [](F b) { b.SetCellComment(65536, 1, u"n", {.Col1 = 2, .Row1 = 65535, .Col2 = 3, .Row2 = 65536}); },
       [](F b) { b.InsertAndCopyRows(1, 1, 1, 1, false); },
       "Can't insert the rows: a comment would be pushed past row 65536"},
  };
  for (const auto& [name, furnish, insert, message] : cases) {
    TTestWorkbook book;
    furnish(*book);
    // The state is saved after furnish and before insert, so only what the refused insertion
    // changes can make the comparison below fail.
    const std::string before = book.Saved();
    EXPECT_EQ(FailureOf([&] { insert(*book); }), message) << name;
    EXPECT_EQ(book.Saved(), before) << name;
  }
}

}  // namespace
}  // namespace vantrel::test
