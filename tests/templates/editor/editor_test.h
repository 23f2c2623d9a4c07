#pragma once

#include <string>
#include <string_view>

#include <gmock/gmock.h>

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "templates/template_report.h"
#include "tests/support/test_database.h"
#include "tests/support/test_workbook.h"

namespace vantrel::test {

// Rates from no database: the fields "rate" and "term".
class TRates final : public TComponent, public IXlsDataSet {
 public:
  const std::string& Name() const override { return TComponent::Name(); }
  bool GetActive() const override { return true; }
  void Open() override {}
  void Close() override {}
  int RecordCount() override { return 0; }
  void First() override {}
  void Next() override {}
  void Last() override {}
  bool Eof() const override { return true; }
  int FieldCount() const override { return 2; }
  int VisibleFieldCount() const override { return 2; }
  IXlsField& GetField(int index) override { return index == 0 ? FRate : FTerm; }
  IXlsField& FieldByName(std::string_view name) override { return name == "term" ? FTerm : FRate; }

 private:
  struct TNamed final : IXlsField {
    explicit TNamed(std::string caption) : name(std::move(caption)) {}
    TVariant GetValue() const override { return {}; }
    double AsFloat() const override { return 0; }
    bool IsDateTime() const override { return false; }
    bool IsMemo() const override { return false; }
    bool Visible() const override { return false; }
    std::string DisplayName() const override { return name; }
    std::string name;
  };
  TNamed FRate{"rate"}, FTerm{"term"};
};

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
  TRates& rates = module.Create<TRates>("Rates");
  TTemplateReport& report = module.Create<TTemplateReport>("report");
  TTestWorkbook design{2};
  TTestWorkbook saved;
};

}  // namespace vantrel::test
