// Repeats the bands of a worksheet for the records of their datasets.
#pragma once

#include "templates/filling/report_run.h"

namespace vantrel {

/// Repeats and fills the bands of the active worksheet; false when it has none. The insert pass counts the
/// records and makes all their rows at once, and the fill pass writes them.
bool ProcessSheetBands(const TReportRun& run);

}  // namespace vantrel
