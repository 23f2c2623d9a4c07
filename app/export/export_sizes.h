// How wide the grid export's columns are and how high its title and footer rows, so that the file opens
// looking like the grid: each column as wide as the grid shows it, or wider where a number or a date
// would not show whole, and the title and footer rows as high as their wrapped text.
#pragma once

#include <vector>

#include "app/export/grid_cells.h"
#include "platform/core/text_measurer.h"
#include "workbook/excel_file.h"

namespace vantrel {

class TExportSizes {
 public:
  /// `gridWidths` in pixels, one for each exported column. A reader takes a width as so many digits of the
  /// workbook's normal font, `normalFont`.
  TExportSizes(const ITextMeasurer& measurer, std::vector<int> gridWidths, const TCellFont& normalFont);

  /// A cell of column `col` (from 0) with its format. Only numbers and dates count: a text wraps.
  void Offer(size_t col, const TExportCell& cell, int xf);

  /// The widths of the active sheet's columns, and the heights of its title row and, unless 0, its footer
  /// row. The file's adapter must have a text measurer.
  void Apply(TExcelFile& file, int titleRow, int footerRow) const;

  /// A width in pixels as Excel's units, 1/256 of a digit of the normal font.
  int WidthUnits(double pixels) const;

 private:
  /// The value of a column that takes the most characters with one format.
  struct TWidest {
    int xf;
    double value;
    size_t length;
  };

  double NeededPixels(const TExcelFile& file, size_t col) const;

  const ITextMeasurer& FMeasurer;
  std::vector<int> FGridWidths;
  double FDigitWidth;
  std::vector<std::vector<TWidest>> FWidest;
};

}  // namespace vantrel
