// The rows that a statement returned, as the driver hands them over.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/rows/arena.h"
#include "platform/data/rows/cell.h"

namespace vantrel {

/// What a statement returned: the cells column by column, in one arena with their texts.
/// A record is a row's number in the database's order.
class TResultSet {
 public:
  struct TColumn {
    std::string name;
    TFieldType type = TFieldType::Text;
    std::pmr::deque<TCell> cells;  // grows without copying or room to spare
  };

  int ColumnCount() const { return static_cast<int>(FColumns.size()); }
  int RecordCount() const { return FColumns.empty() ? 0 : static_cast<int>(FColumns[0]->cells.size()); }
  const TColumn& Column(int index) const { return *FColumns[index]; }

  /// Drops the columns and the records.
  void Clear();
  void AddColumn(std::string name, TFieldType type);
  /// Converts the cell to the column's type and copies its bytes. Every column must get the same number.
  void Append(int column, const TCell& cell);
  /// For a type that only the values tell: replaces each cell by `convert` of it.
  void Retype(int column, TFieldType type, TCell (*convert)(const TCell&));

 private:
  TArena FArena;
  std::vector<std::unique_ptr<TColumn>> FColumns;
};

}  // namespace vantrel
