#include "platform/data/rows/row_order.h"

#include <algorithm>
#include <numeric>
#include <ranges>

#include "platform/core/text.h"

namespace vantrel {
namespace {

// What a cell of that type holds when it has this value. `text` is the value's text, and outlives the cell.
TCell FilterKey(const TVariant& value, std::string_view text, TFieldType type) {
  const TCell asText(type == TFieldType::Blob ? TCell::TKind::Blob : TCell::TKind::Text, text);
  if (IsNumeric(type)) {
    if (const auto* number = value.If<double>()) return TCell(*number).As(type);
    return TCell::ParseNumber(Trim(text)).value_or(asText).As(type);
  }
  if (type == TFieldType::DateTime) {
    if (const auto* date = value.If<TDateTime>()) return TCell(*date);
    if (const auto date = TryStrToDateTime(text)) return TCell(*date);
  }
  return asText;
}

}  // namespace

void TRowOrder::Rebuild() {
  FIndexes.clear();
  FSorted.resize(FResult.RecordCount());
  std::iota(FSorted.begin(), FSorted.end(), 0);
  // The sort is stable, so the key that counts most comes last.
  for (const TKey key : std::views::reverse(FKeys)) SortBy(key, FSorted);
  FVisible = FFilter ? Matching(*FFilter) : FSorted;
}

void TRowOrder::Sort(std::vector<TKey> keys) {
  FKeys = std::move(keys);
  Rebuild();
}

void TRowOrder::SetFilter(std::optional<TFilter> filter) {
  FVisible = filter ? Matching(*filter) : FSorted;
  FFilter = std::move(filter);
}

void TRowOrder::SortBy(TKey key, std::vector<int>& records) const {
  // Sorting the cells beside their records spares every comparison a trip to the column.
  using TEntry = std::pair<TCell, int>;
  const auto& cells = FResult.Column(key.column).cells;
  std::vector<TEntry> entries;
  entries.reserve(records.size());
  for (const int record : records) entries.emplace_back(cells[record], record);
  std::ranges::stable_sort(entries, [&](const TEntry& a, const TEntry& b) {
    return key.descending ? b.first < a.first : a.first < b.first;
  });
  std::ranges::transform(entries, records.begin(), &TEntry::second);
}

std::span<const int> TRowOrder::Matching(const TFilter& filter) {
  const TResultSet::TColumn& column = FResult.Column(filter.column);
  const std::string text = filter.value.AsText();
  const TCell key = FilterKey(filter.value, text, column.type);
  if (key.IsNull()) return {};
  const auto [index, isNew] = FIndexes.try_emplace(filter.column, FSorted);
  if (isNew) SortBy({filter.column}, index->second);
  return std::ranges::equal_range(index->second, key, std::less(),
                                  [&](int record) -> const TCell& { return column.cells[record]; });
}

}  // namespace vantrel
