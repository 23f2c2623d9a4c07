// The README's worked example, followed as it is written: its statements on a new sample, and its template
// drawn both ways, as the sample's source and as the layout that step 4 shows, each filled with the report's
// rows and read back by LibreOffice, whose total must be the database's.

#include <cstdlib>
#include <regex>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "host/sample/sample_templates.h"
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

/// The blocks of the README's section on adding a report, without the indentation of its list.
struct TExample {
  std::vector<std::string> statements;
  std::string templateSource;
  std::vector<std::vector<std::string>> layout;  ///< the cells of step 4's table, by row from row 1
  std::string bandName;
  std::string bandReference;  ///< such as =Sheet1!$A$3:$E$3
};

std::string Dedented(std::string_view block) {
  std::string text;
  for (std::string_view line : Split(block, "\n")) {
    if (line.starts_with("   ")) line.remove_prefix(3);
    text.append(line).append("\n");
  }
  return text;
}

TExample ReadExample() {
  const std::string readme = ReadTextFile(VANTREL_SOURCE_DIR "/README.md");
  const size_t begin = readme.find("## How to add a report");
  const std::string section = readme.substr(begin, readme.find("\n## ", begin + 1) - begin);
  TExample example;
  const std::regex sql(R"(```sql\n([^`]*)```)");
  for (auto match = std::sregex_iterator(section.begin(), section.end(), sql);
       match != std::sregex_iterator(); ++match) {
    std::string statement = Dedented((*match)[1].str());
    statement.erase(statement.find_last_not_of("; \n") + 1);
    example.statements.push_back(statement);
  }
  std::smatch found;
  if (std::regex_search(section, found, std::regex(R"(\n```\n([^`]*)```)")))
    example.templateSource = found[1].str();
  for (std::string_view line : Split(section, "\n")) {
    if (!std::regex_match(std::string(line), std::regex(R"( *\| \d+ \|.*)"))) continue;
    std::vector<std::string> cells;
    for (const std::string_view cell : Split(line, "|")) cells.push_back(std::string(Trim(cell)));
    // Between the outer bars: the row number, then the columns; a tag or a formula is quoted as code.
    std::vector<std::string> row;
    for (size_t i = 2; i + 1 < cells.size(); ++i) {
      std::string cell = cells[i];
      if (cell.size() >= 2 && cell.front() == '`' && cell.back() == '`')
        cell = cell.substr(1, cell.size() - 2);
      row.push_back(cell);
    }
    example.layout.push_back(row);
  }
  if (std::regex_search(section, found, std::regex(R"(name ([A-Z]+)(\d+):([A-Z]+)(\d+) `(__\w+__)`)"))) {
    example.bandReference =
        fmt::format("=Sheet1!${}${}:${}${}", found[1].str(), found[2].str(), found[3].str(), found[4].str());
    example.bandName = found[5].str();
  }
  return example;
}

/// The cells of the row of a CSV text whose first cell is `label`; empty when there is none.
std::vector<std::string> CsvRow(std::string_view text, std::string_view label) {
  for (const std::string_view line : Split(text, "\n")) {
    std::vector<std::string> cells;
    for (const std::string_view cell : Split(line, ",")) cells.emplace_back(cell);
    if (!cells.empty() && cells[0] == label) return cells;
  }
  return {};
}

/// LibreOffice computes a SUBTOTAL that holds its own cell, but Excel warns of a circular reference.
void ExpectNoTotalOverItself(const fs::path& file) {
  TTestWorkbook filled;
  filled.Open(ReadTextFile(file));
  for (int row = 1; row <= filled->GetMaxRow(); ++row) {
    const std::string formula = ToUtf8(filled->GetCellFormula(row, 5));
    std::smatch area;
    if (!std::regex_search(formula, area, std::regex(R"(E\$?(\d+):E\$?(\d+))"))) continue;
    EXPECT_FALSE(std::stoi(area[1].str()) <= row && row <= std::stoi(area[2].str()))
        << formula << " in row " << row;
  }
}

TEST(ReadmeExample, AddsAReportWhoseTemplateFillsAndAddsUpEitherWay) {
  const TExample example = ReadExample();
  ASSERT_EQ(example.statements.size(), 3);
  ASSERT_FALSE(example.templateSource.empty());
  ASSERT_EQ(example.layout.size(), 5) << "step 4 draws the template's rows";
  ASSERT_EQ(example.bandName, "__vantrel__");

  const TTempDirectory workshop("readme-example");
  const fs::path sample = workshop / "sample";
  const std::string make =
      ShellQuoted(VANTREL_BINARY_DIR "/bin/vantrel-sample") + ' ' + ShellQuoted(sample.string());
  ASSERT_EQ(std::system(make.c_str()), 0);
  TConnection connection(EmbeddedConnectionString(sample / "vantrel.db"));
  for (const std::string& statement : example.statements) connection.Execute(statement);

  TQuery report(&connection,
                "select m.c_sqltext, s.c_macdefault from treportmenu m join treportsearchmacro s on "
                "s.c_menucode = m.c_menucode where m.c_menucode = '1401'");
  report.Open();
  ASSERT_EQ(report.RecordCount(), 1);
  const std::string sql = ReplaceAll(report.Field(0).AsString(), ":M_LIMIT", report.Field(1).AsString());
  TQuery sum(&connection, "select count(*), sum(f_amount) from (" + sql + ")");
  sum.Open();
  ASSERT_GT(sum.Field(0).AsInteger(), 1);

  // The sample's way: the source drawn into the template.
  fs::create_directory(workshop / "sources");
  ReplaceFile(workshop / "sources/large_redemptions.txt", AsBytes(example.templateSource));
  WriteTemplates(workshop / "sources", workshop.Path(), {});
  // A spreadsheet program's way: step 4's cells and its band.
  TTestWorkbook layout;
  for (int row = 1; const std::vector<std::string>& cells : example.layout) {
    for (int col = 1; const std::string& cell : cells) {
      if (cell.starts_with('=')) {
        layout->SetCellFormula(row, col, ToUtf16(cell));
      } else if (!cell.empty()) {
        layout->SetCellValue(row, col, ToUtf16(cell));
      }
      ++col;
    }
    ++row;
  }
  layout->AddRange({ToUtf16(example.bandName), ToUtf16(example.bandReference)});
  layout->Save(true, workshop / "layout.xls");

  for (const char* name : {"large_redemptions", "layout"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(RunTemplateProbe(workshop.Path(), workshop / (std::string(name) + ".xls"),
                                 sample / "vantrel.db", std::string(name) + "_filled.xls",
                                 {"vantrel=select * from(" + sql + ")"}))
        << ReadTextFile(workshop / "output");
    ASSERT_TRUE(
        ConvertWithLibreOffice(workshop.Path(), {std::string(name) + "_filled.xls"},
                               "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false"))
        << ReadTextFile(workshop / "output");
    const std::vector<std::string> total =
        CsvRow(ReadTextFile(workshop / (std::string(name) + "_filled.csv")), "合计");
    ASSERT_GE(total.size(), 5);
    EXPECT_EQ(total[4], sum.Field(1).AsString()) << "the total is the sum of the report";
    ExpectNoTotalOverItself(workshop / (std::string(name) + "_filled.xls"));
  }
}

}  // namespace
}  // namespace vantrel::test
