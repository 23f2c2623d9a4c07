// Ties the detail to the report's rows while a template is filled.
#pragma once

#include <string>

#include "platform/data/data_set.h"

namespace vantrel {

/// While it lives, `detail` shows only the rows whose `key` equals that of the report's current row, the
/// first row included; afterwards it shows all its rows again. The key is compared as a typed value, so
/// that leading zeros, letters and quotes match as they stand.
class TDetailFilter {
 public:
  /// Fails when either dataset lacks the key.
  TDetailFilter(TDataSet& report, TDataSet& detail, std::string key);
  TDetailFilter(const TDetailFilter&) = delete;
  TDetailFilter& operator=(const TDetailFilter&) = delete;
  ~TDetailFilter();

 private:
  void Follow(const TDataSet& report);

  TDataSet& FReport;
  TDataSet& FDetail;
  std::string FKey;
};

}  // namespace vantrel
