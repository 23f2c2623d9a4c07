#include "platform/data/rows/row_order.h"

#include <algorithm>
#include <climits>
#include <cstdint>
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

/// What all the texts of the records begin with, or nothing when a cell is neither a text nor NULL.
std::optional<std::string_view> CommonStart(const std::pmr::deque<TCell>& cells,
                                            std::span<const int> records) {
  std::optional<std::string_view> start;
  for (const int record : records) {
    const TCell& cell = cells[record];
    if (cell.IsNull()) continue;
    if (cell.Kind() != TCell::TKind::Text) return std::nullopt;
    const std::string_view bytes = cell.Bytes();
    if (!start) start = bytes;
    start = start->substr(0, std::ranges::mismatch(*start, bytes).in1 - start->begin());
  }
  return start.value_or(std::string_view());
}

/// The eight bytes of a text after its first `skip`, as a number that orders as they do.
uint64_t TextKey(const TCell& cell, size_t skip) {
  const std::string_view bytes = cell.Bytes();
  uint64_t key = 0;
  for (size_t i = skip; i < skip + sizeof key; ++i)
    key = key << CHAR_BIT | (i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0);
  return key;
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
  // Sorting the cells beside their records spares every comparison a trip to the column. Texts also carry
  // the bytes that follow their common start, so that most comparisons never read the texts themselves.
  struct TEntry {
    uint64_t textKey;
    TCell cell;
    int record;
    bool operator<(const TEntry& other) const {
      return textKey != other.textKey ? textKey < other.textKey : cell < other.cell;
    }
  };
  const auto& cells = FResult.Column(key.column).cells;
  const std::optional<std::string_view> start = CommonStart(cells, records);
  std::vector<TEntry> entries;
  entries.reserve(records.size());
  for (const int record : records) {
    const TCell& cell = cells[record];
    entries.push_back({start && !cell.IsNull() ? TextKey(cell, start->size()) : 0, cell, record});
  }
  std::ranges::stable_sort(entries,
                           [&](const TEntry& a, const TEntry& b) { return key.descending ? b < a : a < b; });
  std::ranges::transform(entries, records.begin(), &TEntry::record);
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
