// The grid export's workbook: one sheet for each block of records, with shaded titles, an optional shaded
// footer, borders and text formats, its columns as wide as the grid's.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/core/text_measurer.h"
#include "platform/data/data_set.h"
#include "platform/ui/grid_setup.h"
#include "workbook/excel_file.h"

namespace vantrel {

/// Where the export stands: the records written so far, and whether the file is being saved.
struct TExportStep {
  int written = 0;
  bool saving = false;
};

/// Told after each record, and now and then while the file is saved; false stops the export.
using TExportProgress = std::function<bool(TExportStep)>;

struct TExportOutcome {
  bool written = false;  ///< false when `progress` stopped it
  int cutTexts = 0;      ///< cells whose text was longer than a cell holds, and was cut
};

/// Fills the new workbook of `file`, which has one empty sheet, from the dataset as the grid shows it. The
/// dataset's cursor does not move. The file's adapter measures with `measurer` too.
TExportOutcome FillGridWorkbook(TExcelFile& file, const TDataSet& dataSet, const TGridSetup& setup,
                                const ITextMeasurer& measurer, const TExportProgress& progress = {});

/// Writes the workbook to `fileName`. A file of that name is replaced only once the new one is complete,
/// so that a failure or a stop, even while the file is saved, leaves it as it was. The workbook's adapter and
/// the export's sizes measure with the same `measurer`.
TExportOutcome SaveGridWorkbook(const std::filesystem::path& fileName, const TDataSet& dataSet,
                                const TGridSetup& setup, std::shared_ptr<const ITextMeasurer> measurer,
                                const TExportProgress& progress = {});

}  // namespace vantrel
