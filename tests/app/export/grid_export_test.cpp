// The grid export without a window: what each cell becomes, the sheets, the footers, and files that a
// failure or a stop must leave as they were. xlrd reads what is written.

#include <sys/resource.h>

#include <csignal>

#include <gmock/gmock.h>

#include "app/export/excel_export.h"
#include "app/export/grid_cells.h"
#include "app/export/grid_workbook.h"
#include "platform/core/files.h"
#include "platform/core/scope_exit.h"
#include "platform/ui/font_measurer.h"
#include "tests/support/failure.h"
#include "tests/support/test_database.h"
#include "tests/support/xls_reader.h"
#include "workbook/text_routines.h"

namespace vantrel::test {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Between them the rows hold leading zeros, texts that look like formulas, a 19-digit number,
// dates with and without a time, nulls and an empty text. C_RISK gets no grid column, so its
// values must stay out of the sheet.
constexpr std::string_view kAccounts = R"(
  create table accounts (c_fundacco varchar2(12), c_name varchar2(20), l_shares number(19), f_amount number(16,2),
                         d_open date, c_risk varchar2(1), l_level number(2), c_secret varchar2(9));
  insert into accounts values ('007', '=HYPERLINK("x")', 42, 10.5, to_date('2024-02-29', 'yyyy-mm-dd'), 'H', 1, 'a');
  insert into accounts values ('A''1', '@sum', 1234567890123456789, 12345678901.25,
                               to_date('2024-03-01 09:30:05', 'yyyy-mm-dd hh24:mi:ss'), 'X', 2, 'b');
  insert into accounts values (null, '', 999999999999999, null, null, null, null, null);
)";

// Describes a grid of six shown columns, a hidden one and one footer row over these accounts. The
// failure tests further down build on it, and a column added here shifts the cell names that the
// format test asks for.
class GridExport : public testing::Test {
 protected:
  GridExport() {
    query.Open("select * from accounts");
    // The level is coded, as the window's value lists code it: 1 has a caption, 2 has none.
    query.FieldByName("l_level").OnGetText = [](const TField&, std::string& text) {
      // The export takes the text set here: level 1 goes out as the text 一级, while level 2 keeps
      // its digit and goes as the number 2.
      if (text == "1") text = "一级";
    };
    for (const auto& [field, caption] : {std::pair{"C_FUNDACCO", "账号"},
                                         {"C_NAME", "名称"},
                                         {"L_SHARES", "份额"},
                                         {"F_AMOUNT", "金额"},
                                         {"D_OPEN", "开户"},
                                         {"L_LEVEL", "级别"}})
      setup.columns.push_back({.fieldName = field, .caption = caption});
    // Index 2 puts the hidden column between C_NAME and L_SHARES, so positions in the setup and in
    // the sheet differ from there on: F_AMOUNT is columns[4] but stands in the sheet's fourth
    // column, D.
    setup.columns.insert(setup.columns.begin() + 2,
                         {.fieldName = "C_SECRET", .caption = "密", .visible = false});
    setup.columns[0].footer = TFooterKind::Count;
    setup.columns[4].footer = TFooterKind::Sum;
  }

  // Saves the workbook and reads it back. Cells named in `cells`, such as "1!A1 1!D5" on sheet 1,
  // have their formats added to the dump after the values.
  std::string Export(const std::string& cells = {}) {
    EXPECT_TRUE(SaveGridWorkbook(File(), query, setup, measurer).written);
    return ReadWithXlrd(File(), cells);
  }

  std::filesystem::path File() const { return folder / "out.xls"; }

  TTestDatabase database{kAccounts};
  TQuery query{&database.Connection()};
  TGridSetup setup{.footerRowCount = 1};
  TTempDirectory folder;
  std::shared_ptr<const TFontMeasurer> measurer = std::make_shared<TFontMeasurer>();
};

TEST_F(GridExport, WritesEachCellAsExcelWouldTakeItsTextAndNeverAFormula) {
  query.MoveTo(1);
  // The five rows are the title, three records and the footer. The mark before a value is its
  // type: t for text, n for number, d for date; nulls and the empty text give empty cells. The
  // count is text because it stands under a text column, and the sum is 10.5 + 12345678901.25 =
  // 12345678911.75.
  EXPECT_EQ(Export(),
            "[1] 5 x 6\n"
            "t:账号|t:名称|t:份额|t:金额|t:开户|t:级别\n"
            "t:007|t:=HYPERLINK(\"x\")|n:42|n:10.5|d:2024-02-29 00:00:00|t:一级\n"
            "t:A'1|t:@sum|t:1234567890123456789|n:12345678901.25|d:2024-03-01 09:30:05|n:2\n"
            "||n:999999999999999|||\n"
            "t:3|||n:12345678911.75||\n");
  EXPECT_EQ(query.Row(), 1) << "The cursor stays";
}

TEST_F(GridExport, ShadesTitlesAndFooterAndFormatsTextColumnsAsText) {
  const std::string formats = Export("1!A1 1!A2 1!C2 1!E2 1!E3 1!A5 1!D5");
  // Cuts one cell's line out of the dump. The added " font" ends the name, so 1!A1 can't match a
  // longer one such as 1!A10; a missing cell gives an empty text, which fails the matchers below.
  const auto line = [&](std::string_view cell) {
    const size_t at = formats.find(std::string(cell) + " font");
    return at == std::string::npos ? std::string() : formats.substr(at, formats.find('\n', at) - at);
  };
  EXPECT_THAT(line("1!A1"), HasSubstr("font=宋体 colour=000000 fill=C0C0C0 format=@ borders=1,1,1,1 wrap=1"));
  EXPECT_THAT(line("1!A2"), HasSubstr("font=Arial colour=none fill=none format=@ borders=1,1,1,1 wrap=1"));
  EXPECT_THAT(line("1!C2"), HasSubstr("format=General borders=1,1,1,1"));
  // A date at midnight shows the day alone, and the 09:30:05 of the next row brings in the time:
  // the format follows the value, not the column.
  EXPECT_THAT(line("1!E2"), HasSubstr("format=yyyy-mm-dd borders"));
  EXPECT_THAT(line("1!E3"), HasSubstr("format=yyyy-mm-dd hh:mm:ss borders"));
  EXPECT_THAT(line("1!A5"), HasSubstr("font=宋体 colour=0000FF fill=C0C0C0 format=@ borders=1,1,1,1"));
  EXPECT_THAT(line("1!D5"), HasSubstr("colour=0000FF fill=C0C0C0 format=#,##0.00 borders=1,1,1,1"));
}

// Data cells and footers go by one rule: a number goes as a number when a double holds each of its
// significant digits; what goes as text has the format "@".
TEST(GridExportValues, AreNumbersOnlyWhereADoubleHoldsEveryDigit) {
  struct TCase {
    const char* name;
    const char* type;
    const char* value;
    const char* cell;    // as xlrd reads it
    const char* footer;  // of a sum, or null for none
  };
  // Trailing zeros aren't significant: 1234567890123450000 has 19 digits but 15 that count, so it
  // goes as a number, while 1234567890123456 goes as text. The last sum has 16 digits, so its
  // footer is text too and carries its thousands separators in the text itself.
  const TCase cases[] = {
      {"leading zeros", "varchar2(9)", "'007'", "t:007", nullptr},
      {"a formula's look", "varchar2(9)", "'=x'", "t:=x", nullptr},
      {"15 digits", "number(19)", "999999999999999", "n:999999999999999", nullptr},
      {"16 digits", "number(19)", "1234567890123456", "t:1234567890123456", nullptr},
      {"15 of 19 digits", "number(19)", "1234567890123450000", "n:1.23456789012345e+18", nullptr},
      {"an amount", "number(16,2)", "12345678901.25", "n:12345678901.25", nullptr},
      {"a sum of 15 digits", "number(17,2)", "1234567890123.5", "n:1234567890123.5", "n:1234567890123.5"},
      {"a sum of 16 digits", "number(18,2)", "12345678901234.56", "t:12345678901234.56",
       "t:12,345,678,901,234.56"},
  };
  std::string columns;
  std::string values;
  TGridSetup setup{.footerRowCount = 1};
  std::string expected = fmt::format("[1] 3 x {}\n", std::size(cases));
  std::string cells;
  std::string footers;
  for (int index = 0; const TCase& test : cases) {
    const std::string field = fmt::format("c{}", index++);
    columns += fmt::format("{}{} {}", columns.empty() ? "" : ", ", field, test.type);
    values += fmt::format("{}{}", values.empty() ? "" : ", ", test.value);
    setup.columns.push_back({.fieldName = field,
                             .caption = test.name,
                             .footer = test.footer ? TFooterKind::Sum : TFooterKind::None});
    expected += fmt::format("t:{}|", test.name);
    cells += fmt::format("{}|", test.cell);
    footers += fmt::format("{}|", test.footer ? test.footer : "");
  }
  // The title, record and footer lines were built with a bar after each cell; the last bar becomes
  // the line's end.
  expected.back() = cells.back() = footers.back() = '\n';
  TTestDatabase database(fmt::format("create table t ({}); insert into t values ({});", columns, values));
  TQuery query(&database.Connection(), "select * from t");
  query.Open();
  const TTempDirectory folder;
  ASSERT_TRUE(SaveGridWorkbook(folder / "t.xls", query, setup, std::make_shared<TFontMeasurer>()).written);
  // The letters follow the order of the cases: D is the number of 16 digits, G and H are the two
  // sums. A case put in before them shifts these letters.
  const std::string dump = ReadWithXlrd(folder / "t.xls", "1!D2 1!G2 1!H3 1!G3");
  EXPECT_THAT(dump, StartsWith(expected + cells + footers));
  EXPECT_THAT(dump, HasSubstr("1!D2 font=Arial colour=none fill=none format=@ "));
  EXPECT_THAT(dump, HasSubstr("1!G2 font=Arial colour=none fill=none format=General "));
  EXPECT_THAT(dump, HasSubstr("1!H3 font=宋体 colour=0000FF fill=C0C0C0 format=@ "));
  EXPECT_THAT(dump, HasSubstr("1!G3 font=宋体 colour=0000FF fill=C0C0C0 format=#,##0.00 "));
}

// A cell holds 32,767 characters: a longer text is cut, and counted, and the file is written.
TEST(GridExportValues, ALongTextIsCutToWhatACellHolds) {
  TTestDatabase database(
      "create table t (c_opinion varchar2(4000)); insert into t values (replace(zeroblob(20000), "
      "x'00', '意见')); insert into t values ('短');");
  TQuery query(&database.Connection(), "select * from t");
  query.Open();
  // The 20,000 pairs make 40,000 UTF-16 units; a text within the limit would not be cut, and the
  // test would prove nothing.
  ASSERT_EQ(ToUtf16(query.FieldByName("c_opinion").AsString()).size(), 40000U);
  const TTempDirectory folder;
  const TGridSetup setup{.columns = {{.fieldName = "C_OPINION", .caption = "意见"}}};
  const TExportOutcome outcome =
      SaveGridWorkbook(folder / "t.xls", query, setup, std::make_shared<TFontMeasurer>());
  EXPECT_TRUE(outcome.written);
  EXPECT_EQ(outcome.cutTexts, 1);
  const std::string dump = ReadWithXlrd(folder / "t.xls");
  std::string kept;
  // The limit is odd: 32767 / 2 gives 16383 pairs, or 32766 characters, and the single 意 expected
  // after them is the 32767th. The cut falls inside a pair.
  for (size_t pair = 0; pair < kMaxCellChars / 2; ++pair) kept += "意见";
  EXPECT_EQ(dump, "[1] 3 x 1\nt:意见\nt:" + kept + "意\nt:短\n");
  EXPECT_EQ(CutTextsNote(1), "\n有 1 个单元格的文字超过 32767 个字符，只写入了前 32767 个字符。");
  EXPECT_EQ(CutTextsNote(0), "");
}

TEST(GridExportSheets, HoldAsManyRecordsAsTheFooterLeavesRoomFor) {
  struct TCase {
    int records;
    int footerRows;
    std::vector<std::pair<int, int>> sheets;
  };
  // A sheet takes 65533 records without a footer, and one footer row costs one of them. So 70000
  // records with a footer row split into 65532 and 4468, the second sheet starting at record
  // 65532, counted from 0. No records give an empty list.
  const TCase cases[] = {
      {0, 1, {}},
      {65533, 0, {{0, 65533}}},
      {70000, 0, {{0, 65533}, {65533, 4467}}},
      {70000, 1, {{0, 65532}, {65532, 4468}}},
      {200000, 1, {{0, 65532}, {65532, 65532}, {131064, 65532}, {196596, 3404}}},
  };
  for (const TCase& test : cases) {
    std::vector<std::pair<int, int>> sheets;
    for (const TSheetRecords sheet : SplitIntoSheets(test.records, test.footerRows))
      sheets.emplace_back(sheet.first, sheet.count);
    EXPECT_EQ(sheets, test.sheets) << test.records << " records, " << test.footerRows << " footer rows";
  }
}

TEST(GridExportSheets, EachSheetGetsTheFooterOfAllRecords) {
  TTestDatabase database(
      "create table n (i number(6)); insert into n with recursive r(i) as (select 1 union all select i + 1 "
      "from r where i < 65534) select i from r;");
  TQuery query(&database.Connection(), "select i from n");
  query.Open();
  const TGridSetup setup{.columns = {{.fieldName = "I", .caption = "i", .footer = TFooterKind::Count}},
                         .footerRowCount = 1};
  const TTempDirectory folder;
  ASSERT_TRUE(SaveGridWorkbook(folder / "big.xls", query, setup, std::make_shared<TFontMeasurer>()).written);
  const std::string dump = ReadWithXlrd(folder / "big.xls");
  // The first sheet has the title, 65532 records and the footer; the second has the title, the two
  // records left over and the footer. Both footers count 65534, not the sheet's own share.
  EXPECT_THAT(dump, StartsWith("[1] 65534 x 1\nt:i\nn:1\n"));
  EXPECT_THAT(dump, HasSubstr("\nn:65532\nn:65534\n[2] 4 x 1\nt:i\nn:65533\nn:65534\nn:65534\n"));
}

TEST(GridExportFooter, CountsSumsAndLeavesOtherFootersEmpty) {
  TTestDatabase database(
      "create table t (a number(8,2)); insert into t values (1.25); insert into t values (2);");
  TQuery query(&database.Connection(), "select a, a * null b from t");
  const auto footer = [&](const char* field, TFooterKind kind) {
    return FooterText(query, {.fieldName = field, .footer = kind});
  };
  EXPECT_EQ(footer("A", TFooterKind::Count), "") << "closed";
  query.Open();
  EXPECT_EQ(footer("A", TFooterKind::Count), "2");
  EXPECT_EQ(footer("A", TFooterKind::Sum), "3.25");
  // Column b is null in both records, and its sum is then zero, not an empty text.
  EXPECT_EQ(footer("B", TFooterKind::Sum), "0.00");
  EXPECT_EQ(footer("A", TFooterKind::Average), "");
  EXPECT_EQ(footer("A", TFooterKind::None), "");
}

// The file that was there stays whole whatever stops the new one.
class GridExportFailure : public GridExport {
 protected:
  GridExportFailure() { ReplaceFile(File(), AsBytes("the auditors' copy")); }
  // This body runs before the base's members are destroyed, so the temporary folder still exists
  // when the file is read. The check therefore covers each test of the fixture without being
  // repeated there.
  ~GridExportFailure() override { EXPECT_TRUE(ReadTextFile(File()) == "the auditors' copy"); }
};

TEST_F(GridExportFailure, StoppedByTheUserWritesNothing) {
  int calls = 0;
  // The callback answers whether to go on. It agrees once and refuses at the second call; a count
  // above 2 would mean that the export asked again after the refusal.
  EXPECT_FALSE(SaveGridWorkbook(File(), query, setup, measurer, [&](TExportStep step) {
                 return ++calls, step.written < 2;
               }).written);
  EXPECT_EQ(calls, 2);
}

TEST_F(GridExportFailure, StoppedWhileTheFileIsSavedWritesNothing) {
  bool askedWhileSaving = false;
  EXPECT_FALSE(SaveGridWorkbook(File(), query, setup, measurer, [&](TExportStep step) {
                 askedWhileSaving |= step.saving;
                 return !step.saving;
               }).written);
  EXPECT_TRUE(askedWhileSaving);
}

TEST_F(GridExportFailure, AReadOnlyFolderIsNamed) {
  namespace fs = std::filesystem;
  constexpr uid_t kNobody = 65534;
  // Root may write anywhere, so it stands in for nobody meanwhile.
  const bool root = geteuid() == 0;
  // Takes away the owner's right to write and lets others read and enter, so the user switched to
  // below can reach the folder but can't create a file in it.
  fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
  ASSERT_EQ(root ? seteuid(kNobody) : 0, 0);
  // Runs before the fixture reads the former file and removes the folder. Root's identity must
  // come back first, as nobody doesn't own the folder and couldn't change its permissions.
  const ScopeExit writable([&] {
    if (root) {
      EXPECT_EQ(seteuid(0), 0);
    }
    fs::permissions(folder.Path(), fs::perms::owner_all);
  });
  EXPECT_THAT(FailureOf([&] { SaveGridWorkbook(File(), query, setup, measurer); }),
              HasSubstr(File().string() + "\": Permission denied"));
}

TEST_F(GridExportFailure, AFullDiskIsNamed) {
  // The limit on a file's size fails writes as a full disk does.
  const auto former = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  // Lowers the soft limit to 1024 bytes and keeps the hard one, since a process without privileges
  // can't raise a hard limit again.
  const rlimit small{1024, limit.rlim_max};
  setrlimit(RLIMIT_FSIZE, &small);
  // The limit goes back before the signal's former handling, so no write meets the small limit
  // with that in force.
  const ScopeExit restore([&] {
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, former);
  });
  EXPECT_THAT(FailureOf([&] { SaveGridWorkbook(File(), query, setup, measurer); }),
              HasSubstr("File too large"));
}

}  // namespace
}  // namespace vantrel::test
