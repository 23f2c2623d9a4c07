// Data validations and the newer conditional formats follow the rows and columns that are inserted and
// deleted, as the older conditional formats do.
#include <functional>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "platform/core/files.h"
#include "tests/support/xls_reader.h"
#include "tests/workbook/file/sheet_records.h"

namespace vantrel::test {
namespace {

std::string Hex(ByteView bytes) {
  std::string text;
  for (const uint8_t byte : bytes) text += fmt::format("{:02x}", byte);
  return text;
}

// Reads a 16-bit count at `at`, then areas of four 16-bit numbers: first row, last row, first
// column, last column. The stored numbers start at zero and the text at one, so 1, 4, 9, 2, 2
// gives "R5C3:R10C3". A count of zero gives an empty text.
std::string AreasText(ByteView data, size_t at) {
  std::string text;
  for (int i = 0, count = data.U16(at); i < count; ++i) {
    const size_t area = at + 2 + 8 * i;
    text += fmt::format("{}R{}C{}:R{}C{}", i ? " " : "", data.U16(area) + 1, data.U16(area + 4) + 1,
                        data.U16(area + 2) + 1, data.U16(area + 6) + 1);
  }
  return text;
}

void InsertBeforeEnd(TSheetRecords& sheet, const TBaseRecordList& added) {
  // The search runs from the back, so the records land in the last section. The base of a reverse
  // iterator stands one past the record found, hence the step back to insert before the EOF
  // itself. The records must hold an EOF.
  const auto end =
      std::ranges::find(sheet.records.rbegin(), sheet.records.rend(), rec::kEof, &TBaseRecord::Id);
  sheet.records.insert(end.base() - 1, added.begin(), added.end());
}

// A list of allowed values on C5:C10, as LibreOffice writes one: empty texts, then the list's area.
TBaseRecordList Validation(ByteView list) {
  ByteWriter data;
  data.U32(0x000C0103);  // a list, shown in a drop-down, errors stop
  for (int text = 0; text < 4; ++text) data.U16(1).U8(0).U8(0);
  data.U16(list.size()).U16(0).Append(list).U16(0).U16(0);
  data.U16(1).U16(4).U16(9).U16(2).U16(2);
  ByteWriter head;
  // Two bytes and three times four come before the count of validations, so it stands at offset
  // 14, where ValidationSeen reads it.
  head.U16(0).U32(0).U32(0).U32(0xFFFFFFFF).U32(1);
  return {{rec::kDVal, head.Release()}, {rec::kDV, data.Release()}};
}

// "$A$2:$A$4".
const std::string kList("\x25\x01\x00\x03\x00\x00\x00\x00\x00", 9);

// The validation's areas and the tokens of its list, or "none".
std::string ValidationSeen(const TTestWorkbook& book) {
  const std::vector<TBytes> validations = DataOf(book.Records(), rec::kDV);
  const std::vector<TBytes> heads = DataOf(book.Records(), rec::kDVal);
  // With no DV left the DVAL must still be there, as at(0) throws without one, and its count shows
  // whether it was brought down too.
  if (validations.empty()) return fmt::format("none, DVAL counts {}", ByteView(heads.at(0)).U32(14));
  const ByteView data = validations.front();
  const size_t list = 4 + 4 * 4;
  // The list's size stands at 20, after four bytes of options and four empty texts of four bytes.
  // Past it come two more bytes, the tokens, and four bytes of an empty second formula: for the
  // nine bytes of kList the areas start at 20 + 4 + 9 + 4 = 37.
  const size_t areas = list + 4 + data.U16(list) + 4;
  return AreasText(data, areas) + " " + Hex(data.Sub(list + 4, data.U16(list)));
}

// The expected text is the validation's area, then the list's token with rows and columns counted
// from zero. Two rows inserted at row 1 take A2:A4 to A4:A6, so the token's rows read 3 and 5.
// With row 2 deleted A2:A3 is left, rows 1 and 2. When column A itself goes, the token turns from
// 25 into 2b, a lost reference, with its numbers zeroed.
TEST(KeptRanges, AValidationAndItsListFollowTheLines) {
  const struct {
    const char* name;
    std::function<void(TExcelFile&)> edit;
    const char* seen;
  } cases[] = {
      // As LibreOffice's own edit gives: C7:C12 and $A$4:$A$6.
      {"two rows inserted at row 1",
       [](TExcelFile& book) { book.InsertAndCopyRows(60000, 60000, 1, 2, false); },
       "R7C3:R12C3 250300050000000000"},
      {"the band copied below its first row",
       [](TExcelFile& book) { book.InsertAndCopyRows(5, 5, 6, 2, false); }, "R5C3:R12C3 250100030000000000"},
      {"rows inside deleted", [](TExcelFile& book) { book.DeleteRows(6, 2); },
       "R5C3:R8C3 250100030000000000"},
      {"a row of the list deleted", [](TExcelFile& book) { book.DeleteRows(2, 1); },
       "R4C3:R9C3 250100020000000000"},
      {"the column of the list deleted", [](TExcelFile& book) { book.DeleteCols(1, 1); },
       "R5C2:R10C2 2b0000000000000000"},
      {"a column inserted before", [](TExcelFile& book) { book.InsertAndCopyCols(200, 200, 1, 1, false); },
       "R5C4:R10C4 250100030001000100"},
      {"every row deleted", [](TExcelFile& book) { book.DeleteRows(4, 8); }, "none, DVAL counts 0"},
  };
  for (const auto& test : cases) {
    TTestWorkbook book;
    // The cells filled end at row 12, so the lines copied from row 60000 and column 200 bring in
    // no content of their own.
    for (int row = 1; row <= 12; ++row) book->SetCellValue(row, 1, row);
    TSheetRecords sheet(book);
    InsertBeforeEnd(sheet, Validation(AsBytes(kList)));
    sheet.Open(book);
    test.edit(*book);
    EXPECT_EQ(ValidationSeen(book), test.seen) << test.name;
  }
}

// A list on another sheet follows the edits of that sheet.
TEST(KeptRanges, AValidationsListOnAnotherSheetFollowsItsLines) {
  TTestWorkbook book(2);
  book->SetActiveSheet(2);
  book->SetCellFormula(1, 1, u"=Sheet1!A1");  // so that the workbook has a reference to Sheet1
  TSheetRecords sheet(book);
  // Sheet1!$A$2:$A$4, through the first reference of the workbook.
  const std::string list("\x3B\x00\x00\x01\x00\x03\x00\x00\x00\x00\x00", 11);
  InsertBeforeEnd(sheet, Validation(AsBytes(list)));
  sheet.Open(book);
  // Edits go to the active sheet. The validation stays on the second one, so its own area is
  // R5C3:R10C3 after both edits while its list moves.
  book->SetActiveSheet(1);
  book->InsertAndCopyRows(60000, 60000, 1, 2, false);
  EXPECT_EQ(ValidationSeen(book), "R5C3:R10C3 3b00000300050000000000");
  // The list is A4:A6 by now. Deleting rows 1 to 4 takes its first row away and leaves the other
  // two as A1:A2, rows 0 and 1 in the token.
  book->DeleteRows(1, 4);
  EXPECT_EQ(ValidationSeen(book), "R5C3:R10C3 3b00000000010000000000");
}

std::vector<std::string> LibreOfficeValidations(const TTempDirectory& folder, const std::string& arguments) {
  const std::string seen = OutputOfPython(VANTREL_SOURCE_DIR "/tests/support/validations.py",
                                          ShellQuoted((folder / "profile").string()) + " " + arguments);
  std::vector<std::string> lines;
  for (const std::string_view line : Split(seen, "\n")) lines.emplace_back(line);
  // A newline at the end of the output leaves an empty last piece, which would upset the
  // comparison of sizes.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// A validation that LibreOffice wrote, edited by the engine, reads in LibreOffice as its own edit leaves it.
TEST(KeptRanges, AValidationFromLibreOfficeMovesAsLibreOfficeMovesIt) {
  const TTempDirectory folder;
  const std::string made = (folder / "made.xls").string();
  ASSERT_THAT(LibreOfficeValidations(folder, "make " + ShellQuoted(made)), testing::IsEmpty());
  const struct {
    const char* name;
    // Lines are counted from zero here, with a signed number of them: ":rows:5:-2" deletes two
    // rows from the sixth on, as DeleteRows(6, 2) does, and ":columns:1:1" inserts one column
    // before the second.
    const char* edit;  // for LibreOffice
    std::function<void(TExcelFile&)> ours;
  } cases[] = {
      {"nothing", "", [](TExcelFile&) {}},
      {"two rows inserted at row 1", ":rows:0:2",
       [](TExcelFile& book) { book.InsertAndCopyRows(60000, 60000, 1, 2, false); }},
      {"a row of the list deleted", ":rows:1:-1", [](TExcelFile& book) { book.DeleteRows(2, 1); }},
      {"rows inside deleted", ":rows:5:-2", [](TExcelFile& book) { book.DeleteRows(6, 2); }},
      {"every row deleted", ":rows:3:-8", [](TExcelFile& book) { book.DeleteRows(4, 8); }},
      {"a column inserted before", ":columns:1:1",
       [](TExcelFile& book) { book.InsertAndCopyCols(200, 200, 2, 1, false); }},
  };
  // Both lists of paths grow in the order of the cases, so that one run of the script reads each
  // list and the answers can be paired by position.
  std::string theirs;
  std::string ours;
  int index = 0;
  for (const auto& test : cases) {
    TTestWorkbook book;
    book->OpenFile(made);
    test.ours(*book);
    const std::string saved = (folder / fmt::format("{}.xls", index++)).string();
    book->Save(false, saved);
    theirs += ' ' + ShellQuoted(made + test.edit);
    ours += ' ' + ShellQuoted(saved);
  }
  const std::vector<std::string> expected = LibreOfficeValidations(folder, "read" + theirs);
  const std::vector<std::string> seen = LibreOfficeValidations(folder, "read" + ours);
  ASSERT_EQ(expected.size(), std::size(cases));
  // Pins one answer by value; otherwise an edit that had no effect on either side would pass as
  // agreement.
  EXPECT_EQ(expected[1], "C7:C12 $A$4:$A$6");
  ASSERT_EQ(seen.size(), std::size(cases));
  for (size_t each = 0; each < std::size(cases); ++each)
    EXPECT_EQ(seen[each], expected[each]) << cases[each].name;
}

// "=C1>3" as a newer rule keeps it: the row four up from the cell, and the cell's own column.
const std::string kFourUp("\x4C\xFC\xFF\x00\xC0\x1E\x03\x00\x0D", 9);

// A newer format on D5:D10 with one rule of a formula, beside an older one on C5:C10.
TBaseRecordList NewerFormat(ByteView rule) {
  // Twelve bytes of header, then the number of rules and two bytes more, so the bounds start at 16
  // and the counted areas at 24, the offsets that FormatsSeen uses.
  ByteWriter format;
  format.U16(rec::kCondFmt12).U16(1).U16(4).U16(9).U16(3).U16(3);
  format.U16(1).U16(2).U16(4).U16(9).U16(3).U16(3).U16(1).U16(4).U16(9).U16(3).U16(3);
  ByteWriter condition;
  // These fields put the rule's size at offset 14 and its tokens at 24, where FormatsSeen looks
  // for them.
  condition.U16(rec::kCF12).U16(0).Append(TBytes(8)).U8(2).U8(0).U16(rule.size()).U16(0).U32(0).U16(0);
  condition.Append(rule).U16(0);
  return {{rec::kCondFmt12, format.Release()}, {rec::kCF12, condition.Release()}};
}

std::string FormatsSeen(const TTestWorkbook& book) {
  const TBaseRecordList records = book.Records();
  std::string text = "old";
  for (const TBytes& data : DataOf(records, rec::kCondFmt)) text += " " + AreasText(data, 12);
  text += ", new";
  for (const TBytes& data : DataOf(records, rec::kCondFmt12)) {
    // The bounds are one area without a count, so a count of one is put in front to let AreasText
    // read them.
    text += " " + AreasText(data, 24) + " bounds " +
            AreasText(ByteWriter().U16(1).Append(ByteView(data).Sub(16, 8)).Bytes(), 0);
  }
  for (const TBytes& data : DataOf(records, rec::kCF12)) {
    const ByteView rule = data;
    text += " rule " + Hex(rule.Sub(24, rule.U16(14)));
  }
  return text;
}

// The rule keeps a distance, not a row. Two rows inserted above move both the format and the row
// it reads, so the distance stays -4 (fcff). With row 3 deleted the format starts at row 4 and
// still reads row 1, so it becomes -3 (fdff). Once row 1 is deleted the token is 4a, a lost
// reference.
TEST(KeptRanges, ANewerConditionalFormatFollowsTheLinesBesideAnOlderOne) {
  const struct {
    const char* name;
    std::function<void(TExcelFile&)> edit;
    const char* seen;
  } cases[] = {
      {"two rows inserted at row 1",
       [](TExcelFile& book) { book.InsertAndCopyRows(60000, 60000, 1, 2, false); },
       "old R7C3:R12C3, new R7C4:R12C4 bounds R7C4:R12C4 rule 4cfcff00c01e03000d"},
      {"a row between deleted", [](TExcelFile& book) { book.DeleteRows(3, 1); },
       "old R4C3:R9C3, new R4C4:R9C4 bounds R4C4:R9C4 rule 4cfdff00c01e03000d"},
      {"the row reached deleted", [](TExcelFile& book) { book.DeleteRows(1, 1); },
       "old R4C3:R9C3, new R4C4:R9C4 bounds R4C4:R9C4 rule 4a000000001e03000d"},
      {"every row deleted", [](TExcelFile& book) { book.DeleteRows(5, 6); }, "old, new"},
  };
  for (const auto& test : cases) {
    TTestWorkbook book;
    for (int row = 1; row <= 12; ++row) book->SetCellValue(row, 3, row);
    TSheetRecords sheet(book);
    sheet.AddConditionalFormat(5, 10, 3, AsBytes(kFourUp));
    InsertBeforeEnd(sheet, NewerFormat(AsBytes(kFourUp)));
    sheet.Open(book);
    test.edit(*book);
    EXPECT_EQ(FormatsSeen(book), test.seen) << test.name;
  }
}

}  // namespace
}  // namespace vantrel::test
