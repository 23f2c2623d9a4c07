// The order and the filter of a dataset's rows.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <vector>

#include "platform/data/rows/result_set.h"

namespace vantrel {

/// Which records of a result set show, and in what order: the sort, the filter and the filter's indexes.
class TRowOrder {
 public:
  struct TKey {
    int column = 0;
    bool descending = false;
  };
  struct TFilter {
    int column = 0;
    TVariant value;
  };

  explicit TRowOrder(const TResultSet& result) : FResult(result) {}

  /// The record of each row.
  std::span<const int> Records() const { return FVisible; }
  const std::optional<TFilter>& Filter() const { return FFilter; }

  /// Applies the sort and the filter to the records that the result set now has.
  void Rebuild();
  void Sort(std::vector<TKey> keys);
  void SetFilter(std::optional<TFilter> filter);

 private:
  void SortBy(TKey key, std::vector<int>& records) const;
  std::span<const int> Matching(const TFilter& filter);

  const TResultSet& FResult;
  std::vector<TKey> FKeys;
  std::optional<TFilter> FFilter;
  std::vector<int> FSorted;
  std::map<int, std::vector<int>> FIndexes;  // by column: FSorted, sorted again by that column
  std::span<const int> FVisible;
};

}  // namespace vantrel
