#include "app/export/export_sizes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "platform/core/text.h"
#include "workbook/text_routines.h"

namespace vantrel {
namespace {

constexpr double kUnitsPerDigit = 256;
constexpr int kMaxWidthUnits = 255 * 256;
// What a reader leaves around a number before it shows "###" instead: the cell's margins and its border.
constexpr double kNumberMargins = 8;
constexpr double kPixelsPerPoint = 96.0 / 72;
constexpr double kTextMargins = 4;
// How much of a line a wrapped text fills, breaking anywhere and between words.
constexpr double kCharBreakSlack = 0.95;
constexpr double kWordBreakSlack = 0.8;
constexpr double kMaxRowHeight = 8190;  // 409.5 points
constexpr double kHeightUnitsPerPixel = 15;

/// About as many characters as a number shows; all dates of one format show as many.
size_t LengthOf(const TExportCell& cell) {
  if (cell.kind != TCellKind::Number) return 0;
  std::array<char, 32> digits{};
  return static_cast<size_t>(std::to_chars(digits.begin(), digits.end(), cell.value.AsFloat()).ptr -
                             digits.data());
}

}  // namespace

TExportSizes::TExportSizes(const ITextMeasurer& measurer, std::vector<int> gridWidths,
                           const TCellFont& normalFont)
    : FMeasurer(measurer),
      FGridWidths(std::move(gridWidths)),
      FNormalFont(MeasuringFont(normalFont)),
      FDigitWidth(std::max(1.0, measurer.TextWidth(FNormalFont, u"0"))),
      FWidest(FGridWidths.size()) {}

void TExportSizes::Offer(int row, size_t col, const TExportCell& cell, int xf) {
  FLastRow = row;
  if (const auto* text = cell.value.If<std::u16string>()) {
    const int lines = LinesOf(*text, FGridWidths[col] - kTextMargins);
    if (lines > 1 && (FTallRows.empty() || FTallRows.back().row != row)) FTallRows.push_back({row, lines});
    if (lines > 1) FTallRows.back().lines = std::max(FTallRows.back().lines, lines);
  }
  OfferWidth(col, cell, xf);
}

// No character is wider than the font's size, so a short text is taken as one line without measuring it.
// A longer one is measured, and given room for the breaks between its words.
int TExportSizes::LinesOf(std::u16string_view text, double width) const {
  const double em = FNormalFont.points * kPixelsPerPoint;
  if (static_cast<double>(text.size()) * em <= width && text.find(u'\n') == text.npos) return 1;
  int lines = 0;
  for (const std::u16string_view paragraph : Split(text, u"\n")) {
    const double slack = paragraph.find(u' ') == paragraph.npos ? kCharBreakSlack : kWordBreakSlack;
    const double needed = FMeasurer.TextWidth(FNormalFont, paragraph) / std::max(em, width * slack);
    lines += std::max(1, static_cast<int>(std::ceil(needed)));
  }
  return lines;
}

void TExportSizes::OfferWidth(size_t col, const TExportCell& cell, int xf) {
  if (cell.kind != TCellKind::Number && cell.kind != TCellKind::Date && cell.kind != TCellKind::DateTime)
    return;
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
    needed = std::max(needed, FMeasurer.TextWidth(MeasuringFont(format.Font), text.text) + kNumberMargins);
  }
  return needed;
}

void TExportSizes::Apply(TExcelFile& file, const TSheetRows& rows) const {
  for (size_t col = 0; col < FGridWidths.size(); ++col) {
    const double pixels = std::max<double>(FGridWidths[col], NeededPixels(file, col));
    file.SetColumnWidth(static_cast<int>(col) + 1, WidthUnits(pixels));
  }
  FitRows(file, rows);
}

// The engine's autofit would lay out every cell, which takes longer than the rest of the export.
void TExportSizes::FitRows(TExcelFile& file, const TSheetRows& rows) const {
  const auto fit = [&](int row) { file.AutofitRows(row, row, true, false, 1); };
  fit(rows.title);
  if (rows.footer > 0) fit(rows.footer);
  const double line = std::ceil(FMeasurer.LineHeight(FNormalFont) * kHeightUnitsPerPixel);
  auto tall = FTallRows.begin();
  for (int row = rows.firstData; row <= FLastRow; ++row) {
    const int lines = tall != FTallRows.end() && tall->row == row ? (tall++)->lines : 1;
    const int height = static_cast<int>(std::min(kMaxRowHeight, lines * line));
    if (height > file.GetDefaultRowHeight()) file.SetRowHeight(row, height);
  }
}

int TExportSizes::WidthUnits(double pixels) const {
  // Clamped before it becomes an int: a configured width may be as large as an int itself.
  return static_cast<int>(
      std::clamp(std::ceil(pixels * kUnitsPerDigit / FDigitWidth), 0.0, double{kMaxWidthUnits}));
}

}  // namespace vantrel
