#include "templates/bands.h"

#include <algorithm>
#include <span>
#include <tuple>

#include "templates/marks.h"
#include "templates/messages.h"

namespace vantrel {
namespace {

// Far more than any report needs; it keeps a hostile template from exhausting the stack.
constexpr int kMaxNesting = 64;

// The best candidate first: the topmost, then the tallest, then the later name.
std::vector<TExcelBand> BandsOfActiveSheet(const TExcelFile& file) {
  std::vector<TExcelBand> bands;
  for (int index = 1; index <= file.GetRangeCount(); ++index) {
    std::string name = ToUtf8(file.GetRangeName(index));
    if (!BandDataSetNames(name) || file.GetRangeSheet(index) != file.GetActiveSheet()) continue;
    TExcelBand band{std::move(name), index, file.GetRangeR1(index), file.GetRangeR2(index)};
    if (band.RowCount() > 0) bands.push_back(std::move(band));
  }
  std::ranges::sort(bands, {},
                    [](const auto& band) { return std::tuple(band.Top, -band.Bottom, -band.RangeIndex); });
  return bands;
}

// A band over the very rows of `outer` is not inside it, or every band would be its own child.
bool IsInside(const TExcelBand& band, const TExcelBand& outer) {
  return outer.Top <= band.Top && band.Bottom <= outer.Bottom && band.RowCount() < outer.RowCount();
}

// `later` are the bands that sort after `parent`.
void FindChildBands(TExcelBand& parent, std::span<const TExcelBand> later, int depth) {
  if (depth > kMaxNesting) Fail(msg::kInvalidNamedRange, parent.Name);
  int firstFreeRow = parent.Top;
  for (size_t index = 0; index < later.size() && later[index].Top <= parent.Bottom; ++index) {
    if (later[index].Top < firstFreeRow || !IsInside(later[index], parent)) continue;
    TExcelBand& child = parent.ChildBands.emplace_back(later[index]);
    FindChildBands(child, later.subspan(index + 1), depth + 1);
    firstFreeRow = child.Bottom + 1;
  }
}

}  // namespace

const TExcelBand* TExcelBand::ChildAt(int row) const {
  const auto child = std::ranges::lower_bound(ChildBands, row, {}, &TExcelBand::Bottom);
  return child != ChildBands.end() && child->HoldsRow(row) ? &*child : nullptr;
}

std::optional<std::vector<std::string>> BandDataSetNames(std::string_view name) {
  if (const size_t sheetEnd = name.find('!'); sheetEnd != name.npos) name.remove_prefix(sheetEnd + 1);
  if (!name.starts_with(mark::kBand)) return std::nullopt;
  const std::vector<std::string_view> pieces = Split(name.substr(mark::kBand.size()), mark::kBand);
  return std::vector<std::string>(pieces.begin(), pieces.end() - 1);  // the last has no closing mark
}

std::optional<TExcelBand> FindMainBand(const TExcelFile& file) {
  const std::vector<TExcelBand> bands = BandsOfActiveSheet(file);
  const TExcelBand sheet{.Top = 1, .Bottom = kSheetRows - 1};
  const auto first =
      std::ranges::find_if(bands, [&](const TExcelBand& band) { return IsInside(band, sheet); });
  if (first == bands.end()) return std::nullopt;
  TExcelBand main = *first;
  FindChildBands(main, {first + 1, bands.end()}, 1);
  return main;
}

}  // namespace vantrel
