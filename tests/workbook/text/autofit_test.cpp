/*
 * Checks the fitting of row heights and column widths to their cells. A measurer with fixed
 * character sizes replaces real fonts, so that expected sizes can be worked out by hand. The
 * fixture puts values into a test workbook with its current format, fits a single row or column
 * and returns the new size; tests change the format before they put a value. Heights are in
 * twentieths of a point, 15 to a pixel, and widths in 256ths of a character.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "tests/support/test_workbook.h"

namespace vantrel::test {
namespace {

// Every character is as many pixels wide as its font has points, and twice as high.
class TFixedPitch final : public ITextMeasurer {
 public:
  double LineHeight(const TTextFont& font) const override { return 2 * font.points; }
  double TextWidth(const TTextFont& font, std::u16string_view text) const override {
    return font.points * static_cast<double>(text.size());
  }
};

constexpr int kLine = 20 * 15;  // of a 10-point font

// Rounded up, so that the text still fits: 50 pixels give 51.44 * 256 / 7 = 1881.2, hence 1882.
int WidthOf(double pixels) { return static_cast<int>(std::ceil((pixels + 1.44) * 256 / 7)); }

class Autofit : public testing::Test {
 protected:
  Autofit() {
    book.Adapter().TextMeasurer = std::make_shared<TFixedPitch>();
    // Sizes are in twentieths of a point, so this is 10 points. Font 0 gets the size too, because
    // rows without a format of their own start from the default cell format.
    format.Font.Size20 = 200;
    book->SetFont(0, format.Font);
  }

  void Put(int row, int col, const TVariant& value) {
    book->SetCellValueX(row, col, {value, book->AddFormat(format)});
  }

  int FittedHeight(int row) {
    book->AutofitRows(row, row, false, true, 1);
    return book->GetRowHeight(row);
  }

  int FittedWidth(int col, bool ignoreStrings = false) {
    book->AutofitCols(col, col, ignoreStrings, 1);
    return book->GetColumnWidth(col);
  }

  TTestWorkbook book;
  // Stays below the workbook, from which it is initialized.
  TCellFormat format = book->GetFormat(0);
};

TEST_F(Autofit, WrapsAtBlanksAndBetweenChineseCharacters) {
  // Five characters fit on a line. Blanks at its end take no room, and a word that is too long is
  // broken: "a", "bcdef", "ghijk", "l". The Chinese comma may not start a line, so the character
  // before it moves down with it, which makes three lines of ten characters.
  const std::pair<const char*, int> cases[] = {
      {"abcde", 1},         {"abcde     ", 1},    {"abc def gh", 3},   {"ab cd ef", 2},
      {"a\n\nb", 3},        {"a bcdefghijkl", 4}, {"a 反洗钱报告", 2}, {"一二三四五，六七八九", 3},
      {"基金ABCDE基金", 3},
  };
  book->SetColumnWidth(1, WidthOf(50));
  format.WrapText = true;
  for (const auto& [text, lines] : cases) {
    Put(1, 1, text);
    EXPECT_EQ(FittedHeight(1), lines * kLine) << text;
  }
}

TEST_F(Autofit, TurnsAndStacksText) {
  const auto heightAt = [&](uint8_t rotation) {
    format.Rotation = rotation;
    Put(1, 1, "abcdef");
    return FittedHeight(1);
  };
  EXPECT_EQ(heightAt(0), kLine);
  EXPECT_EQ(heightAt(135), std::ceil((60 + 20) * std::sqrt(0.5) * 15));
  EXPECT_EQ(heightAt(255), 6 * kLine);
  EXPECT_EQ(heightAt(90), (60 + 2) * 15) << "upright text is kept two pixels off the cell's edges";
  EXPECT_EQ(heightAt(180), (60 + 2) * 15);
  book->SetRowHeight(1, 35 * 15);  // upright text wraps at the height of its row
  // The 35 pixels, less the two kept off the edges, hold three characters of 10, so six make two
  // lines of 20 pixels side by side.
  EXPECT_EQ(FittedWidth(1), WidthOf(2 * 20));
}

TEST_F(Autofit, LeavesRowsSetByHandUnlessAskedAndAdjusts) {
  format.Font.Size20 = 400;
  Put(1, 1, "a");
  Put(2, 1, "b");
  book->SetRowHeight(2, 100);

  book->AutofitRowsOnWorkbook(false, true, -1);
  EXPECT_EQ(book->GetRowHeight(1), 2 * kLine);
  EXPECT_TRUE(book->GetRowOptions(1));
  EXPECT_EQ(book->GetRowHeight(2), 100);

  book->AutofitRows(1, 9, true, false, 1.1);
  // 20 points make 40 pixels or 600 units, times 1.1. Rows 3 to 9 are in the range but have no
  // cells, and fitting must not create them.
  EXPECT_EQ(book->GetRowHeight(2), 660);
  EXPECT_FALSE(book->GetRowOptions(1));
  EXPECT_TRUE(book->IsEmptyRow(3));
}

TEST_F(Autofit, ARowStartsFromItsOwnFormatElseFromTheDefaultCellFormat) {
  format.Font.Size20 = 120;  // a line of 6 points is lower than the default cell format's of 10
  Put(1, 1, "small");
  Put(2, 1, "small");
  book->SetRowFormat(2, book->AddFormat(format));
  EXPECT_EQ(FittedHeight(1), kLine);
  EXPECT_EQ(FittedHeight(2), 12 * 15);
}

TEST_F(Autofit, MeasuresColumnsAsTheyAreShown) {
  format.Format = u"#,##0.00";
  Put(1, 1, 1234);
  Put(2, 1, "ten chars.");
  Put(1, 2, "text only");
  // The number is measured as "1,234.00", eight characters, and the text has ten. Without strings
  // the second column has nothing to measure and gets the default width.
  EXPECT_EQ(FittedWidth(1), WidthOf(100));
  EXPECT_EQ(FittedWidth(1, /*ignoreStrings=*/true), WidthOf(80));
  EXPECT_EQ(FittedWidth(2, /*ignoreStrings=*/true), book->GetDefaultColWidth());

  TCellFont large = format.Font;
  large.Size20 = 600;
  // Characters are counted from 1 here: the large font starts at the third, leaving two of 10
  // pixels and two of 30.
  book->SetCellValueRich(1, 3, {u"abcd"}, {{3, static_cast<uint16_t>(book->AddFont(large))}});
  EXPECT_EQ(FittedWidth(3), WidthOf(2 * 10 + 2 * 30));
}

TEST_F(Autofit, AMergedCellGrowsOnlyAcrossItsMerge) {
  format.WrapText = true;
  for (const int col : {1, 2}) book->SetColumnWidth(col, WidthOf(50));
  Put(1, 1, "four four four");
  Put(2, 1, "a\nb\nc");
  book->MergeCells(1, 1, 1, 2);
  book->MergeCells(2, 1, 3, 1);
  // Across both columns "four four" fits on one line, so there are two. The second merge spans two
  // rows and does not raise the first of them.
  EXPECT_EQ(FittedHeight(1), 2 * kLine);
  EXPECT_EQ(FittedHeight(2), kLine);
  // The cell merged across columns does not count for the width; the other one is merged
  // downwards, and its widest line is one character.
  EXPECT_EQ(FittedWidth(1), WidthOf(10));
}

}  // namespace
}  // namespace vantrel::test
