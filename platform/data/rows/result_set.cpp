#include "platform/data/rows/result_set.h"

#include <cstring>

namespace vantrel {

void TResultSet::Reset(int columnCount) {
  FColumns.resize(columnCount);
  for (TColumn& column : FColumns) column.cells.clear();
  FArena.release();
}

void TResultSet::Describe(int column, std::string_view name, TFieldType type) {
  FColumns[column].name = name;
  FColumns[column].type = type;
}

void TResultSet::Append(int column, const TCell& cell) {
  TColumn& target = FColumns[column];
  const std::string_view bytes = cell.Bytes();
  if (bytes.empty()) {
    target.cells.push_back(cell.As(target.type));
    return;
  }
  auto* copy = static_cast<char*>(FArena.allocate(bytes.size(), 1));
  std::memcpy(copy, bytes.data(), bytes.size());
  target.cells.emplace_back(cell.Kind(), std::string_view(copy, bytes.size()));
}

void TResultSet::Retype(int column, TFieldType type, TCell (*convert)(const TCell&)) {
  FColumns[column].type = type;
  for (TCell& cell : FColumns[column].cells) cell = convert(cell).As(type);
}

}  // namespace vantrel
