// How wide the grid export's columns are and how high its rows, so that the file opens looking like the
// grid: each column as wide as the grid shows it, or wider where a number or a date would not show whole,
// and each row as high as its wrapped text, or as one line of Chinese characters.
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

  /// A data cell of column `col` (from 0) in `row`, with its format. A number or a date may widen its
  /// column; a text may make its row higher.
  void Offer(int row, size_t col, const TExportCell& cell, int xf);
  /// A footer cell, which is measured with its row.
  void OfferFooter(size_t col, const TExportCell& cell, int xf) { OfferWidth(col, cell, xf); }

  struct TSheetRows {
    int title;
    int firstData;
    int footer;  ///< 0 for none
  };
  /// The widths of the active sheet's columns and the heights of its rows. The file's adapter must have a
  /// text measurer.
  void Apply(TExcelFile& file, const TSheetRows& rows) const;

  /// A width in pixels as Excel's units, 1/256 of a digit of the normal font.
  int WidthUnits(double pixels) const;

 private:
  /// The value of a column that takes the most characters with one format.
  struct TWidest {
    int xf;
    double value;
    size_t length;
  };

  struct TTallRow {
    int row;
    int lines;
  };

  void OfferWidth(size_t col, const TExportCell& cell, int xf);
  int LinesOf(std::u16string_view text, double width) const;
  double NeededPixels(const TExcelFile& file, size_t col) const;
  void FitRows(TExcelFile& file, const TSheetRows& rows) const;

  const ITextMeasurer& FMeasurer;
  std::vector<int> FGridWidths;
  TTextFont FNormalFont;
  double FDigitWidth;
  std::vector<std::vector<TWidest>> FWidest;
  int FLastRow = 0;
  std::vector<TTallRow> FTallRows;  ///< ascending
};

}  // namespace vantrel
