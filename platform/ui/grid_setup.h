// What a data grid shows and how, as a plain value: layouts, conditions and exports work on it without a
// window.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

enum class TFooterKind { None, Count, Sum, Average };
enum class TSortMarker { None, Up, Down };

struct TGridColumn {
  static constexpr int kDefaultWidth = 64;

  std::string fieldName;
  std::string caption;
  int width = kDefaultWidth;  ///< In pixels, before the screen's scaling.
  bool visible = true;
  int tag = 0;  ///< Free for the grid's owner.
  TFooterKind footer = TFooterKind::None;
  TSortMarker sortMarker = TSortMarker::None;

  bool operator==(const TGridColumn&) const = default;
};

struct TGridSetup {
  std::vector<TGridColumn> columns;  ///< From left to right, hidden ones included.
  int frozenCount = 0;               ///< This many visible columns stay in place while the others scroll.
  int footerRowCount = 0;            ///< 0 or 1.
  bool rowSelect = false;            ///< Whole rows are selected, not cells.

  /// The position of the first column of that field, letter case aside.
  std::optional<size_t> FindColumn(std::string_view fieldName) const;
  /// The positions of the visible columns.
  std::vector<size_t> VisibleColumns() const;
  /// The position that follows the last frozen column.
  size_t FrozenEnd() const;

  /// The column ends up at position `to`, or last when there is no such position.
  void MoveColumn(size_t from, size_t to);
  void ClearSortMarkers();

  bool operator==(const TGridSetup&) const = default;
};

}  // namespace vantrel
