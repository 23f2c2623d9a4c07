#include "app/export/export_sizes.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "workbook/text_routines.h"

namespace vantrel {
namespace {

constexpr double kUnitsPerDigit = 256;
constexpr double kTwipsPerPoint = 20;
constexpr int kMaxWidthUnits = 255 * 256;
// What a reader leaves around a number before it shows "###" instead: the cell's margins and its border.
constexpr double kNumberMargins = 8;

TTextFont TextFontOf(const TCellFont& font) {
  return {.name = font.Name,
          .points = static_cast<int>(std::lrint(font.Size20 / kTwipsPerPoint)),
          .bold = (font.Style & kFontBold) != 0,
          .italic = (font.Style & kFontItalic) != 0};
}

/// As many characters as a number takes with 15 significant digits; one date format makes texts of one length.
size_t LengthOf(const TExportCell& cell) {
  if (cell.kind != TCellKind::Number) return 0;
  return fmt::formatted_size("{:.15g}", cell.value.AsFloat());
}

}  // namespace

TExportSizes::TExportSizes(const ITextMeasurer& measurer, std::vector<int> gridWidths, const TCellFont& normalFont)
    : FMeasurer(measurer),
      FGridWidths(std::move(gridWidths)),
      FDigitWidth(std::max(1.0, measurer.TextWidth(TextFontOf(normalFont), u"0"))),
      FWidest(FGridWidths.size()) {}

void TExportSizes::Offer(size_t col, const TExportCell& cell, int xf) {
  if (cell.kind != TCellKind::Number && cell.kind != TCellKind::Date && cell.kind != TCellKind::DateTime) return;
  const size_t length = LengthOf(cell);
  std::vector<TWidest>& widest = FWidest[col];
  const auto same = std::ranges::find(widest, xf, &TWidest::xf);
  if (same == widest.end())
    widest.push_back({xf, cell.value.AsFloat(), length});
  else if (length > same->length)
    *same = {xf, cell.value.AsFloat(), length};
}

double TExportSizes::NeededPixels(const TExcelFile& file, size_t col) const {
  double needed = 0;
  for (const TWidest& widest : FWidest[col]) {
    const TCellFormat format = file.GetFormat(widest.xf);
    const TRenderedText text = RenderNumberFormat(widest.value, format.Format, file.GetOptions1904Dates());
    needed = std::max(needed, FMeasurer.TextWidth(TextFontOf(format.Font), text.text) + kNumberMargins);
  }
  return needed;
}

void TExportSizes::Apply(TExcelFile& file, int titleRow, int footerRow) const {
  for (size_t col = 0; col < FGridWidths.size(); ++col) {
    const double pixels = std::max<double>(FGridWidths[col], NeededPixels(file, col));
    file.SetColumnWidth(static_cast<int>(col) + 1, WidthUnits(pixels));
  }
  const auto fit = [&](int row) { file.AutofitRows(row, row, true, false, 1); };
  fit(titleRow);
  if (footerRow > 0) fit(footerRow);
}

int TExportSizes::WidthUnits(double pixels) const {
  return std::min(kMaxWidthUnits, static_cast<int>(std::ceil(pixels * kUnitsPerDigit / FDigitWidth)));
}

}  // namespace vantrel
