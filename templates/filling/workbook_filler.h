// Fills the sheets of an open template one after another.
#pragma once

#include "templates/custom_template_report.h"
#include "templates/filling/progress_tracker.h"

namespace vantrel {

/// Fills every sheet of the open template. When the report is cancelled it stops wherever it is.
void FillWorkbook(TCustomTemplateReport& report, TExcelFile& file, TProgressTracker progress);

}  // namespace vantrel
