// Works out the sizes that cells need. The caller sets them, and then moves the drawings once for all.
#pragma once

#include <vector>

#include "platform/core/text_measurer.h"
#include "workbook/excel_file.h"

namespace vantrel {

struct TAutofitRange {
  int first = 1;  ///< row or column, from 1
  int last = 0;
  double adjustment = 1;  ///< multiplies each size, unless it is negative
};

struct TFittedSize {
  int line;  ///< row or column, from 1
  int size;
};

/// For the rows in use of the active sheet; those whose height was set by hand only on request.
std::vector<TFittedSize> AutofitRowHeights(const TExcelFile& workbook, const ITextMeasurer& measurer,
                                           const TAutofitRange& rows, bool autofitNotAutofittingRows);

/// For the columns of the active sheet that have something to measure.
std::vector<TFittedSize> AutofitColumnWidths(const TExcelFile& workbook, const ITextMeasurer& measurer,
                                             const TAutofitRange& cols, bool ignoreStrings);

}  // namespace vantrel
