// The grid export's columns and its title and footer rows, as xlrd reads them back and as LibreOffice
// prints them at 100 %: a date, an amount and a total of 15 digits show whole, and long texts wrap.

#include <gmock/gmock.h>

#include "app/export/grid_workbook.h"
#include "platform/core/files.h"
#include "platform/ui/font_measurer.h"
#include "tests/support/libre_office.h"
#include "tests/support/test_database.h"
#include "tests/support/xls_reader.h"

namespace vantrel::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// The two amounts add up to 1234567890123.45, whose 15 digits a double still holds, so the total
// goes into the footer as a number. The first name has ten characters and must wrap; the second
// has one, and its row gives the height of a single line.
constexpr std::string_view kTrades = R"(
  create table trades (c_name varchar2(40), d_date date, f_amount number(17,2));
  insert into trades values ('北京岚岳物流有限公司', to_date('2024-02-29', 'yyyy-mm-dd'), 764123456.78);
  insert into trades values ('乙', to_date('2024-12-31', 'yyyy-mm-dd'), 1233803766666.67);
)";

// Reads a list such as "2304,3000" into numbers, with "-" as 0; an entry that doesn't start with a
// number makes std::stoi throw.
std::vector<int> Numbers(std::string_view list) {
  std::vector<int> numbers;
  for (const std::string_view number : Split(list, ","))
    numbers.push_back(number == "-" ? 0 : std::stoi(std::string(number)));
  return numbers;
}

TEST(GridExportSizes, ColumnsShowTheirFiguresWholeAndRowsHoldTheirWrappedText) {
  TTestDatabase database(kTrades);
  TQuery query(&database.Connection(), "select * from trades");
  query.Open();
  // Each column as narrow as a grid makes it at first.
  const TGridSetup setup{
      .columns = {{.fieldName = "C_NAME", .caption = "客户名称及开户地址"},
                  {.fieldName = "D_DATE", .caption = "日期"},
                  {.fieldName = "F_AMOUNT", .caption = "金额", .footer = TFooterKind::Sum}},
      .footerRowCount = 1};
  const TTempDirectory folder;
  ASSERT_TRUE(SaveGridWorkbook(folder / "grid.xls", query, setup, std::make_shared<TFontMeasurer>()).written);

  // The 4 asks for the heights of four rows: the title, two records and the footer.
  const std::string sizes = OutputOfPython(VANTREL_SOURCE_DIR "/tests/support/xls_sizes.py",
                                           ShellQuoted((folder / "grid.xls").string()) + " 4");
  ASSERT_THAT(sizes, testing::MatchesRegex("widths=[0-9,]+ heights=[0-9,]+\n")) << sizes;
  const std::vector<int> widths = Numbers(sizes.substr(7, sizes.find(' ') - 7));
  // Steps over the 8 characters of "heights="; the length taken below leaves out the newline at
  // the end.
  const size_t at = sizes.find("heights=") + 8;
  const std::vector<int> heights = Numbers(sizes.substr(at, sizes.size() - 1 - at));
  SCOPED_TRACE(sizes);
  ASSERT_EQ(widths.size(), 3U);
  // 64 pixels are some nine digits of a 10-point font.
  EXPECT_NEAR(widths[0], 9 * 256, 2 * 256) << "the text keeps the grid's width, and wraps";
  EXPECT_GT(widths[1], widths[0]) << "a date is wider than 64 pixels";
  EXPECT_GT(widths[2], widths[1]) << "so is the total";
  ASSERT_EQ(heights.size(), 4U);
  // heights[2] is the row of the one-character name, the measure for the two rows that must wrap.
  EXPECT_GE(heights[0], 2 * heights[2]) << "the title's lines";
  EXPECT_GE(heights[1], 2 * heights[2]) << "a name's lines";
  // Row heights are in twentieths of a point, so 255 is 12.75 points.
  EXPECT_GT(heights[2], 255) << "one line of Chinese characters is higher than a line of digits";

  ASSERT_TRUE(ConvertWithLibreOffice(folder.Path(), {"grid.xls"}, "pdf")) << ReadTextFile(folder / "output");
  const std::string command =
      fmt::format("pdftotext -layout {} -", ShellQuoted((folder / "grid.pdf").string()));
  // pclose is the deleter, so the pipe is closed when the test ends, by an exception too.
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string printed;
  char buffer[4096];
  while (const size_t count = fread(buffer, 1, sizeof buffer, pipe.get())) printed.append(buffer, count);
  // A number too wide for its column prints as a row of # signs, and no text of this grid has one
  // of its own.
  EXPECT_THAT(printed, Not(HasSubstr("#"))) << printed << sizes;
  for (const char* shown :
       {"2024-02-29", "2024-12-31", "764123456.78", "1233803766666.67", "1,234,567,890,123.45"})
    EXPECT_THAT(printed, HasSubstr(shown)) << printed;
}

}  // namespace
}  // namespace vantrel::test
