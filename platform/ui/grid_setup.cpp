/*
 * Finds, counts and moves the columns of a grid's setup, by positions that number the hidden
 * columns too.
 */
#include "platform/ui/grid_setup.h"

#include <algorithm>

#include "platform/core/text.h"

namespace vantrel {

std::optional<size_t> TGridSetup::FindColumn(std::string_view fieldName) const {
  for (size_t position = 0; position < columns.size(); ++position)
    if (SameText(columns[position].fieldName, fieldName)) return position;
  return std::nullopt;
}

std::vector<size_t> TGridSetup::VisibleColumns() const {
  std::vector<size_t> positions;
  for (size_t position = 0; position < columns.size(); ++position)
    if (columns[position].visible) positions.push_back(position);
  return positions;
}

size_t TGridSetup::FrozenEnd() const {
  size_t end = 0;
  // Hidden columns are passed without being counted: for visible, hidden, visible and a
  // frozenCount of 2, the end is 3.
  for (int frozen = 0; frozen < frozenCount && end < columns.size(); ++end) frozen += columns[end].visible;
  return end;
}

void TGridSetup::MoveColumn(size_t from, size_t to) {
  TGridColumn column = std::move(columns.at(from));
  columns.erase(columns.begin() + from);
  // `to` counts without the moved column: from 0 to 1 turns A, B, C into B, A, C.
  columns.insert(columns.begin() + std::min(to, columns.size()), std::move(column));
}

void TGridSetup::ClearSortMarkers() {
  for (TGridColumn& column : columns) column.sortMarker = TSortMarker::None;
}

}  // namespace vantrel
