#pragma once

#include <deque>
#include <memory_resource>
#include <string>
#include <vector>

#include "platform/data/rows/cell.h"

namespace vantrel {

/// What a statement returned: the cells column by column, and their texts in one arena.
/// A record is a row's number in the database's order.
class TResultSet {
 public:
  struct TColumn {
    std::string name;
    TFieldType type = TFieldType::Text;
    std::deque<TCell> cells;  // grows without copying or room to spare
  };

  int ColumnCount() const { return static_cast<int>(FColumns.size()); }
  int RecordCount() const { return FColumns.empty() ? 0 : static_cast<int>(FColumns[0].cells.size()); }
  const TColumn& Column(int index) const { return FColumns[index]; }

  /// Drops the records, and makes room for this many columns, which Describe then names.
  void Reset(int columnCount);
  void Describe(int column, std::string_view name, TFieldType type);
  /// Converts the cell to the column's type and copies its bytes. Every column must get the same number.
  void Append(int column, const TCell& cell);
  /// For a type that only the values tell: replaces each cell by `convert` of it.
  void Retype(int column, TFieldType type, TCell (*convert)(const TCell&));

 private:
  std::vector<TColumn> FColumns;
  std::pmr::monotonic_buffer_resource FArena;
};

}  // namespace vantrel
