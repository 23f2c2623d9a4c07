// How far a report has got: the phase, the sheet and the records done, told to the report's handlers.
#pragma once

#include "templates/report_types.h"

namespace vantrel {

/// Keeps a report's progress, and tells the report's handlers of it.
class TProgressTracker {
 public:
  explicit TProgressTracker(TReportProgress& progress) : FProgress(progress) {}

  void SetPhase(TReportPhase phase) const;
  void SetSheet(int sheet) const;
  /// A band has moved to its next record.
  void CountStep() const;
  /// The band that drives the progress bar has finished `done` of its records, in the present phase.
  void UpdateCaption(const TExcelFile& file, int done, int count) const;

 private:
  void Announce() const;

  TReportProgress& FProgress;
};

}  // namespace vantrel
