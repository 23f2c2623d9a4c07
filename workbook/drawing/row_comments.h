// Finds a sheet's pictures by the row in which they start.
#pragma once

#include <span>
#include <unordered_map>
#include <vector>

namespace vantrel {

/// The indexes of a sheet's objects, by the row in which they start.
class TRowComments {
 public:
  void Add(int row, int index) { FRows[row].push_back(index); }

  /// In the order they were added; empty for a row without any.
  std::span<const int> Get(int row) const {
    const auto found = FRows.find(row);
    return found == FRows.end() ? std::span<const int>() : found->second;
  }

 private:
  std::unordered_map<int, std::vector<int>> FRows;
};

}  // namespace vantrel
