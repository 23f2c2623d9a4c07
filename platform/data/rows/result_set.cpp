/*
 * Stores cells by column, with the bytes they point to copied into the same arena as the cells.
 */
#include "platform/data/rows/result_set.h"

#include <cstring>

namespace vantrel {

void TResultSet::Clear() {
  // The columns must go first, because their deques live in the memory that the arena then frees.
  FColumns.clear();
  FArena.Release();
}

void TResultSet::AddColumn(std::string name, TFieldType type) {
  FColumns.push_back(
      std::make_unique<TColumn>(TColumn{std::move(name), type, std::pmr::deque<TCell>(&FArena)}));
}

void TResultSet::Append(int column, const TCell& cell) {
  TColumn& target = *FColumns[column];
  const std::string_view bytes = cell.Bytes();
  if (bytes.empty()) {
    target.cells.push_back(cell.As(target.type));
    return;
  }
  auto* copy = static_cast<char*>(FArena.allocate(bytes.size(), 1));
  std::memcpy(copy, bytes.data(), bytes.size());
  // No conversion is needed here, since As changes only integers, amounts and floats, which have
  // no bytes.
  target.cells.emplace_back(cell.Kind(), std::string_view(copy, bytes.size()));
}

void TResultSet::Retype(int column, TFieldType type, TCell (*convert)(const TCell&)) {
  FColumns[column]->type = type;
  // Unlike Append this copies no bytes, so any that `convert` returns must last as long as the
  // cell.
  for (TCell& cell : FColumns[column]->cells) cell = convert(cell).As(type);
}

}  // namespace vantrel
