// app/export writes the report window's grids to workbooks. ExportGridToExcel is the window's way in; the
// rules it follows are in grid_cells.h and grid_workbook.h, and need no window.
#pragma once

#include <filesystem>

#include "platform/ui/data_grid.h"

namespace vantrel {

/// The version of Excel that the export writes for: 11, whose workbooks are .xls files.
int ExcelVersion();

/// Writes the grid's rows to a workbook, under a progress window whose cancel button stops it at once.
/// True when the file was written. A failure is shown in an error box; neither it nor a cancel changes a
/// file of that name. The dataset stays on its record.
bool ExportGridToExcel(const std::filesystem::path& fileName, TDataSet& dataSet, const TDataGrid& grid);

}  // namespace vantrel
