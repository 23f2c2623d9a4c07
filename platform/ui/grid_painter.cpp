/*
 * Draws a data grid's rows, titles, footer and frozen edge onto its viewport, in the places that a
 * TGridGeometry gives. Rows and titles go column by column: ClipTo limits the shared painter to
 * the part in sight, then the cells are drawn at full width and the clip cuts them. The clip
 * outlives each call, so whatever spans several columns switches it off first. The footer leaves
 * its own font in the painter, so rows and titles have to be painted before it; the frozen edge
 * crosses the bands and comes after them.
 */
#include "platform/ui/grid_painter.h"

#include <algorithm>
#include <array>

#include "platform/data/data_set.h"
#include "platform/ui/qt_text.h"

namespace vantrel {
namespace {

constexpr int kTextMargin = 5;
constexpr int kMarkerWidth = 12;
constexpr int kDropMarkWidth = 3;
constexpr size_t kMostTextBytes = 2000;  // more than any column can show
constexpr float kIdleSelectionTint = 0.3F;
constexpr float kCellLineTint = 0.12F;
constexpr float kBandLineTint = 0.25F;
constexpr float kFrozenEdgeTint = 0.5F;
constexpr float kPressedTint = 0.1F;

/// `color` laid thinly over whatever is beneath.
QColor Tint(QColor color, float strength) {
  color.setAlphaF(strength);
  return color;
}

}  // namespace

int CellWidthFor(const QFontMetrics& metrics, const QString& text) {
  // A text with an advance of 50 needs 61: PaintText takes both margins off again and has 51 left,
  // so it need not shorten the text.
  return metrics.horizontalAdvance(text) + 1 + 2 * kTextMargin;  // the advance is rounded
}

TGridPainter::TGridPainter(TDataGrid& grid, const TGridGeometry& geometry)
    : FGrid(grid), FGeometry(geometry), FPalette(grid.palette()), FPainter(grid.viewport()) {
  FPainter.setFont(grid.font());
}

void TGridPainter::PaintRows(const TRows& rows) {
  for (const TSpan& span : FGeometry.Spans())
    if (ClipTo(span, FGeometry.RowsBand())) PaintColumn(span, rows);
}

void TGridPainter::PaintColumn(const TSpan& span, const TRows& rows) {
  const TField* field = FieldOf(span);
  const QColor highlight = FPalette.highlight().color();
  // One row more than fit whole, for the one cut off at the bottom. With top row 10, 20 rows to a
  // page and a count of 25, the loop ends at 25, not 31.
  const int end = std::min(FGeometry.TopRow() + FGeometry.PageRows() + 1, rows.count);
  for (int row = FGeometry.TopRow(); row < end; ++row) {
    const QRect cell = TGridGeometry::Cell(span, FGeometry.RowBand(row));
    // Without a current column, value_or yields this span's own column, so the test holds in every
    // column and the whole row is selected.
    const bool selected = row == rows.current && rows.currentColumn.value_or(span.column) == span.column;
    const bool focused = selected && FGrid.hasFocus();
    if (selected)
      FPainter.fillRect(cell, focused ? highlight : Tint(highlight, kIdleSelectionTint));
    else if (row % 2 == 1)
      FPainter.fillRect(cell, rows.alternateColor);
    PaintLines(cell, Tint(FPalette.text().color(), kCellLineTint));
    if (field)
      PaintValue(cell, *field, row, FPalette.color(focused ? QPalette::HighlightedText : QPalette::Text));
  }
}

void TGridPainter::PaintValue(const QRect& cell, const TField& field, int row, QColor color) {
  const std::string text = field.DisplayText(row);
  // The caption of a numeric code is a text like any other.
  const bool isNumber = IsNumeric(field.DataType()) && (!field.OnGetText || text == field.AsString(row));
  PaintText(cell, text, isNumber ? Qt::AlignRight : Qt::AlignLeft, color);
}

void TGridPainter::PaintTitles(const std::optional<THeldTitle>& held) {
  const QRect band = FGeometry.TitleBand();
  QLinearGradient face(band.topLeft(), band.bottomLeft());
  face.setStops({{0, FPalette.base().color()}, {1, FPalette.button().color()}});
  FPainter.setClipping(false);
  FPainter.fillRect(band, face);
  FPainter.fillRect(band.left(), band.bottom(), band.width(), 1,
                    Tint(FPalette.text().color(), kBandLineTint));
  for (const TSpan& span : FGeometry.Spans())
    if (ClipTo(span, band)) PaintTitle(span, held && held->column == span.column);

  FPainter.setClipping(false);
  // The mark is centred on the edge, so a dropX of 100 fills 99 to 101. It runs down over the
  // rows, and rows painted later would draw over it.
  if (held && held->dropX)
    FPainter.fillRect(*held->dropX - kDropMarkWidth / 2, 0, kDropMarkWidth, FGeometry.FooterBand().top(),
                      FPalette.highlight());
}

void TGridPainter::PaintTitle(const TSpan& span, bool pressed) {
  const TGridColumn& column = FGrid.Setup().columns[span.column];
  const QColor ink = FPalette.buttonText().color();
  QRect cell = TGridGeometry::Cell(span, FGeometry.TitleBand());
  if (pressed) FPainter.fillRect(cell, Tint(ink, kPressedTint));
  FPainter.fillRect(cell.right(), cell.top(), 1, cell.height() - 1, Tint(ink, kBandLineTint));
  if (column.sortMarker != TSortMarker::None) {
    PaintSortMarker(cell.adjusted(cell.width() - kMarkerWidth - 1, 0, -2, 0), column.sortMarker);
    // PaintText takes its right margin off this width too. A cell 100 wide becomes 93, its text
    // ends at 88, and the triangle lies between 88.5 and 96.5.
    cell.setWidth(cell.width() - kMarkerWidth + kTextMargin);
  }
  PaintText(cell, column.caption, Qt::AlignHCenter, ink);
}

void TGridPainter::PaintSortMarker(const QRect& place, TSortMarker marker) {
  constexpr double kHalfWidth = 4;
  constexpr double kHalfHeight = 2.5;
  const QPointF middle = QRectF(place).center();
  const double tip = marker == TSortMarker::Up ? -kHalfHeight : kHalfHeight;
  const std::array corners = {middle + QPointF(0, tip), middle + QPointF(-kHalfWidth, -tip),
                              middle + QPointF(kHalfWidth, -tip)};
  FPainter.save();
  FPainter.setRenderHint(QPainter::Antialiasing);
  FPainter.setPen(Qt::NoPen);
  FPainter.setBrush(FPalette.highlight());
  FPainter.drawConvexPolygon(corners.data(), corners.size());
  FPainter.restore();
}

void TGridPainter::PaintFooter(std::span<const TFooterParams> cells) {
  const QRect band = FGeometry.FooterBand();
  FPainter.setClipping(false);
  FPainter.fillRect(band, cells.empty() ? FPalette.button() : cells.back().background);
  // Backgrounds come first, in a loop of their own: a total may run over its neighbours, whose
  // backgrounds would wipe it out.
  for (size_t index = 0; index < cells.size(); ++index)
    if (const TSpan& span = FGeometry.Spans()[index]; ClipTo(span, band))
      FPainter.fillRect(TGridGeometry::Cell(span, band), cells[index].background);
  // What lies to the right of the last text painted. Totals go from left to right and each moves
  // this edge: one that ends at pixel 89 leaves the next the room from 90 on.
  QRect unused = band;
  for (size_t index = 0; index < cells.size(); ++index)
    if (const TSpan& span = FGeometry.Spans()[index]; !cells[index].text.empty() && ClipTo(span, band))
      unused.setLeft(PaintFooterText(span, cells[index], FooterRoom(cells, index, unused)).right() + 1);

  FPainter.setClipping(false);
  FPainter.fillRect(band.left(), band.top(), band.width(), 1, Tint(FPalette.text().color(), kBandLineTint));
}

// A total is often wider than its column. As in a spreadsheet, it may run on over the empty cells beside it;
// but not over the previous total, nor out of sight, where it would lose digits unnoticed.
QRect TGridPainter::FooterRoom(std::span<const TFooterParams> cells, size_t index,
                               const QRect& unused) const {
  const std::vector<TSpan>& spans = FGeometry.Spans();
  const QRect band = FGeometry.FooterBand();
  const QRect own = TGridGeometry::Cell(spans[index], band);
  // Grows over the empty cells on both sides up to the next text: of five cells with texts in the
  // third and fifth, the third gets the first four. Stepping left from index 0 wraps to a huge
  // size_t, which fails the size test and ends the loop.
  QRect room = own;
  for (const int step : {-1, 1})
    for (size_t next = index + step; next < cells.size() && cells[next].text.empty(); next += step)
      room |= TGridGeometry::Cell(spans[next], band);
  // The cell itself is added again after the cuts, so the room is never narrower than its own
  // column.
  return own | (room & unused & FGeometry.Pane(spans[index]));
}

QRect TGridPainter::PaintFooterText(const TSpan& span, const TFooterParams& params, const QRect& room) {
  QFont font = FGrid.font();
  font.setBold(params.bold);
  FPainter.setFont(font);

  const Qt::Alignment alignment = AlignmentOf(span);
  const int width = std::min(CellWidthFor(FPainter.fontMetrics(), ToQString(params.text)), room.width());
  // A number keeps its right edge and overflows to the left, other text the reverse; clamp then
  // shifts it into the room. In a cell from 100 to 150, a number 80 wide wants to start at 70, but
  // in a room from 90 to 200 it starts at 90. The width is capped at the room's beforehand, or the
  // bounds of clamp would cross.
  const int wantedLeft = alignment == Qt::AlignRight ? span.End() - width : span.left;
  const QRect place(std::clamp(wantedLeft, room.left(), room.right() + 1 - width), room.top(), width,
                    room.height());
  FPainter.setClipRect(FGeometry.Pane(span));
  PaintText(place, params.text, alignment, FPalette.text().color());
  return place;
}

void TGridPainter::PaintFrozenEdge() {
  if (FGeometry.FrozenWidth() == 0) return;
  FPainter.setClipping(false);
  FPainter.fillRect(FGeometry.FrozenWidth() - 1, 0, 1, FGrid.viewport()->height(),
                    Tint(FPalette.text().color(), kFrozenEdgeTint));
}

const TField* TGridPainter::FieldOf(const TSpan& span) const {
  const TDataSet* dataSet = FGrid.DataSet();
  return dataSet ? dataSet->FindField(FGrid.Setup().columns[span.column].fieldName) : nullptr;
}

// Goes by the data type alone, unlike PaintValue: the footer of a numeric code stands right even
// where its captions stand left.
Qt::Alignment TGridPainter::AlignmentOf(const TSpan& span) const {
  const TField* field = FieldOf(span);
  return field && IsNumeric(field->DataType()) ? Qt::AlignRight : Qt::AlignLeft;
}

bool TGridPainter::ClipTo(const TSpan& span, const QRect& band) {
  const QRect inSight = FGeometry.CellInSight(span, band);
  // This replaces the previous column's clip instead of narrowing it, and turns clipping on again
  // after setClipping(false).
  FPainter.setClipRect(inSight);
  return !inSight.isEmpty();
}

void TGridPainter::PaintText(const QRect& cell, std::string_view text, Qt::Alignment alignment,
                             QColor color) {
  if (text.empty()) return;
  const QRect place = cell.adjusted(kTextMargin, 0, -kTextMargin, -1);
  QString line = ToQString(text.substr(0, kMostTextBytes));
  std::ranges::replace_if(
      line, [](QChar c) { return c < ' '; }, QChar(' '));
  FPainter.setPen(color);
  FPainter.drawText(place, alignment | Qt::AlignVCenter | Qt::TextDontClip,
                    FPainter.fontMetrics().elidedText(line, Qt::ElideRight, place.width()));
}

void TGridPainter::PaintLines(const QRect& cell, QColor color) {
  // One pixel short, so that the two translucent lines do not overlap in the corner.
  FPainter.fillRect(cell.left(), cell.bottom(), cell.width() - 1, 1, color);
  FPainter.fillRect(cell.right(), cell.top(), 1, cell.height(), color);
}

}  // namespace vantrel
