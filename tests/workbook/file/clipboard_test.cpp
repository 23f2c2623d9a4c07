/*
 * Tests pasting from and copying to a clipboard kept in memory, which each test hands to the
 * workbook's adapter before use. For pasting, a small workbook is saved as bytes and put there
 * beside a plain text. For copying, the content is filled beforehand, so that an unwanted write
 * would show.
 */
#include <gtest/gtest.h>

#include "tests/support/failure.h"
#include "tests/support/printers.h"
#include "tests/support/test_workbook.h"

namespace vantrel::test {
namespace {

class TMemoryClipboard : public IClipboard {
 public:
  TClipboardContent Get() const override { return content; }
  void Put(const TClipboardContent& given) override { content = given; }

  TClipboardContent content;
};

/// A workbook with "copied" in A1 and "below" in A3, as the clipboard holds it.
TBytes CopiedWorkbook(bool firstIsWorksheet) {
  constexpr uint16_t kMacroSheet = 0x40;
  TTestWorkbook book;
  book->SetCellValue(1, 1, "copied");
  book->SetCellValue(3, 1, "below");
  if (!firstIsWorksheet) {
    TBaseRecordList records = book.Records();
    // The search runs from the end because the BOF of the workbook's globals comes before that of
    // the sheet.
    TBaseRecord& bof = *std::ranges::find(records.rbegin(), records.rend(), rec::kBof, &TBaseRecord::Id);
    bof = {rec::kBof, ByteWriter().U16(0x0600).U16(kMacroSheet).Append(TBytes(12)).Release()};
    book.OpenRecords(records);
  }
  return AsBytes(book.Saved()).Copy();
}

TEST(Clipboard, PastesCellsOfAWorksheetOnlyAndWithinTheSheet) {
  const struct {
    const char* name;
    bool firstIsWorksheet;
    int row;
    const char* failure;
    // What the target cell holds afterwards; "text" is its old value, so nothing was pasted, not
    // even the clipboard's plain text.
    TVariant pasted;
  } cases[] = {
      {"worksheet", true, 2, "(no failure)", "copied"},
      {"macro sheet", false, 2, "(no failure)", "text"},
      {"beyond the last row", true, 65535,
       R"(The index "65537" of the property "Row" is not in the range 1-65536)", "text"},
  };
  for (const auto& test : cases) {
    const auto clipboard = std::make_shared<TMemoryClipboard>();
    clipboard->content = {CopiedWorkbook(test.firstIsWorksheet), u"ignored"};
    TTestWorkbook book;
    book.Adapter().Clipboard = clipboard;
    book->SetCellValue(test.row, 1, "text");
    // Setting the cell above marks the workbook as modified, which would hide whether the paste
    // did.
    book->SetModified(false);

    EXPECT_EQ(FailureOf([&] { book->PasteFromClipboard(test.row, 1); }), test.failure) << test.name;
    EXPECT_EQ(book->GetCellValue(test.row, 1), test.pasted) << test.name;
    EXPECT_EQ(book->GetModified(), test.pasted == TVariant("copied")) << test.name;
  }
}

TEST(Clipboard, CopiesNothingOfAnEmptySheetOrAnInvertedRange) {
  const auto clipboard = std::make_shared<TMemoryClipboard>();
  clipboard->content.text = u"before";
  TTestWorkbook book;
  book.Adapter().Clipboard = clipboard;
  book->CopyToClipboard();
  // With a cell filled, the sheet is no longer empty, so only the inverted range, from 2 back to
  // 1, can stop the second copy.
  book->SetCellValue(1, 1, "a");
  book->CopyRangeToClipboard({2, 1, 1, 1});
  EXPECT_EQ(clipboard->content.text, u"before");
  EXPECT_FALSE(clipboard->content.biff8);
}

}  // namespace
}  // namespace vantrel::test
