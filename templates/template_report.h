// templates/ fills an Excel template from datasets: named ranges say which rows repeat, and tags in the
// cells say what goes where. TTemplateReport is the way in; it reaches the engine only through TExcelFile.
#pragma once

#include <string_view>

#include "templates/custom_template_report.h"

namespace vantrel {

/// A report whose datasets are the components of a data module, found by name.
class TTemplateReport : public TCustomTemplateReport {
 public:
  using TCustomTemplateReport::TCustomTemplateReport;

  /// Null, or a data module that is destroyed, means the owner; a report without an owner is its own.
  void SetDataModule(TComponent* dataModule) { FDataModule = dataModule; }
  TComponent& GetDataModule() override;

  /// One sheet for each record: the template's active sheet and copies of it, 250 at most.
  void SetPagesDataSet(TComponent* dataSet);
  TComponent* PagesDataSet() const { return FPagesDataSet.Get(); }
  /// One file for each record. Both setters take a TDataSet, an IXlsDataSet or null.
  void SetFilesDataSet(TComponent* dataSet);
  TComponent* FilesDataSet() const { return FFilesDataSet.Get(); }

  TXlsDataSetRef GetDataSet(std::string_view name) override;
  TXlsDataSetRef GetPagesDataSet() override { return Wrap(PagesDataSet()); }
  TXlsDataSetRef GetFilesDataSet() override { return Wrap(FilesDataSet()); }

  /// By OnRecordCount or else CalcRecordCount, from the first record. 0 once cancelled; 1 for no dataset.
  int CountRecords(TDataSet* dataSet) const;

  TCalcRecordCount CalcRecordCount = cr_Count;
  TRecordCountEvent OnRecordCount;

 private:
  TXlsDataSetRef Wrap(TComponent* component) const;

  TWeakRef<TComponent> FDataModule;
  TWeakRef<TComponent> FPagesDataSet;
  TWeakRef<TComponent> FFilesDataSet;
};

}  // namespace vantrel
