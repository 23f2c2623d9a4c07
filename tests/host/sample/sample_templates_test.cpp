// The sample as vantrel-sample makes it: each report's template, filled with what the report window would
// give it, is read back by LibreOffice, and its totals are the database's.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/data/query.h"
#include "tests/support/libre_office.h"
#include "tests/support/shell.h"
#include "tests/support/template_probe.h"
#include "tests/support/test_workbook.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

/// The macros of the reports, as the window expands them by default.
const std::map<std::string_view, std::string_view> kMacros = {
    {":M_PERIOD", "1=1"},
    {":M_FUND", "1=1"},
    {":M_THRESHOLD", "40000"},
    {":M_BUSINESS", "'01', '02', '03', '39'"},
    {":C_ORGIDENTITYTYPE", "'1', '营业执照', '3', '社会团体', '7', '基金会'"},
    {":C_PERIDENTITYTYPE", "'0', '身份证', '1', '中国护照', '4', '回乡证', '6', '外籍护照'"},
};

/// NaN where the text is no number.
double Number(const std::string& text) {
  // strtod leaves `end` at the first character it could not use, so "12.5" is a number and "1,234"
  // is not. Empty text needs its own check, because there `end` is at the terminator too. The NaN
  // then fails EXPECT_NEAR, as no comparison with it holds.
  char* end = nullptr;
  const double number = std::strtod(text.c_str(), &end);
  return text.empty() || *end ? std::nan("") : number;
}

/// The cells of a CSV text by row. Cells in quotes may hold commas and doubled quotes.
std::vector<std::vector<std::string>> ReadCsv(std::string_view text) {
  // There is a row with one cell from the start, and each new row gets one too, so back().back()
  // and a caller's cells[0] exist even for empty text or a blank line. A newline at the end leaves
  // a last row with one empty cell.
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // This comes before the test for a single quote, which would otherwise toggle twice and lose
    // the character. So a,"b,""c""" gives the two cells a and b,"c".
    if (quoted && c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
      rows.back().back() += c;
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == ',') {
      rows.back().emplace_back();
    } else if (!quoted && c == '\n') {
      rows.emplace_back(1);
    } else {
      // Within quotes, commas and newlines arrive here as well and stay part of the cell.
      rows.back().back() += c;
    }
  }
  return rows;
}

// The sample is made once for the suite, since its tests only read it, and filled templates go
// beside it in the workshop. Each test has a connection of its own.
class SampleTemplates : public testing::Test {
 protected:
  // Runs before the first fixture is built. Sample() goes through `workshop`, so the folder has to
  // exist before the command line is put together.
  static void SetUpTestSuite() {
    workshop = new TTempDirectory("sample-templates");
    const std::string command =
        ShellQuoted(VANTREL_BINARY_DIR "/bin/vantrel-sample") + ' ' + ShellQuoted(Sample().string());
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  static void TearDownTestSuite() { delete workshop; }

  static fs::path Sample() { return *workshop / "sample"; }

  /// The report's SQL, as the window runs it on its own page.
  std::string Report(std::string_view code) {
    TQuery query(&connection, "select c_sqltext from treportmenu where c_menucode = " + Quoted(code));
    query.Open();
    std::string sql = query.Field(0).AsString();
    for (const auto& [macro, value] : kMacros) sql = ReplaceAll(sql, macro, value);
    // The outer select lets a caller append a where clause on the report's own columns, whatever
    // clauses the stored SQL ends with.
    return "select * from(" + sql + ")";
  }

  // The first field of the first row, as text.
  std::string Value(const std::string& sql) {
    TQuery query(&connection, sql);
    query.Open();
    return query.Field(0).AsString();
  }

  /// Fills the report's template into OUT.xls; false with the probe's message in workshop/output.
  bool Fill(std::string_view code, const std::vector<std::string>& queries, std::string_view out) {
    // The template's name is looked up by the report's code, as it is not formed from it.
    const std::string name = Value("select c_template from treportmenu where c_menucode = " + Quoted(code));
    return RunTemplateProbe(workshop->Path(), Sample() / "templates" / (name + ".xls"),
                            Sample() / "vantrel.db", std::string(out) + ".xls", queries);
  }

  static inline TTempDirectory* workshop = nullptr;
  // Its initializer needs the workshop, so a fixture cannot be built before SetUpTestSuite has
  // run.
  TConnection connection{EmbeddedConnectionString(Sample() / "vantrel.db")};
};

TEST_F(SampleTemplates, AreThereForEveryReport) {
  TQuery menus(&connection, "select c_menucode, c_template from treportmenu");
  std::set<std::string> named;
  for (menus.Open(); !menus.Eof(); menus.Next()) {
    const std::string name = menus.Field(1).AsString();
    EXPECT_FALSE(name.empty()) << menus.Field(0).AsString();
    EXPECT_TRUE(fs::is_regular_file(Sample() / "templates" / (name + ".xls"))) << name;
    named.insert(name);
    // One copy at full size, whatever the printer.
    TTestWorkbook book;
    book->OpenFile(Sample() / "templates" / (name + ".xls"));
    EXPECT_EQ(book->GetPrintCopies(), 1) << name;
    EXPECT_EQ(book->GetPrintScale(), 100) << name;
    EXPECT_EQ(book->GetPrintPaperSize(), 9) << name;
  }
  // Comparing the two sets finds both a report whose template has no source and a source that no
  // report names.
  std::set<std::string> sources;
  for (const fs::directory_entry& file : fs::directory_iterator(VANTREL_SOURCE_DIR "/host/sample/templates"))
    if (file.path().extension() == ".txt") sources.insert(file.path().stem());
  EXPECT_EQ(named, sources);
}

/// A figure of a filled template: the cell in `column` of the row whose first cell is `label`.
struct TTotal {
  // The report's menu code, which is also the name of its filled file.
  const char* code;
  const char* label;
  // Counted from 0, the label's own cell, so 1 is the sheet's column B.
  int column;
  // SQL whose single value the cell must match.
  std::string expected;  // on the sample database
};

TEST_F(SampleTemplates, FillWithTheWindowsRowsAndAddUpAsTheDatabase) {
  // For 1002 and d_date this gives "qryDetail:vantrel=select * from(...) where d_date = :d_date".
  // The key serves both as the detail's column and as the name of the parameter.
  const auto linked = [&](std::string_view code, std::string_view key) {
    return fmt::format("qryDetail:vantrel={} where {} = :{}", Report(code), key, key);
  };
  // Used both in the rows given to report 1301 and in its expected sum, so the two must select
  // alike. Both end dates are included. An .xls sheet ends at row 65536, so a report of many
  // trades has to be narrowed to fit.
  const std::string oneWeek = " where d_date between date '2024-09-23' and date '2024-09-30'";
  // The queries that the window gives each template: the report's rows, and its detail linked by the
  // report's drill key. A detail's template has its own page's rows, here those of one case and one trade.
  const std::map<std::string, std::vector<std::string>> queries = {
      {"1001", {"vantrel=" + Report("1001"), linked("1002", "d_date")}},
      {"1002", {"qryDetail=" + Report("1002")}},
      {"1004", {"vantrel=" + Report("1004"), linked("1005", "c_fundacco")}},
      {"1005", {"qryDetail=" + Report("1005")}},
      {"1007", {"vantrel=" + Report("1007")}},
      {"1008", {"qryDetail=" + Report("1008") + " where c_subjectlogid = 'KY2024005'"}},
      {"1009", {"qryDetailDetail=" + Report("1009") + " where c_translogid = 'KY2024005-2'"}},
      {"1102", {"vantrel=" + Report("1102"), linked("1112", "c_fundacco")}},
      {"1112", {"qryDetail=" + Report("1112")}},
      {"1103", {"vantrel=" + Report("1103"), linked("1113", "l_serialno")}},
      {"1113", {"qryDetail=" + Report("1113")}},
      {"1201", {"vantrel=" + Report("1201")}},
      {"1301", {"vantrel=" + Report("1301") + oneWeek + " and c_risklevel in ('2', '3')"}},
      {"4001", {"vantrel=" + Report("4001")}},
      {"4002", {"vantrel=" + Report("4002")}},
  };
  // The expected figures are asked of ttrade, tlisthit and the like directly, not through Report,
  // so a mistake in a report's SQL shows as well as one in its template. Where a report is
  // narrowed above, as 1008 is to one case, the same condition is repeated here.
  const TTotal totals[] = {
      {"1001", "本期合计", 1, "select count(*) from ttrade where c_large = '1'"},
      {"1001", "本期合计", 7, "select sum(f_amount) from ttrade where c_large = '1'"},
      {"1002", "合计", 7, "select sum(f_amount) from ttrade where c_large = '1'"},
      {"1004", "总计", 1,
       "select count(*) from ttrade join tcustomer using (c_fundacco) where c_risklevel = '3'"},
      {"1004", "总计", 6,
       "select sum(f_fare) from ttrade join tcustomer using (c_fundacco) where c_risklevel = '3'"},
      {"1005", "合计", 6,
       "select sum(f_amount) from ttrade join tcustomer using (c_fundacco) where c_risklevel = '3'"},
      {"1007", "合计", 6, "select sum(f_amount) from ttranslog join ttrade using (l_serialno)"},
      {"1008", "合计", 7,
       "select sum(f_amount) from ttranslog join ttrade using (l_serialno) where c_subjectlogid = "
       "'KY2024005'"},
      {"1009", "合计", 6,
       "select f_amount from ttranslog join ttrade using (l_serialno) where c_translogid = 'KY2024005-2'"},
      {"1102", "合计", 1, "select count(distinct c_fundacco) from triskscore"},
      {"1102", "合计", 2, "select sum(l_score) from triskscore"},
      {"1112", "合计", 3, "select sum(l_score) from triskscore"},
      {"1103", "合计", 1, "select count(*) from tlisthit"},
      {"1103", "合计", 3, "select count(*) from thitreview"},
      {"1103", "合计", 6, "select avg(f_similarity) from tlisthit"},
      {"1113", "合计", 1, "select count(*) from thitreview"},
      {"1201", "总计", 3, "select sum(f_amount) from ttrade"},
      {"1201", "总计", 5, "select count(*) from ttrade where f_amount >= 40000"},
      {"1301", "总计", 10,
       "select sum(f_amount) from ttrade join tcustomer using (c_fundacco)" + oneWeek +
           " and c_risklevel in ('2', '3')"},
      {"4001", "合计", 1, "select count(*) from tcustomer where d_idexpiry < date '2025-01-01'"},
      {"4002", "合计", 1, "select count(*) from torvoplog"},
  };
  std::vector<std::string> outputs;
  // A failed fill ends the test, as the totals below need the file of each report.
  for (const auto& [code, reportQueries] : queries) {
    ASSERT_TRUE(Fill(code, reportQueries, code)) << code << ": " << ReadTextFile(*workshop / "output");
    outputs.push_back(std::string(code) + ".xls");
  }
  // All files are converted in one call, and each CSV is then found under its report's code.
  ASSERT_TRUE(
      ConvertWithLibreOffice(workshop->Path(), outputs,
                             "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false"))
      << ReadTextFile(*workshop / "output");

  for (const TTotal& total : totals) {
    const auto rows = ReadCsv(ReadTextFile(*workshop / (std::string(total.code) + ".csv")));
    // Takes the first row that has the label as its whole first cell, so a label must not also
    // occur as data further up.
    const auto row = std::ranges::find(rows, total.label, [](const auto& cells) { return cells[0]; });
    ASSERT_NE(row, rows.end()) << total.code << " " << total.label;
    // Checked first, so that a short row is reported with its report's code instead of an
    // exception from at().
    ASSERT_GT(row->size(), static_cast<size_t>(total.column)) << total.code;
    // The tolerance is half a unit of the second decimal: 12.34 passes for 12.3428, while a count
    // that is off by one fails.
    EXPECT_NEAR(Number(row->at(total.column)), Number(Value(total.expected)), 0.005)
        << total.code << " column " << total.column << ": " << row->at(total.column);
  }

  // Coded columns show the captions that the grid shows.
  const auto cases = ReadCsv(ReadTextFile(*workshop / "1007.csv"));
  // One known case is enough to show that its codes were replaced by captions in two columns.
  const auto firstCase = std::ranges::find(cases, "KY2024001", [](const auto& cells) { return cells[0]; });
  ASSERT_NE(firstCase, cases.end());
  EXPECT_EQ(firstCase->at(4) + " " + firstCase->at(8), "交易金额与身份不符 合规管理员");
}

}  // namespace
}  // namespace vantrel::test
