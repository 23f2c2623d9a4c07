// A report on a small fund database, with its template drawn by the test, and the result read back as rows.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "templates/template_report.h"
#include "tests/support/failure.h"
#include "tests/support/printers.h"
#include "tests/support/test_database.h"
#include "tests/support/test_workbook.h"

namespace vantrel::test {

/// Rows of a sheet, with "|" between cells.
using TRows = std::vector<std::string>;

inline constexpr std::string_view kFundData = R"(
  create table clients(id integer, name varchar2(20), photo blob);
  insert into clients values (1, '张三', x'89504e4701'), (2, 'Li', null), (3, 'Wang', x'89504e4703');
  create table trades(id integer, client integer, region varchar2(9), city varchar2(9), amount number(16,2),
                      day date, note clob);
  insert into trades values (11, 1, 'south', 'b', 100.1, '2024-01-02 00:00:00', 'a' || char(13, 10) || 'b'),
                            (12, 1, 'north', 'x', 20,    null, null),
                            (31, 3, null,    'n', 3,     '2024-01-03 12:00:00', null),
                            (32, 3, 'south', 'a', 4,     null, null),
                            (33, 3, 'south', 'b', null,  null, null);
  create table fees(trade integer, fee integer);
  insert into fees values (11, 1), (11, 2), (32, 7);)";

/// Formulas show as their text. Empty cells at the end of a row, and empty rows at the end, are left out.
inline TRows SheetRows(const TExcelFile& file) {
  TRows rows;
  for (int row = 1; row <= file.GetMaxRow(); ++row) {
    std::string& text = rows.emplace_back();
    for (int col = 1, last = file.GetColByIndex(row, file.GetColIndexCount(row)); col <= last; ++col) {
      const std::u16string formula = file.GetCellFormula(row, col);
      text += (formula.empty() ? file.GetCellValue(row, col).AsText() : ToUtf8(formula)) + '|';
    }
    text.erase(text.find_last_not_of('|') + 1);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

/// A report on clients C, their trades T, the fees F of those, and all trades A. A test draws the template
/// in `design`, runs the report and reads `result`.
class TReportTest : public testing::Test {
 protected:
  struct TBand {
    std::string_view name;
    int top;
    int bottom;
  };

  TReportTest() {
    adapter.AllowOverwritingFiles = true;
    report.Adapter = &adapter;
    report.Template = directory / "template.xls";
    report.FileName = directory / "report.xls";
  }

  TQuery& AddQuery(std::string name, std::string sql, TQuery* master = nullptr) {
    auto& query = module.Create<TQuery>(std::move(name), &database.Connection(), std::move(sql));
    if (master) query.SetDataSource(&query.Create<TDataSource>("source", *master));
    return query;
  }

  /// On the active sheet. Bands span the columns A to H.
  void Draw(const TRows& rows, std::initializer_list<TBand> bands = {}) {
    for (int row = 1; const std::string& text : rows) {
      for (int col = 1; const std::string_view cell : Split(text, "|")) {
        if (cell.starts_with('=')) {
          design->SetCellFormula(row, col, ToUtf16(cell));
        } else if (!cell.empty()) {
          design->SetCellValue(row, col, cell);
        }
        ++col;
      }
      ++row;
    }
    for (const TBand& band : bands) AddBand(band);
  }

  void AddBand(const TBand& band) {
    const std::string sheet = ToUtf8(design->GetActiveSheetName());
    design->AddRange(
        {ToUtf16(band.name), ToUtf16(fmt::format("='{}'!$A${}:$H${}", sheet, band.top, band.bottom))});
  }

  void AddPicture(std::u16string name, int row,
                  TPictureAnchorType anchor = TPictureAnchorType::MoveAndResize) {
    design->AddImage(AsBytes("template picture"), imgPng,
                     {.Col1 = 2, .Row1 = row, .Col2 = 3, .Row2 = row, .Dy2 = 200, .Name = std::move(name)},
                     anchor);
  }

  void SaveTemplate() { ReplaceFile(report.Template, AsBytes(design.Saved())); }

  /// The first sheet of the result.
  TRows Run() {
    SaveTemplate();
    report.RunReport();
    result->OpenFile(report.FileName);
    return SheetRows(*result);
  }

  std::string Failure() {
    return FailureOf([&] { Run(); });
  }

  /// What a cell of the main band becomes, with every dataset on its first record.
  TVariant ValueOf(const TVariant& cell) {
    design->SetCellValue(1, 1, cell);
    AddBand({"__MAIN__", 1, 1});
    Run();
    return result->GetCellValue(1, 1);
  }

  TTempDirectory directory;
  TTestDatabase database{kFundData};
  TXLSAdapter adapter;
  TComponent module;
  TTemplateReport& report = module.Create<TTemplateReport>("report");
  TQuery& clients = AddQuery("C", "select * from clients order by id");
  TQuery& trades = AddQuery("T", "select * from trades where client = :id order by id", &clients);
  TQuery& fees = AddQuery("F", "select * from fees where trade = :id", &trades);
  TQuery& all = AddQuery("A", "select * from trades order by id");
  TTestWorkbook design;
  TTestWorkbook result;
};

}  // namespace vantrel::test
