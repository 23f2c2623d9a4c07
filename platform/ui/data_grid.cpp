/*
 * Draws a dataset through a setup of columns and keeps the scroll bars, the current cell and the
 * footer values in step with it. Dataset events arrive in DataChanged, which takes over the row
 * and has LayoutChanged set the scroll ranges before ShowCurrentRow scrolls within them. Positions
 * come from a TGridGeometry that Geometry() builds anew from the setup, the font and the scroll
 * bars, so one fetched before a scroll or a change of width still describes the old layout.
 */
#include "platform/ui/data_grid.h"

#include <algorithm>

#include <QEvent>
#include <QScrollBar>

#include "platform/ui/grid_footer.h"
#include "platform/ui/grid_painter.h"

namespace vantrel {
namespace {

constexpr int kRowPadding = 5;
constexpr int kScrollStep = 24;

// Equal only when the same fields stand in the same order; widths, captions and visibility do not
// count.
bool SameFields(const TGridSetup& a, const TGridSetup& b) {
  return std::ranges::equal(a.columns, b.columns, {}, &TGridColumn::fieldName, &TGridColumn::fieldName);
}

}  // namespace

TDataGrid::TDataGrid(QWidget* parent)
    : QAbstractScrollArea(parent), FAlternateRowColor(palette().alternateBase().color()) {
  viewport()->setMouseTracking(true);
  horizontalScrollBar()->setSingleStep(kScrollStep);
}

void TDataGrid::SetDataSet(TDataSet* dataSet) {
  FDataSet = dataSet;
  FSubscription = dataSet ? dataSet->Subscribe([this](TDataEvent event) { DataChanged(event); }) : nullptr;
  // Opened is passed for a null dataset too, since any event but Scrolled empties the footer
  // values of the dataset before.
  DataChanged(TDataEvent::Opened);
}

void TDataGrid::SetSetup(TGridSetup setup) {
  // Must run before FSetup is replaced. With the same fields the current column and the scroll
  // position survive, so new widths do not throw the user back to the left.
  if (!SameFields(setup, FSetup)) {
    FCurrentColumn = 0;
    horizontalScrollBar()->setValue(0);
  }
  FSetup = std::move(setup);
  // A drag holds positions in the old setup, which may name other columns in the new one.
  FDrag.reset();
  const std::vector<size_t> visible = FSetup.VisibleColumns();
  if (!visible.empty() && !FSetup.columns[FCurrentColumn].visible) FCurrentColumn = visible.front();
  LayoutChanged();
}

void TDataGrid::SetAlternateRowColor(QColor color) {
  FAlternateRowColor = color;
  viewport()->update();
}

std::string TDataGrid::CellText(int row, size_t column) const {
  const TField* field = FDataSet ? FDataSet->FindField(FSetup.columns.at(column).fieldName) : nullptr;
  return field ? field->DisplayText(row) : std::string();
}

std::string TDataGrid::FooterText(size_t column) const { return FooterParams(column).text; }

QRect TDataGrid::TitleRect(size_t column) const { return RectInSight(column, Geometry().TitleBand()); }

QRect TDataGrid::CellRect(int row, size_t column) const {
  const TGridGeometry geometry = Geometry();
  // The intersection cuts off what lies behind the titles or the footer, and leaves an empty
  // rectangle for a row scrolled out of sight.
  return RectInSight(column, geometry.RowBand(row)) & geometry.RowsBand();
}

void TDataGrid::paintEvent(QPaintEvent*) {
  const TGridGeometry geometry = Geometry();
  TGridPainter painter(*this, geometry);
  painter.PaintRows({.count = RowCount(),
                     .current = FCurrentRow,
                     .currentColumn = FSetup.rowSelect ? std::nullopt : std::optional(FCurrentColumn),
                     .alternateColor = FAlternateRowColor});
  const bool held = FDrag && FDrag->kind != TTitleDrag::TKind::Resize;
  painter.PaintTitles(held ? std::optional(TGridPainter::THeldTitle{FDrag->column, DropX(geometry)})
                           : std::nullopt);
  if (FSetup.footerRowCount > 0) {
    std::vector<TFooterParams> cells;
    for (const auto& span : geometry.Spans()) cells.push_back(FooterParams(span.column));
    painter.PaintFooter(cells);
  }
  painter.PaintFrozenEdge();
}

void TDataGrid::resizeEvent(QResizeEvent*) { LayoutChanged(); }

void TDataGrid::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) LayoutChanged();
}

void TDataGrid::focusInEvent(QFocusEvent*) { viewport()->update(); }
void TDataGrid::focusOutEvent(QFocusEvent*) { viewport()->update(); }

TGridGeometry TDataGrid::Geometry() const {
  return {FSetup,
          {.size = viewport()->size(),
           .rowHeight = fontMetrics().height() + kRowPadding,
           .scrollX = horizontalScrollBar()->value(),
           .topRow = verticalScrollBar()->value()}};
}

int TDataGrid::RowCount() const { return FDataSet ? FDataSet->RecordCount() : 0; }

QRect TDataGrid::RectInSight(size_t column, const QRect& band) const {
  const TGridGeometry geometry = Geometry();
  const auto* span = geometry.SpanOf(column);
  return span ? geometry.CellInSight(*span, band) : QRect();
}

TFooterParams TDataGrid::FooterParams(size_t position) const {
  const TGridColumn& column = FSetup.columns.at(position);
  TFooterParams params{.background = palette().button().color()};
  if (FDataSet) {
    // Keyed by field and footer kind instead of position, so a value stays good when columns move
    // or a new setup arrives.
    const auto [value, isNew] = FFooterValues.try_emplace({column.fieldName, column.footer});
    if (isNew) value->second = FooterValueText(*FDataSet.Get(), column);
    params.text = value->second;
  }
  // The handler runs on every call and gets a copy of the stored text, so its changes never reach
  // FFooterValues.
  if (OnGetFooterParams) OnGetFooterParams(column, params);
  return params;
}

// Needs a drag in progress. The mark stands where the column would land: column 1 dragged to 3
// marks the right edge of 3, dragged to 0 the left edge of 0.
std::optional<int> TDataGrid::DropX(const TGridGeometry& geometry) const {
  if (FDrag->target == FDrag->column) return std::nullopt;
  const auto& span = *geometry.SpanOf(FDrag->target);
  const QRect target = geometry.CellInSight(span, geometry.TitleBand());
  return FDrag->target < FDrag->column ? target.left() : target.right();
}

void TDataGrid::DataChanged(TDataEvent event) {
  FCurrentRow = FDataSet ? FDataSet->Row() : 0;
  if (event != TDataEvent::Scrolled) FFooterValues.clear();
  LayoutChanged();
  ShowCurrentRow();
}

void TDataGrid::LayoutChanged() {
  const TGridGeometry geometry = Geometry();
  verticalScrollBar()->setPageStep(geometry.PageRows());
  // With 100 rows and 20 to a page the top row can be at most 80; with fewer rows than a page
  // nothing scrolls.
  verticalScrollBar()->setMaximum(std::max(RowCount() - geometry.PageRows(), 0));
  horizontalScrollBar()->setPageStep(viewport()->width() - geometry.FrozenWidth());
  horizontalScrollBar()->setMaximum(geometry.MostScrollX());
  viewport()->update();
}

void TDataGrid::ShowCurrentRow() {
  QScrollBar& bar = *verticalScrollBar();
  // Scrolls no further than needed. With 20 rows to a page and row 30 current, the top row must
  // lie in 11 to 30: a top row of 5 becomes 11, one of 40 becomes 30, and one of 15 stays.
  bar.setValue(std::clamp(bar.value(), FCurrentRow - bar.pageStep() + 1, FCurrentRow));
}

}  // namespace vantrel
