// The datasets that a run opens for itself, so that it closes them again when it ends.
#pragma once

#include <vector>

#include "templates/xls_data_set.h"

namespace vantrel {

/// The datasets that a run has opened. It closes exactly those, in the order it opened them.
class TExcelDbList {
 public:
  TExcelDbList() = default;
  TExcelDbList(const TExcelDbList&) = delete;
  TExcelDbList& operator=(const TExcelDbList&) = delete;
  ~TExcelDbList() {
    for (const TXlsDataSetRef& dataSet : FDataSets) dataSet->Close();
  }

  void AddIfNotActive(const TXlsDataSetRef& dataSet) {
    if (!dataSet || dataSet->GetActive()) return;
    dataSet->Open();
    FDataSets.push_back(dataSet);
  }

 private:
  std::vector<TXlsDataSetRef> FDataSets;
};

}  // namespace vantrel
