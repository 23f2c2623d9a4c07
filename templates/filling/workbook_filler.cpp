/*
 * Fills the sheets in order and calls the report's handlers around the workbook and around each
 * page. With a pages dataset, the active sheet is first copied until there is one for each record,
 * and the dataset then moves on by one record after each of these sheets is filled. Cancelled is
 * looked at between the steps, and once it is set the remaining steps and handlers are skipped.
 */
#include "templates/filling/workbook_filler.h"

#include "templates/filling/band_filler.h"
#include "templates/marks.h"
#include "templates/messages.h"

namespace vantrel {
namespace {

constexpr int kMaxPageSheets = 250;

void InsertPageSheets(const TReportRun& run, IXlsDataSet& pages, int sheet) {
  const int count = pages.RecordCount();
  // A cancelled run leaves before the count is judged, so it does not fail over the number of
  // sheets.
  if (run.report.Cancelled) return;
  if (count < 1 || count > kMaxPageSheets) Fail(msg::kTooManySheets);
  pages.First();
  // The template's sheet serves the first record: 4 records on sheet 3 add 3 copies from sheet 4
  // on.
  run.file.InsertSheets(sheet, sheet + 1, count - 1);
}

// Sheets that come after the last page record keep their names.
void FinishPageRecord(const TReportRun& run, IXlsDataSet& pages) {
  if (pages.Eof()) return;
  const std::string& field = run.report.PagesDataField;
  if (!field.empty()) run.file.SetActiveSheetName(pages.FieldByName(field).GetValue().AsWideText());
  pages.Next();
}

/// Whether the sheet had a band.
bool FillActiveSheet(const TReportRun& run) {
  const bool hasBands = ProcessSheetBands(run);
  if (run.report.Cancelled) return hasBands;
  run.progress.SetPhase(TReportPhase::SheetFilled);
  if (hasBands) {
    run.file.DeleteMarkedRows(mark::kDeleteRow);
    run.file.MakePageBreaks(mark::kPageBreak);
  }
  run.file.FinishPage();
  if (run.report.Cancelled) return hasBands;
  run.file.FinishPageTags(ToUtf16(mark::kField));
  if (run.report.OnAfterGeneratePage) run.report.OnAfterGeneratePage(run.file);
  return hasBands;
}

void FillSheets(TCustomTemplateReport& report, TExcelFile& file, TProgressTracker progress) {
  TTagParser tags(report);
  const TXlsDataSetRef pages = report.GetPagesDataSet();
  tags.Open(pages);
  if (report.OnBeforeGenerateWorkbook) report.OnBeforeGenerateWorkbook(file);

  const TReportRun run{report, file, progress, tags};
  const int firstPageSheet = file.GetActiveSheet();
  if (pages) InsertPageSheets(run, *pages, firstPageSheet);
  bool anyBand = false;
  // The sheets are counted after the page copies are inserted, so the loop reaches those too.
  for (int sheet = 1, count = file.GetSheetCount(); sheet <= count; ++sheet) {
    progress.SetPhase(TReportPhase::SheetStarted);
    progress.SetSheet(sheet);
    if (report.Cancelled) return;
    if (report.OnBeforeGeneratePage) report.OnBeforeGeneratePage(file);
    // A sheet that is not a worksheet is announced but not filled, and uses up no page record.
    if (!file.IsWorksheet(sheet)) continue;
    file.SetActiveSheet(sheet);
    // The call stands first, because || would otherwise skip filling every sheet after the first
    // with a band.
    anyBand = FillActiveSheet(run) || anyBand;
    if (report.Cancelled) return;
    // The dataset may move on only now, as the sheet was filled from, and is named after, the
    // present record.
    if (pages && sheet >= firstPageSheet) FinishPageRecord(run, *pages);
  }
  // Without a band nothing is filled, and the copy of the template would pass for a report.
  if (!anyBand) Fail(msg::kNoBand);
}

}  // namespace

void FillWorkbook(TCustomTemplateReport& report, TExcelFile& file, TProgressTracker progress) {
  FillSheets(report, file, progress);
  if (report.Cancelled) return;
  file.SelectSheet(1);
  file.SetActiveSheet(1);
  if (report.OnAfterGenerateWorkbook) report.OnAfterGenerateWorkbook(file);
}

}  // namespace vantrel
