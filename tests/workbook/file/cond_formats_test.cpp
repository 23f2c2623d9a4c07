// The rules of conditional formats follow the rows and columns that are inserted and deleted.
#include <functional>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "platform/core/files.h"
#include "tests/support/libre_office.h"
#include "tests/workbook/file/sheet_records.h"

namespace vantrel::test {
namespace {

using testing::HasSubstr;

// "=C1>3" on C5:C10, as other writers keep it: the row four up from the cell, and the cell's own column.
const std::string kFourUp("\x4C\xFC\xFF\x00\xC0\x1E\x03\x00\x0D", 9);
// "=C$1>3": the first row, whichever the cell.
const std::string kFirstRow("\x4C\x00\x00\x00\x40\x1E\x03\x00\x0D", 9);
// "=B5>3": one column to the left.
const std::string kOneLeft("\x4C\x00\x00\xFF\xC0\x1E\x03\x00\x0D", 9);
// "=SUM($B:$B)>3": a whole column, whichever the cell.
const std::string kWholeColumn("\x2D\x00\x00\xFF\xFF\x01\x00\x01\x00\x42\x01\x04\x00\x1E\x03\x00\x0D", 17);

std::string Hex(ByteView bytes) {
  std::string text;
  for (const uint8_t byte : bytes) text += fmt::format("{:02x}", byte);
  return text;
}

/// The tokens of the one rule of the one format.
std::string RuleTokens(const TTestWorkbook& book) {
  const std::vector<TBytes> rules = DataOf(book.Records(), rec::kCF);
  if (rules.size() != 1) return fmt::format("{} rules", rules.size());
  const ByteView rule = rules.front();
  return Hex(rule.From(rule.size() - rule.U16(2)));
}

struct TCase {
  const char* name;
  const std::string& rule;
  std::function<void(TExcelFile&)> edit;
  const char* tokens;  // of the rule after the edit
  const char* seen;    // by another reader, from the new top left cell
};

const TCase kCases[] = {
    {"rows inserted above both", kFourUp, [](TExcelFile& book) { book.InsertAndCopyRows(1, 1, 1, 2, false); },
     "4cfcff00c01e03000d", "[.C3]>3"},
    {"rows inserted between", kFourUp, [](TExcelFile& book) { book.InsertAndCopyRows(2, 2, 3, 2, false); },
     "4cfaff00c01e03000d", "[.C1]>3"},
    {"a row deleted between", kFourUp, [](TExcelFile& book) { book.DeleteRows(2, 1); }, "4cfdff00c01e03000d",
     "[.C1]>3"},
    {"the row reached deleted", kFourUp, [](TExcelFile& book) { book.DeleteRows(1, 1); },
     "4a00000000"
     "1e03000d",
     "[#REF!]>3"},
    {"the first row of the format deleted", kFourUp, [](TExcelFile& book) { book.DeleteRows(5, 1); },
     "4cfdff00c01e03000d", "[.C2]>3"},
    {"a row fixed by a $", kFirstRow, [](TExcelFile& book) { book.InsertAndCopyRows(2, 2, 1, 3, false); },
     "4c0300004"
     "01e03000d",
     "[.C$4]>3"},
    {"a column inserted between", kOneLeft,
     [](TExcelFile& book) { book.InsertAndCopyCols(1, 1, 3, 1, false); }, "4c0000fec01e03000d", "[.B5]>3"},
    {"the column reached deleted", kOneLeft, [](TExcelFile& book) { book.DeleteCols(2, 1); },
     "4a00000000"
     "1e03000d",
     "[#REF!]>3"},
    {"a whole column, rows inserted above", kWholeColumn,
     [](TExcelFile& book) { book.InsertAndCopyRows(1, 1, 1, 2, false); },
     "2d0000ffff0100010042010400"
     "1e03000d",
     "SUM([.$B:.$B])>3"},
};

void Furnish(TTestWorkbook& book, const TCase& item) {
  for (int row = 1; row <= 12; ++row) book->SetCellValue(row, 3, row);
  TSheetRecords records(book);
  records.AddConditionalFormat(5, 10, 3, AsBytes(item.rule));
  records.Open(book);
  item.edit(*book);
}

TEST(CondFormats, RulesFollowTheLinesTheyReach) {
  for (const TCase& item : kCases) {
    TTestWorkbook book;
    Furnish(book, item);
    EXPECT_EQ(RuleTokens(book), item.tokens) << item.name;
  }
}

TEST(CondFormats, ReadInLibreOfficeAsTheyWereMeant) {
  const TTempDirectory directory;
  std::vector<std::string> files;
  for (const TCase& item : kCases) {
    files.push_back(fmt::format("case{}.xls", files.size()));
    TTestWorkbook book;
    Furnish(book, item);
    book->Save(true, directory / files.back());
  }
  ASSERT_TRUE(ConvertWithLibreOffice(directory.Path(), files, "fods")) << ReadTextFile(directory / "output");
  for (size_t index = 0; index < files.size(); ++index) {
    const std::string seen = ReadTextFile(directory / fmt::format("case{}.fods", index));
    const size_t condition = seen.find("<calcext:condition ");
    ASSERT_NE(condition, std::string::npos) << kCases[index].name;
    const std::string_view shown =
        std::string_view(seen).substr(condition, seen.find("/>", condition) - condition);
    std::string expected = std::string("formula-is(") + kCases[index].seen;
    for (size_t at; (at = expected.find('>')) != std::string::npos;) expected.replace(at, 1, "&gt;");
    EXPECT_THAT(shown, HasSubstr(expected)) << kCases[index].name;
  }
}

}  // namespace
}  // namespace vantrel::test
