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
  const char* name;
  std::function<void(TExcelFile&)> call;
  std::string message;
};

std::string OutOfRange(int index, const char* property, int low, int high) {
  return Format(R"(The index "%d" of the property "%s" is not in the range %d-%d)", index, property, low,
                high);
}

/// Two sheets, a name and a hyperlink, so that every call below has something to miss.
void ExpectRefused(std::initializer_list<TRefusal> refusals) {
  for (const TRefusal& refusal : refusals) {
    TTestWorkbook book(2);
    book->AddRange({u"band", u"=Sheet1!$A$1:$B$2"});
    book->AddHyperLink({.Left = 1, .Top = 1, .Right = 1, .Bottom = 1}, {.Text = u"https://example.org/"});
    const std::string before = book.Saved();
    EXPECT_EQ(FailureOf([&] { refusal.call(*book); }), refusal.message) << refusal.name;
    EXPECT_EQ(book.Saved(), before) << refusal.name;
  }
}

TEST(Refusals, ValuesThatTheRecordsCannotHold) {
  using F = TExcelFile&;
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
      {"merge below the sheet", [](F b) { b.MergeCells(65536, 1, 65537, 2); }, "Invalid Row (65536)"},
      {"merge right of the sheet", [](F b) { b.MergeCells(1, 255, 1, 257); }, "Invalid Column (256)"},
      {"unmerge above the sheet", [](F b) { b.UnMergeCells(0, 1, 1, 1); }, "Invalid Row (-1)"},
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
         b.SetActiveSheet(3);
         b.GetActiveSheetName();
       },
       Format(sheets, 3, 1, 2)},
  });
}

}  // namespace
}  // namespace vantrel::test
