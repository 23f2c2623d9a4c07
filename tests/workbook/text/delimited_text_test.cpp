/*
 * Checks what typed text turns into and how a sheet is written as separated text and read back.
 * The typed-input tests put strings into cells and look at the stored value or format. The others
 * save through the adapter's CSV formats, or load text at an offset and write it out again with
 * another separator, so that field borders show.
 */
#include "workbook/text/delimited_text.h"

#include <gtest/gtest.h>

#include "tests/support/printers.h"
#include "tests/support/test_workbook.h"

namespace vantrel::test {
namespace {

std::u16string NumberFormatOf(const TExcelFile& book, int row, int col) {
  return book.GetFormat(book.GetCellFormat(row, col)).Format;
}

TEST(TypedInput, StoresWhatTheTextStandsFor) {
  // A comma counts as a thousands separator only before full groups of three digits, so "1,234.5"
  // is a number while "12,34" and "1234,567" stay text. The two dates of 1900 are 59 and 61
  // because day 60 is Excel's 29 February 1900.
  const std::pair<const char16_t*, TVariant> cases[] = {
      {u"1,234.5", 1234.5}, {u"-12,345", -12345},   {u" 1e3 ", 1000},        {u"true", true},
      {u"False", false},    {u"2024-05-01", 45413}, {u"12:00", 0.5},         {u"12,34", "12,34"},
      {u"1,2", "1,2"},      {u",123", ",123"},      {u"1.2,345", "1.2,345"}, {u"1234,567", "1234,567"},
      {u"nan", "nan"},      {u"基金", "基金"},      {u"1900-02-28", 59},     {u"1900-03-01", 61},
  };
  TTestWorkbook book;
  int row = 0;
  for (const auto& [text, value] : cases) {
    book->SetCellString(++row, 1, text);
    EXPECT_EQ(book->GetCellValue(row, 1), value) << row;
  }
}

TEST(TypedInput, ADateChangesOnlyTheNumberFormatAndShowsAsTyped) {
  TTestWorkbook book;
  book->SetOptions1904Dates(true);
  TCellFormat format = book->GetFormat(0);
  format.WrapText = true;
  // The wrapped format has to be there before the date is typed, or the test could not show that
  // typing a date leaves it alone.
  book->SetCellStringWithFormat(1, 1, u"7", format);
  book->SetCellString(1, 1, u"2024-05-01 13:45", u"yyyy.mm.dd");

  EXPECT_TRUE(book->GetFormat(book->GetCellFormat(1, 1)).WrapText);
  // The given format has no time, but the typed text does, so a time part is added to it.
  EXPECT_EQ(NumberFormatOf(*book, 1, 1), u"yyyy.mm.dd HH:mm");
  EXPECT_EQ(DelimitedText(*book, u',', {1, 1, 1, 1}), u"2024.05.01 13:45\r\n");
}

TEST(DelimitedText, IsSavedAsShownAndQuotedWhereNeeded) {
  TTestWorkbook book;
  TCellFormat money = book->GetFormat(0);
  money.Format = u"#,##0.00";
  book->SetCellValueX(1, 1, {1234.5, book->AddFormat(money)});
  book->SetCellValue(1, 3, "a;b");
  book->SetCellValue(3, 1, "say \"hi\"");
  book->SetCellValue(3, 2, "two\nlines");

  book.Adapter().SaveFormat = {snCSVComma};
  // The separator decides the quoting: the comma in 1,234.50 needs quotes here, and the semicolon
  // in a;b only in the next save. Row 2 is empty and still gets its two commas.
  EXPECT_EQ(book.Saved(), "\"1,234.50\",,a;b\r\n,,\r\n\"say \"\"hi\"\"\",\"two\nlines\",\r\n");
  book.Adapter().SaveFormat = {snCSVSemiColon};
  EXPECT_TRUE(book.Saved().starts_with("1,234.50;;\"a;b\"\r\n"));
}

TEST(DelimitedText, IsReadFieldByField) {
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"a,\"b,c\",,d\r\n1,x", u"a|b,c||d\r\n1|x||\r\n"},
      {u"\"say \"\"hi\"\"\",\"two\nlines\"", u"\"say \"\"hi\"\"\"|\"two\nlines\"||\r\n|||\r\n"},
      {u"\n,\"never, closed", u"|||\r\n|never, closed||\r\n"},
      {u"\"Big\" Corp,\"", u"Big Corp|||\r\n|||\r\n"},
  };
  for (const auto& [text, expected] : cases) {
    TTestWorkbook book;
    LoadDelimitedText(text, *book, u',', {.Row = 2, .Col = 3});
    // The range reads left, top, right, bottom: columns 3 to 6 of rows 2 and 3, starting where the
    // text was loaded.
    EXPECT_EQ(DelimitedText(*book, u'|', {3, 2, 6, 3}), expected);
  }
}

TEST(DelimitedText, ColumnsAreConvertedKeptOrSkipped) {
  TTestWorkbook book;
  // There are two kinds for three columns; the third column has none and is converted, which makes
  // 007 the number 7.
  const TColumnKind kinds[] = {TColumnKind::Text, TColumnKind::Skip};
  LoadDelimitedText(u"007\t007\t007", *book, u'\t', {.Row = 1, .Col = 2}, kinds);
  EXPECT_EQ(book->GetCellValue(1, 2), TVariant("007"));
  EXPECT_EQ(book->GetCellValue(1, 3), TVariant());
  EXPECT_EQ(book->GetCellValue(1, 4), TVariant(7));
}

}  // namespace
}  // namespace vantrel::test
