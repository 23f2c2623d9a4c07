// templates/filling turns an open template into the report: it repeats the bands of each sheet, then writes
// the cells, comments and pictures of every copy.
#pragma once

#include "templates/custom_template_report.h"
#include "templates/filling/progress_tracker.h"
#include "templates/tags/tag_parser.h"
#include "templates/tags/tag_values.h"
#include "workbook/text_routines.h"

namespace vantrel {

/// What all the work on one workbook shares.
struct TReportRun {
  TCustomTemplateReport& report;
  TExcelFile& file;
  TProgressTracker progress;
  TTagParser& tags;
  TTagValues values{report, file};

  /// Lets the report's handlers change a cell that is about to be written.
  void OfferCell(std::u16string_view fieldName, int row, int bandCol, TXlsCellValue& cell) const {
    if (report.OnGetCellValueX) report.OnGetCellValueX(file, fieldName, cell.Value, cell.XF);
    if (report.OnGetCellValueXRow)
      report.OnGetCellValueXRow(file, fieldName, cell.Value, cell.XF, row, bandCol);
    values.FitToCell(cell.Value);
  }

  /// A text longer than a cell holds is cut, with the runs that would start beyond its end, and counted.
  void CutToCell(TVariant& value, TRTFRunList* runs = nullptr) const {
    if (!vantrel::CutToCell(value)) return;
    ++report.CutTexts;
    if (!runs) return;
    const size_t length = value.If<std::u16string>()->size();
    std::erase_if(*runs, [&](const TRTFRun& run) { return run.FirstChar > length; });
  }
};

}  // namespace vantrel
