// A worksheet's rows and columns: their sizes, formats and outline levels.
#include <utility>

#include "platform/core/overloaded.h"
#include "workbook/sheets/worksheet.h"

namespace vantrel {
namespace {

/// What `read` gives for the ROW record or the column information of a line, if it has any.
template <class Value, class Read>
Value OfLine(const TCells& cells, TAxis axis, int line, Value otherwise, Read read) {
  // A generic lambda, because the two lookups give pointers to different types. `read` must accept
  // both, and a null pointer yields `otherwise`.
  const auto of = [&](const auto* info) { return info ? read(*info) : otherwise; };
  return axis == TAxis::Rows ? of(cells.FindRow(line)) : of(cells.ColInfos().Find(line));
}

}  // namespace

int TWorkSheet::Size(TAxis axis, int line) const {
  return OfLine(Cells, axis, line, DefaultSize(axis),
                Overloaded{[](const TRowRecord& row) { return row.Height(); },
                           [](const TColInfo& column) { return int{column.Width}; }});
}

bool TWorkSheet::Hidden(TAxis axis, int line) const {
  return OfLine(Cells, axis, line, false, [](const auto& info) { return info.Hidden(); });
}

void TWorkSheet::SetRowHeight(int row, int height) {
  TRowRecord& record = Cells.EnsureRow(row);
  record.SetHeight(height);
  record.SetCustomHeight();
  // The drawing asks this sheet for its sizes, so the anchors are recomputed after the record has
  // changed. The other size setters keep the same order.
  Drawing.RecomputeAnchors(TAxis::Rows, row);
}

void TWorkSheet::SetColumnWidth(int col, int width) {
  // The width is stored in 16 bits, so callers must pass 0 to 65535; 65536 would become 0.
  EnsureColumn(col).Width = static_cast<uint16_t>(width);
  Drawing.RecomputeAnchors(TAxis::Cols, col);
}

void TWorkSheet::SetRowHidden(int row, bool hidden) {
  Cells.EnsureRow(row).SetHidden(hidden);
  Drawing.RecomputeAnchors(TAxis::Rows, row);
}

void TWorkSheet::SetColumnHidden(int col, bool hidden) {
  // A column without information already counts as visible, so showing it need not create an
  // entry.
  if (!hidden && !Cells.ColInfos().Find(col)) return;
  TColInfo& column = EnsureColumn(col);
  column.SetHidden(hidden);
  // A width of 0 would keep the column invisible even with the hidden flag off, so it gets the
  // default width.
  if (!hidden && column.Width == 0) column.Width = static_cast<uint16_t>(FDefaultColWidth);
  Drawing.RecomputeAnchors(TAxis::Cols, col);
}

bool TWorkSheet::IsAutoRowHeight(int row) const {
  const TRowRecord* record = Cells.FindRow(row);
  // A row without a record has no height set by hand and so counts as automatic.
  return !record || record->IsAutoHeight();
}

void TWorkSheet::SetAutoRowHeight(int row, bool automatic) {
  // EnsureRow would create a missing record, so the lookup has to come first.
  if (!Cells.FindRow(row)) return;
  TRowRecord& record = Cells.EnsureRow(row);
  if (automatic) {
    record.ClearCustomHeight();
  } else {
    record.SetCustomHeight();
  }
}

int TWorkSheet::RowFormat(int row) const {
  const TRowRecord* record = Cells.FindRow(row);
  // A row record can exist just for its height or outline level, so its XF counts only when
  // HasFormat says so.
  return record && record->HasFormat() ? record->XF() : kNoXF;
}

int TWorkSheet::ColumnFormat(int col) const {
  const TColInfo* column = Cells.ColInfos().Find(col);
  return column ? column->XF : kNoXF;
}

int TWorkSheet::OutlineLevel(TAxis axis, int line) const {
  return OfLine(Cells, axis, line, 0, [](const auto& info) { return info.OutlineLevel(); });
}

void TWorkSheet::SetOutlineLevel(TAxis axis, TSpan lines, int level) {
  // The span is inclusive. An empty one, such as 3 to 2, changes nothing and leaves the flag
  // unset.
  for (int line = lines.first; line <= lines.last; ++line) {
    if (axis == TAxis::Rows) {
      Cells.EnsureRow(line).SetOutlineLevel(level);
    } else {
      EnsureColumn(line).SetOutlineLevel(level);
    }
    FOutlineLevelsChanged = true;
  }
}

void TWorkSheet::UpdateOutlineGutters() {
  // Reads and clears the flag in one step. Without a level set since the last call, the gutters
  // stay as they were loaded.
  if (!std::exchange(FOutlineLevelsChanged, false)) return;
  Settings.SetOutlineGutter(TAxis::Rows, Cells.MaxRowOutlineLevel());
  Settings.SetOutlineGutter(TAxis::Cols, Cells.ColInfos().MaxOutlineLevel());
}

}  // namespace vantrel
