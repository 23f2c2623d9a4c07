// The figures of a grid's footer, without a window.
#pragma once

#include <string>

#include "platform/ui/grid_setup.h"

namespace vantrel {

class TDataSet;

/// The count, the exact sum or the average of the column over all rows, as the footer shows it; sums and
/// averages as "#,##0.00". Empty when the column has no footer or the dataset is closed.
std::string FooterValueText(const TDataSet& dataSet, const TGridColumn& column);

}  // namespace vantrel
