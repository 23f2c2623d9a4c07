// The grid export without a window: what each cell becomes, the sheets, the footers, and files that a
// failure or a stop must leave as they were. xlrd reads what is written.

#include <sys/resource.h>

#include <csignal>

#include <gmock/gmock.h>

#include "app/export/grid_cells.h"
#include "app/export/grid_workbook.h"
#include "platform/core/files.h"
#include "platform/core/scope_exit.h"
#include "platform/ui/font_measurer.h"
#include "tests/support/failure.h"
#include "tests/support/test_database.h"
#include "tests/support/xls_reader.h"

namespace vantrel::test {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

constexpr std::string_view kAccounts = R"(
  create table accounts (c_fundacco varchar2(12), c_name varchar2(20), l_shares number(19), f_amount number(16,2),
                         d_open date, c_risk varchar2(1), l_level number(2), c_secret varchar2(9));
  insert into accounts values ('007', '=HYPERLINK("x")', 42, 10.5, to_date('2024-02-29', 'yyyy-mm-dd'), 'H', 1, 'a');
  insert into accounts values ('A''1', '@sum', 1234567890123456789, 12345678901.25,
                               to_date('2024-03-01 09:30:05', 'yyyy-mm-dd hh24:mi:ss'), 'X', 2, 'b');
  insert into accounts values (null, '', 999999999999999, null, null, null, null, null);
)";

class GridExport : public testing::Test {
 protected:
  GridExport() {
    query.Open("select * from accounts");
    // The level is coded, as the window's value lists code it: 1 has a caption, 2 has none.
    query.FieldByName("l_level").OnGetText = [](const TField&, std::string& text) {
      if (text == "1") text = "一级";
    };
    for (const auto& [field, caption] : {std::pair{"C_FUNDACCO", "账号"},
                                         {"C_NAME", "名称"},
                                         {"L_SHARES", "份额"},
                                         {"F_AMOUNT", "金额"},
                                         {"D_OPEN", "开户"},
                                         {"L_LEVEL", "级别"}})
      setup.columns.push_back({.fieldName = field, .caption = caption});
    setup.columns.insert(setup.columns.begin() + 2,
                         {.fieldName = "C_SECRET", .caption = "密", .visible = false});
    setup.columns[0].footer = TFooterKind::Count;
    setup.columns[4].footer = TFooterKind::Sum;
  }

  std::string Export(const std::string& cells = {}) {
    EXPECT_TRUE(SaveGridWorkbook(File(), query, setup, measurer).written);
    return ReadWithXlrd(File(), cells);
  }

  std::filesystem::path File() const { return folder / "out.xls"; }

  TTestDatabase database{kAccounts};
  TQuery query{&database.Connection()};
  TGridSetup setup{.footerRowCount = 1};
  TTempDirectory folder;
  TFontMeasurer measurer;
};

TEST_F(GridExport, WritesEachCellAsExcelWouldTakeItsTextAndNeverAFormula) {
  query.MoveTo(1);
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
  const auto line = [&](std::string_view cell) {
    const size_t at = formats.find(std::string(cell) + " font");
    return at == std::string::npos ? std::string() : formats.substr(at, formats.find('\n', at) - at);
  };
  EXPECT_THAT(line("1!A1"), HasSubstr("font=宋体 colour=000000 fill=C0C0C0 format=@ borders=1,1,1,1 wrap=1"));
  EXPECT_THAT(line("1!A2"), HasSubstr("font=Arial colour=none fill=none format=@ borders=1,1,1,1 wrap=1"));
  EXPECT_THAT(line("1!C2"), HasSubstr("format=General borders=1,1,1,1"));
  EXPECT_THAT(line("1!E2"), HasSubstr("format=yyyy-mm-dd borders"));
  EXPECT_THAT(line("1!E3"), HasSubstr("format=yyyy-mm-dd hh:mm:ss borders"));
  EXPECT_THAT(line("1!A5"), HasSubstr("font=宋体 colour=0000FF fill=C0C0C0 format=@ borders=1,1,1,1"));
  EXPECT_THAT(line("1!D5"), HasSubstr("colour=0000FF fill=C0C0C0 format=#,##0.00 borders=1,1,1,1"));
}

TEST(GridExportSheets, HoldAsManyRecordsAsTheFooterLeavesRoomFor) {
  struct TCase {
    int records;
    int footerRows;
    std::vector<std::pair<int, int>> sheets;
  };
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
  ASSERT_TRUE(SaveGridWorkbook(folder / "big.xls", query, setup, TFontMeasurer()).written);
  const std::string dump = ReadWithXlrd(folder / "big.xls");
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
  EXPECT_EQ(footer("B", TFooterKind::Sum), "0.00");
  EXPECT_EQ(footer("A", TFooterKind::Average), "");
  EXPECT_EQ(footer("A", TFooterKind::None), "");
}

// The file that was there stays whole whatever stops the new one.
class GridExportFailure : public GridExport {
 protected:
  GridExportFailure() { ReplaceFile(File(), AsBytes("the auditors' copy")); }
  ~GridExportFailure() override { EXPECT_TRUE(ReadTextFile(File()) == "the auditors' copy"); }
};

TEST_F(GridExportFailure, StoppedByTheUserWritesNothing) {
  int calls = 0;
  EXPECT_FALSE(SaveGridWorkbook(File(), query, setup, measurer, [&](TExportStep step) {
                 return ++calls, step.written < 2;
               }).written);
  EXPECT_EQ(calls, 2);
}

TEST_F(GridExportFailure, AReadOnlyFolderIsNamed) {
  namespace fs = std::filesystem;
  constexpr uid_t kNobody = 65534;
  // Root may write anywhere, so it stands in for nobody meanwhile.
  const bool root = geteuid() == 0;
  fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
  ASSERT_EQ(root ? seteuid(kNobody) : 0, 0);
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
  const rlimit small{1024, limit.rlim_max};
  setrlimit(RLIMIT_FSIZE, &small);
  const ScopeExit restore([&] {
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, former);
  });
  EXPECT_THAT(FailureOf([&] { SaveGridWorkbook(File(), query, setup, measurer); }), HasSubstr("File too large"));
}

}  // namespace
}  // namespace vantrel::test
