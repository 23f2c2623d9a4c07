// The grid export's workbook: one sheet for each block of records, with shaded titles, an optional shaded
// footer, borders and text formats.
#pragma once

#include <filesystem>
#include <functional>

#include "platform/data/data_set.h"
#include "platform/ui/grid_setup.h"
#include "workbook/excel_file.h"

namespace vantrel {

/// Told how many records are written so far; false stops the export.
using TExportProgress = std::function<bool(int written)>;

/// Fills the new workbook of `file`, which has one empty sheet, from the dataset as the grid shows it. The
/// dataset's cursor does not move. False when `progress` stopped it.
bool FillGridWorkbook(TExcelFile& file, const TDataSet& dataSet, const TGridSetup& setup,
                      const TExportProgress& progress = {});

/// Writes the workbook to `fileName`. A file of that name is replaced only once the new one is complete,
/// so that a failure or a stop leaves it as it was. False when `progress` stopped it.
bool SaveGridWorkbook(const std::filesystem::path& fileName, const TDataSet& dataSet, const TGridSetup& setup,
                      const TExportProgress& progress = {});

}  // namespace vantrel
