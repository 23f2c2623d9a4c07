// Rows fitted to turned text with the machine's fonts are as high as LibreOffice finds them, when it opens
// the workbook and fits the same rows itself.

#include <sstream>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "platform/core/files.h"
#include "platform/ui/font_measurer.h"
#include "tests/support/test_workbook.h"
#include "tests/support/xls_reader.h"

namespace vantrel::test {
namespace {

TEST(RotatedHeights, AreThoseThatLibreOfficeFinds) {
  // LibreOffice rounds a line's extent to whole pixels (15 of these units); it lays out Chinese characters
  // that the font lacks on a device of its own, which adds up to two.
  constexpr int kPixel = 15;
  constexpr int kFallback = 25;
  const struct {
    const char16_t* text;
    int points;
    uint8_t rotation;
    int tolerance;
  } cases[] = {
      {u"Rotated", 10, 90, kPixel},  {u"竖排中文", 12, 90, kFallback},
      {u"竖排中文", 10, 90, kPixel}, {u"Rotated", 10, 180, kPixel},  // 90 degrees the other way
      {u"Rotated", 10, 45, kPixel},  {u"Upright", 10, 0, kPixel},
  };
  TTestWorkbook book;
  book.Adapter().TextMeasurer = std::make_shared<TFontMeasurer>();
  int row = 1;
  for (const auto& test : cases) {
    TCellFormat format = book->GetFormat(15);
    format.Font.Name = u"Arial";
    format.Font.Size20 = 20 * test.points;
    format.Rotation = test.rotation;
    book->SetCellValueX(row++, 1, {std::u16string(test.text), book->AddFormat(format)});
  }
  book->AutofitRows(1, row - 1, true, true, 1);
  const TTempDirectory folder;
  book->Save(false, folder / "turned.xls");

  const std::string seen =
      OutputOfPython(VANTREL_SOURCE_DIR "/tests/support/optimal_heights.py",
                     fmt::format("{} {} {}", ShellQuoted((folder / "profile").string()),
                                 ShellQuoted((folder / "turned.xls").string()), row - 1));
  std::istringstream heights(seen);
  for (int each = 1; each < row; ++each) {
    int expected = 0;
    ASSERT_TRUE(heights >> expected) << seen;
    EXPECT_NEAR(book->GetRowHeight(each), expected, cases[each - 1].tolerance)
        << ToUtf8(cases[each - 1].text) << " at " << int{cases[each - 1].rotation} << " degrees";
  }
}

}  // namespace
}  // namespace vantrel::test
