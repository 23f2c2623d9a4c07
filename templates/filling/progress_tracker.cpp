/*
 * Records the phase, sheet and step count in the shared TReportProgress and calls the report's
 * handlers, if they are set.
 */
#include "templates/filling/progress_tracker.h"

#include "templates/custom_template_report.h"
#include "templates/messages.h"

namespace vantrel {
namespace {

constexpr int kStepsPerAnnouncement = 10;
// UpdateCaption formats either caption with the same arguments, so both must take the sheet name
// first and the percentage second.
constexpr std::string_view kInsertCaption = "工作页: %s  步骤: 1  (共 2 )     进度: %d%% ";
constexpr std::string_view kFillCaption = "工作页: %s 步骤: 2 (共 2 步)   进度: %d%% ";

}  // namespace

void TProgressTracker::SetPhase(TReportPhase phase) const {
  FProgress.Phase = phase;
  FProgress.Counter = 0;
  Announce();
}

void TProgressTracker::SetSheet(int sheet) const {
  FProgress.Sheet = sheet;
  Announce();
}

void TProgressTracker::CountStep() const {
  // The count restarts with each phase; 25 steps are announced at 10 and at 20.
  if (++FProgress.Counter % kStepsPerAnnouncement == 0) Announce();
}

void TProgressTracker::UpdateCaption(const TExcelFile& file, int done, int count) const {
  const TOnUpdateProgressBar& update = FProgress.Report->OnUpdateProgressBar;
  if (!update) return;
  // The product is taken in 64 bits, as an int would overflow from 21,474,837 records on. The
  // count must not be zero.
  const int percent = static_cast<int>(int64_t{done} * 100 / count);
  const std::string_view caption = FProgress.Phase == TReportPhase::Inserting ? kInsertCaption : kFillCaption;
  update(Format(caption, file.GetActiveSheetName(), percent), percent);
}

void TProgressTracker::Announce() const {
  TCustomTemplateReport& report = *FProgress.Report;
  if (report.OnProgress) report.OnProgress(FProgress, report.Cancelled);
}

}  // namespace vantrel
