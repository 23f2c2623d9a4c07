// app/export holds the report window's exports: a grid to a workbook, by ExportGridToExcel, whose rules are
// in grid_cells.h and grid_workbook.h and need no window; and the filter that ties the detail to the report
// rows while a template is filled (detail_filter.h).
#pragma once

#include <filesystem>
#include <string>

#include "app/export/grid_workbook.h"
#include "platform/ui/data_grid.h"

namespace vantrel {

/// The version of Excel that the export writes for: 11, whose workbooks are .xls files.
int ExcelVersion();

/// Writes the grid's rows to a workbook, under a progress window whose cancel button stops it at once, even
/// while the file is saved. A failure is shown in an error box; neither it nor a cancel changes a file of
/// that name. The dataset stays on its record.
TExportOutcome ExportGridToExcel(const std::filesystem::path& fileName, const TDataSet& dataSet,
                                 const TDataGrid& grid);

/// What the message of a finished export adds when texts were cut; nothing when none was.
std::string CutTextsNote(int cutTexts);

/// What the message of a finished grid export adds: the texts cut, and the columns left out.
std::string GridExportNote(const TExportOutcome& outcome);

}  // namespace vantrel
