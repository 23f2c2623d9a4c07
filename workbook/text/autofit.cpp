/*
 * Finds the row heights and column widths that the cells' formatted texts need, without changing
 * the workbook. The two entry functions clip the range, use one calculator for all its lines so
 * that the caches carry over, and scale each result with Adjusted. Text is laid out in pixels,
 * turned by its angle, and converted to sheet units, rounded up, at the end. Sizes that the
 * workbook holds now limit the wrapping, so new widths affect the heights only once the caller has
 * set them.
 */
#include "workbook/text/autofit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "workbook/cells/col_info.h"
#include "workbook/text/format_cache.h"
#include "workbook/text/text_layout.h"

namespace vantrel {
namespace {

// 20 pixels are 300 units of height; 70 pixels are 2560 units of width.
constexpr double kHeightUnitsPerPixel = 15;
constexpr double kWidthUnitsPerPixel = 256.0 / 7;
constexpr double kMargins = 1.44;  // pixels, both sides together
// Above and below text that stands upright, in pixels: spreadsheets keep it off the cell's edges, as they
// keep level text off its sides.
constexpr double kUprightPadding = 2;
constexpr double kUnlimited = 1'000'000;
constexpr double kMaxSize = 32767;
constexpr double kHeightWithoutFormat = 255;

constexpr int kRightAngle = 90;
constexpr int kStacked = 255;

// In degrees. Whether the text runs up or down makes no difference to its size.
int AngleOf(const TCellFormat& format) {
  // 30 and 120 both give 30; stacked text and other values above 180 count as level.
  if (format.Rotation > 2 * kRightAngle) return 0;
  return format.Rotation > kRightAngle ? format.Rotation - kRightAngle : format.Rotation;
}

// The extent along one axis of a box that was `along` long and `across` wide before it was turned.
double Turned(double along, double across, int angle) {
  if (angle == kRightAngle) return across;  // exactly, as the cosine would leave a trace to be rounded up
  // A block 100 wide and 20 high, turned by 30 degrees, takes 86.6 + 10 = 96.6 across and 17.3 +
  // 50 = 67.3 down.
  const double radians = angle * std::numbers::pi / (2 * kRightAngle);
  return std::cos(radians) * along + std::sin(radians) * across;
}

int Adjusted(double size, double adjustment) {
  // A factor of 1.2 turns 30000 into 36000, which the limit cuts to 32767; a negative one leaves
  // the size as it is.
  return static_cast<int>(std::lrint(std::min(kMaxSize, adjustment >= 0 ? size * adjustment : size)));
}

// What the two measures share.
class TCellMeasure {
 public:
  TCellMeasure(const TExcelFile& workbook, const ITextMeasurer& measurer)
      : FWorkbook(workbook), FMeasurer(measurer), FFormats(workbook), FLayout(workbook, measurer) {}

 protected:
  TRichString TextOf(const TRichCellValue& cell) { return {FFormats.Render(cell.Value), cell.Runs}; }

  TTextBlock LayOut(const TRichString& text, const TCellFormat& format, double extent) {
    const TTextFont font = MeasuringFont(format.Font);
    return format.Rotation == kStacked ? FLayout.Stack(text, font)
                                       : FLayout.Wrap(text, font, std::rint(extent));
  }

  const TExcelFile& FWorkbook;
  const ITextMeasurer& FMeasurer;
  TFormatCache FFormats;
  TTextLayout FLayout;
};

class TRowHeightCalc : public TCellMeasure {
 public:
  using TCellMeasure::TCellMeasure;

  double RowHeight(int row) {
    const int rowXF = FWorkbook.GetRowFormat(row);
    // The row's own format sets the least height, and cells can only raise it.
    double height = LineHeight(rowXF == kNoXF ? kDefaultXF : rowXF);
    for (int index = FWorkbook.GetColIndexCount(row); index > 0; --index) {
      height = std::max(height, CellHeight(row, FWorkbook.GetColByIndex(row, index)));
    }
    return height;
  }

 private:
  double LineHeight(int xf) {
    if (xf < 0 || xf >= FWorkbook.GetFormatCount()) return kHeightWithoutFormat;
    const auto [entry, isNew] = FHeightPerXF.try_emplace(xf);
    if (isNew) {
      TTextFont font = MeasuringFont(FFormats.Get(xf).Font);
      // Cleared so that fonts which differ only in these give the same height.
      font.bold = font.italic = false;
      entry->second = std::ceil(FMeasurer.LineHeight(font) * kHeightUnitsPerPixel);
    }
    return entry->second;
  }

  double CellHeight(int row, int col) {
    const int xf = FWorkbook.GetCellFormat(row, col);
    const TCellFormat& format = FFormats.Get(xf);
    const int angle = AngleOf(format);
    // Level text that is not wrapped counts as one line, so its value need not be fetched or
    // rendered.
    if (!format.WrapText && format.Rotation != kStacked && angle == 0) return LineHeight(xf);
    const TRichString text = TextOf(FWorkbook.GetCellValueRich(row, col));
    const TXlsCellRange bounds = FWorkbook.GetCellMergedBounds(row, col);
    // A cell merged over several rows asks for no more than one line of this row, whatever its
    // text needs.
    if (text.Value.empty() || bounds.Bottom > bounds.Top) return LineHeight(xf);
    // Level text wraps at the width of its cell or merged range; stacked text ignores this extent,
    // and turned text has no limit.
    const TTextBlock block = LayOut(text, format, angle == 0 ? InnerWidth(bounds) : kUnlimited);
    const double padding = angle == kRightAngle ? kUprightPadding : 0;
    return std::ceil((Turned(block.Height(), block.width, angle) + padding) * kHeightUnitsPerPixel);
  }

  double InnerWidth(const TXlsCellRange& bounds) const {
    double width = 0;
    for (int col = bounds.Left; col <= bounds.Right; ++col) width += FWorkbook.GetColumnWidthVisible(col);
    // 2560 units are 70 pixels, which leaves 68.56 for the text.
    return width / kWidthUnitsPerPixel - kMargins;
  }

  std::unordered_map<int, double> FHeightPerXF;
};

class TColWidthCalc : public TCellMeasure {
 public:
  using TCellMeasure::TCellMeasure;

  double ColumnWidth(int col, bool ignoreStrings) {
    double widest = 0;
    for (int row = FWorkbook.GetMaxRow(); row > 0; --row) {
      const TRichCellValue cell = FWorkbook.GetCellValueRich(row, col);
      // Formulas that yield text are still measured.
      if (ignoreStrings && cell.Value.Value.IsText() && !cell.Value.IsFormula) continue;
      const double width = CellWidth(row, col, cell);
      // Finding a cell among the merged ranges takes long, so only a cell that would count is looked for.
      if (width > widest && !SpansColumns(row, col)) widest = width;
    }
    return widest;
  }

 private:
  double CellWidth(int row, int col, const TRichCellValue& cell) {
    const TRichString text = TextOf(cell);
    if (text.Value.empty()) return 0;
    const TCellFormat& format = FFormats.Get(cell.Value.XF);
    const int angle = AngleOf(format);
    // Only upright text has a limit here, the present height of its rows. Other text gets none,
    // since the width is what is sought, so WrapText plays no part.
    const TTextBlock block = LayOut(text, format, angle == kRightAngle ? InnerHeight(row, col) : kUnlimited);
    // A level block 50 pixels wide gives 51.44 * 256 / 7 = 1881.2, hence 1882.
    return std::ceil((Turned(block.width, block.Height(), angle) + kMargins) * kWidthUnitsPerPixel);
  }

  bool SpansColumns(int row, int col) const {
    const TXlsCellRange bounds = FWorkbook.GetCellMergedBounds(row, col);
    return bounds.Right > bounds.Left;
  }

  double InnerHeight(int row, int col) const {
    const TXlsCellRange bounds = FWorkbook.GetCellMergedBounds(row, col);
    double height = 0;
    for (int each = bounds.Top; each <= bounds.Bottom; ++each) height += FWorkbook.GetRowHeight(each);
    return height / kHeightUnitsPerPixel - kMargins;
  }
};

}  // namespace

std::vector<TFittedSize> AutofitRowHeights(const TExcelFile& workbook, const ITextMeasurer& measurer,
                                           const TAutofitRange& rows, bool autofitNotAutofittingRows) {
  TRowHeightCalc calc(workbook, measurer);
  std::vector<TFittedSize> heights;
  for (int row = std::max(rows.first, 1), last = std::min(rows.last, workbook.GetMaxRow()); row <= last;
       ++row) {
    // GetRowOptions decides for a row unless the caller asks for all; empty rows are never
    // reported.
    if (workbook.IsEmptyRow(row) || !(autofitNotAutofittingRows || workbook.GetRowOptions(row))) continue;
    heights.push_back({row, Adjusted(calc.RowHeight(row), rows.adjustment)});
  }
  return heights;
}

std::vector<TFittedSize> AutofitColumnWidths(const TExcelFile& workbook, const ITextMeasurer& measurer,
                                             const TAutofitRange& cols, bool ignoreStrings) {
  TColWidthCalc calc(workbook, measurer);
  std::vector<TFittedSize> widths;
  for (int col = std::max(cols.first, 1); col <= std::min(cols.last, kSheetCols); ++col) {
    const double needed = calc.ColumnWidth(col, ignoreStrings);
    // 0 stands for a column with nothing to measure; it is left out, as is one that the adjustment
    // brings to 0.
    const int width = needed > 0 ? Adjusted(needed, cols.adjustment) : 0;
    if (width > 0) widths.push_back({col, width});
  }
  return widths;
}

}  // namespace vantrel
