// The data module, report and template that the editor's tests work on.
#pragma once

#include <string>
#include <string_view>

#include <gmock/gmock.h>

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "templates/template_report.h"
#include "tests/support/test_data_set.h"
#include "tests/support/test_database.h"
#include "tests/support/test_workbook.h"

namespace vantrel::test {

/// A data module with the dataset qryDetail (CODE, 名称 for NAME, and AMOUNT, which is hidden), the
/// component Rates, the properties Title and Today, and a report whose template has a band on rows 2 to 3.
class TEditorTest : public testing::Test {
 protected:
  TEditorTest() {
    detail.Open();
    detail.FieldByName("NAME").DisplayLabel = "名称";
    detail.FieldByName("AMOUNT").Visible = false;
    module.PublishProperty("Title", [] { return "基金"; });
    module.PublishProperty("Today", [] { return TDateTime{45293}; });
    report.Template = directory / "template.xls";
    report.UseDisplayNames = false;
    design->SetActiveSheet(2);
    design->SetActiveSheetName(u"Sheet2");
    design->SetCellValue(1, 1, u"second");
    design->SetActiveSheet(1);
    design->SetActiveSheetName(u"Sheet1");
    design->SetCellValue(1, 1, u"Report");
    design->SetCellValue(2, 1, u"##qryDetail##CODE");
    design->SetCellValue(3, 2, 12.5);
    design->AddRange({u"__qryDetail__", u"='Sheet1'!$A$2:$C$3"});
    SaveTemplate();
  }

  void SaveTemplate() { ReplaceFile(report.Template, AsBytes(design.Saved())); }

  /// The template as the editor left it.
  TTestWorkbook& Reopened() {
    saved->OpenFile(report.Template);
    return saved;
  }

  TTempDirectory directory;
  TTestDatabase database{"create table detail(code varchar2(9), name varchar2(20), amount number(16,2));"};
  TComponent module;
  TQuery& detail = module.Create<TQuery>("qryDetail", &database.Connection(),
                                         "select code CODE, name NAME, amount AMOUNT from detail");
  TListDataSet& rates = module.Create<TListDataSet>("Rates", TListDataSet::TFieldNames{"rate", "term"});
  TTemplateReport& report = module.Create<TTemplateReport>("report");
  TTestWorkbook design{2};
  TTestWorkbook saved;
};

}  // namespace vantrel::test
