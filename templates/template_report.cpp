/*
 * Finds a report's datasets among components and hands each to the engine as an IXlsDataSet, with
 * the record count that the report's settings ask for. The setters refuse what Wrap could not
 * handle, so a pages or files dataset comes out null only when there is none.
 */
#include "templates/template_report.h"

#include "platform/data/data_set.h"
#include "templates/data/wrappers.h"
#include "templates/messages.h"

namespace vantrel {
namespace {

TComponent* RequireDataSet(TComponent* component) {
  if (component && !dynamic_cast<IXlsDataSet*>(component) && !dynamic_cast<TDataSet*>(component))
    Fail(msg::kNotADataSet, component->Name());
  return component;
}

// Counts from the current record on; CountRecords has already gone to the first.
int CountByStepping(TDataSet& dataSet) {
  int count = 0;
  for (; !dataSet.Eof(); dataSet.Next()) ++count;
  dataSet.First();
  return count;
}

}  // namespace

TComponent& TTemplateReport::GetDataModule() {
  if (FDataModule) return *FDataModule.Get();
  return Owner() ? *Owner() : *this;
}

void TTemplateReport::SetPagesDataSet(TComponent* dataSet) { FPagesDataSet = RequireDataSet(dataSet); }

void TTemplateReport::SetFilesDataSet(TComponent* dataSet) { FFilesDataSet = RequireDataSet(dataSet); }

TXlsDataSetRef TTemplateReport::GetDataSet(std::string_view name) {
  return Wrap(GetDataModule().FindComponent(name));
}

TXlsDataSetRef TTemplateReport::Wrap(TComponent* component) const {
  // This pointer owns nothing, so the component must outlive it. Tested first: a component of both
  // kinds is used directly.
  if (auto* source = dynamic_cast<IXlsDataSet*>(component)) return {TXlsDataSetRef(), source};
  auto* dataSet = dynamic_cast<TDataSet*>(component);
  if (!dataSet) return nullptr;
  // The wrapper counts through this report and must not outlive it.
  return std::make_shared<TXlsTDataSet>(
      dataSet, [this](TDataSet& counted) { return CountRecords(&counted); },
      TFieldRules{.useDisplayNames = UseDisplayNames, .useHiddenFields = UseHiddenFields});
}

int TTemplateReport::CountRecords(TDataSet* dataSet) const {
  if (Cancelled) return 0;
  if (!dataSet) return 1;
  dataSet->First();
  // The handler's count is final, and stays 0 when the handler sets none.
  if (OnRecordCount) {
    int count = 0;
    OnRecordCount(*dataSet, count);
    return count;
  }
  switch (CalcRecordCount) {
    case cr_Count:
      dataSet->Last();
      dataSet->First();
      [[fallthrough]];
    case cr_None:
      return dataSet->RecordCount();
    case cr_SlowCount:
      return CountByStepping(*dataSet);
  }
  return 0;
}

}  // namespace vantrel
