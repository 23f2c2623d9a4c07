// What the mouse and the keys do to a TDataGrid.

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolTip>

#include "platform/ui/data_grid.h"
#include "platform/ui/grid_painter.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/qt_text.h"

namespace vantrel {
namespace {

constexpr std::string_view kActionFailure = "操作出错！详细信息：";

}  // namespace

bool TDataGrid::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(event);
  const auto& help = static_cast<const QHelpEvent&>(*event);
  const QString text = HintAt(help.pos());
  // The conversion keeps a text with angle brackets from being read as markup. An empty text goes
  // unconverted, because the conversion would wrap it in tags, and only a truly empty one hides
  // the tip.
  QToolTip::showText(help.globalPos(), text.isEmpty() ? text : Qt::convertFromPlainText(text), viewport());
  return true;
}

void TDataGrid::keyPressEvent(QKeyEvent* event) {
  // Home and End go to the first and last row when whole rows are selected or Ctrl is held,
  // otherwise to the first and last visible column. For the latter, a step as long as all columns
  // is enough, since StepColumn clamps it.
  const bool homeIsARow = FSetup.rowSelect || event->modifiers().testFlag(Qt::ControlModifier);
  const int allColumns = static_cast<int>(FSetup.columns.size());
  switch (event->key()) {
    case Qt::Key_Up:
      return GoToRow(FCurrentRow - 1);
    case Qt::Key_Down:
      return GoToRow(FCurrentRow + 1);
    case Qt::Key_PageUp:
      return GoToRow(FCurrentRow - Geometry().PageRows());
    case Qt::Key_PageDown:
      return GoToRow(FCurrentRow + Geometry().PageRows());
    case Qt::Key_Home:
      return homeIsARow ? GoToRow(0) : StepColumn(-allColumns);
    case Qt::Key_End:
      return homeIsARow ? GoToRow(RowCount() - 1) : StepColumn(allColumns);
    case Qt::Key_Left:
    case Qt::Key_Right:
      if (!FSetup.rowSelect) return StepColumn(event->key() == Qt::Key_Left ? -1 : 1);
      [[fallthrough]];  // the scroll area scrolls
    default:
      return QAbstractScrollArea::keyPressEvent(event);
  }
}

void TDataGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (Geometry().TitleBand().contains(event->pos()))
    PressTitle(event->pos().x());
  else if (GoToCellAt(event->pos()) && OnCellClick)
    ShowingErrors(kActionFailure, [this] { OnCellClick(FCurrentColumn); });
}

void TDataGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The second press of a double click begins a title press like the first, so that its release
  // can count as a second click.
  if (Geometry().TitleBand().contains(event->pos()))
    PressTitle(event->pos().x());
  else if (GoToCellAt(event->pos()) && OnDblClick)
    ShowingErrors(kActionFailure, OnDblClick);
}

void TDataGrid::mouseMoveEvent(QMouseEvent* event) {
  // A drag goes on wherever the mouse is, even outside the title band, and keeps the cursor it
  // started with.
  if (FDrag) return DragTitle(event->pos().x());
  const TGridGeometry geometry = Geometry();
  if (geometry.TitleBand().contains(event->pos()) && geometry.BorderAt(event->pos().x()))
    viewport()->setCursor(Qt::SplitHCursor);
  else
    viewport()->unsetCursor();
}

void TDataGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !FDrag) return;
  // The drag is ended before anything else runs, so the repaint and the click handler find none in
  // progress. The copy stays valid even if the handler sets a new setup.
  const TTitleDrag drag = *std::exchange(FDrag, std::nullopt);
  if (drag.kind == TTitleDrag::TKind::Move) {
    FSetup.MoveColumn(drag.column, drag.target);
    FCurrentColumn = drag.target;
  }
  LayoutChanged();
  // A click needs the button released over the title it was pressed on, without a move in between.
  // A press on a border is a Resize from the start and never counts, even if the mouse stays
  // still.
  if (drag.kind == TTitleDrag::TKind::Press && TitleRect(drag.column).contains(event->pos()) &&
      OnTitleBtnClick)
    ShowingErrors("排序出错！详细信息：", [&] { OnTitleBtnClick(drag.column); });
}

// A move runs the dataset's details, which may fail.
void TDataGrid::GoToRow(int row) {
  // The row count is 0 without a dataset too, which guards the dereference. The row is passed on
  // as it is: Up on row 0 asks for -1.
  if (RowCount() > 0) ShowingErrors("读取记录出错！详细信息：", [&] { FDataSet->MoveTo(row); });
}

void TDataGrid::GoToColumn(size_t column) {
  FCurrentColumn = column;
  const TGridGeometry geometry = Geometry();
  // The column must be visible, as a hidden one has no span.
  horizontalScrollBar()->setValue(geometry.ScrollXToShow(*geometry.SpanOf(column)));
  viewport()->update();
}

void TDataGrid::StepColumn(int step) {
  const std::vector<size_t> visible = FSetup.VisibleColumns();
  if (visible.empty()) return;
  // Steps count visible columns only. With 0, 2 and 5 visible and 2 current, a step of 1 goes from
  // index 1 to 2, which is column 5; a further step stays there.
  const ptrdiff_t index = std::ranges::find(visible, FCurrentColumn) - visible.begin();
  GoToColumn(visible[std::clamp<ptrdiff_t>(index + step, 0, std::ssize(visible) - 1)]);
}

// Nothing scrolls, or the second half of a double click could land on another row than the first.
bool TDataGrid::GoToCellAt(QPoint point) {
  const TGridGeometry geometry = Geometry();
  const std::optional<int> row = geometry.RowAt(point.y());
  const auto* span = geometry.SpanAt(point.x());
  // RowAt knows no row count, so the empty space below the last row yields a number that must be
  // turned down here.
  if (!row || *row >= RowCount() || !span) return false;
  FCurrentColumn = span->column;
  GoToRow(*row);
  // Making the row current scrolls a partly visible bottom row fully into view. The geometry was
  // taken before the move and still holds the old top row, which is put back.
  verticalScrollBar()->setValue(geometry.TopRow());
  viewport()->update();
  return true;
}

void TDataGrid::PressTitle(int x) {
  const TGridGeometry geometry = Geometry();
  const auto* border = geometry.BorderAt(x);
  // A border wins over the title under it, so a press just right of a border resizes the column on
  // its left.
  const auto* span = border ? border : geometry.SpanAt(x);
  if (!span) return;
  FDrag = {.kind = border ? TTitleDrag::TKind::Resize : TTitleDrag::TKind::Press,
           .column = span->column,
           .startX = x,
           .startWidth = span->width,
           .target = span->column};
  viewport()->update();
}

void TDataGrid::DragTitle(int x) {
  TTitleDrag& drag = *FDrag;
  // Width is reckoned from where the drag began, not from the last mouse event: a column 80 wide,
  // grabbed at 200 and pulled to 230, becomes 110 within the limits, and returns to 80 when the
  // mouse does.
  if (drag.kind == TTitleDrag::TKind::Resize) {
    // The scroll range follows on release; shrinking it now would slide the edge from under the mouse.
    FSetup.columns[drag.column].width = std::clamp(
        drag.startWidth + x - drag.startX, TGridGeometry::kLeastColumnWidth, TGridGeometry::kMostColumnWidth);
  } else if (drag.kind == TTitleDrag::TKind::Move ||
             std::abs(x - drag.startX) >= QApplication::startDragDistance()) {
    // Once a move, the drag stays one even if the mouse comes back to its start, so its release is
    // no click.
    drag.kind = TTitleDrag::TKind::Move;
    if (x < 0) horizontalScrollBar()->triggerAction(QScrollBar::SliderSingleStepSub);
    if (x >= viewport()->width()) horizontalScrollBar()->triggerAction(QScrollBar::SliderSingleStepAdd);
    // Fetched after the scrolling above, or the target would be looked up where the columns stood
    // before. Beyond the last column's end, that column is the target.
    const TGridGeometry geometry = Geometry();
    const auto* target = geometry.SpanAt(std::clamp(x, 0, viewport()->width() - 1));
    drag.target = (target ? *target : geometry.Spans().back()).column;
  }
  viewport()->update();
}

// The footer's text, and that of a title or a cell whose column is too narrow for it.
QString TDataGrid::HintAt(QPoint point) const {
  const TGridGeometry geometry = Geometry();
  const auto* span = geometry.SpanAt(point.x());
  if (!span) return {};
  if (geometry.FooterBand().contains(point)) return ToQString(FooterText(span->column));
  const std::optional<int> row = geometry.RowAt(point.y());
  const QString text = ToQString(row ? CellText(*row, span->column) : FSetup.columns[span->column].caption);
  // A point that is in neither the footer nor a row is over the titles, hence the caption. An
  // empty result means that the text fits and no tip is needed.
  return CellWidthFor(fontMetrics(), text) <= span->width ? QString() : text;
}

}  // namespace vantrel
