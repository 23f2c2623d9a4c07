#include "app/export/detail_filter.h"

namespace vantrel {

TDetailFilter::TDetailFilter(TDataSet& report, TDataSet& detail, std::string key)
    : FReport(report), FDetail(detail), FKey(std::move(key)) {
  FDetail.FieldByName(FKey);
  Follow(FReport);  // the report stands on its first row already, and may not scroll to it again
  FReport.AfterScroll = [this](TDataSet& rows) { Follow(rows); };
}

TDetailFilter::~TDetailFilter() {
  FReport.AfterScroll = nullptr;
  if (FDetail.Active()) FDetail.ClearFilter();
}

void TDetailFilter::Follow(const TDataSet& report) {
  FDetail.SetFilter(FKey, report.FieldByName(FKey).Value());
}

}  // namespace vantrel
