#include "workbook/ranges/range_list.h"

#include <algorithm>

#include "platform/core/overloaded.h"

namespace vantrel {
namespace {

bool IsOneCell(const TArea& area) { return area.rows.Size() == 1 && area.cols.Size() == 1; }

TArea Normalized(const TArea& area) {
  const auto ordered = [](TSpan span) { return span.Hull({span.last, span.first}); };
  return {ordered(area.rows), ordered(area.cols)};
}

template <class Entries, class Visit>
void ForEachMergedList(Entries& entries, Visit visit) {
  for (auto& entry : entries) {
    if (auto* merged = std::get_if<TMergedCells>(&entry)) visit(merged->RangeValues);
  }
}

}  // namespace

void TMergedCells::SaveRangeToStream(TRecordWriter& out, const TArea& range) const {
  SaveRanges(RangeValues, range, {}, [&](ByteView data) { out.Write(rec::kMergedCells, data); });
}

void TMergedCells::ApplyEdits(const TEditPlan& plan) {
  const TAxis axis = plan.Axis();
  ReplayAreas(plan, RangeValues, [&](TArea& area, const TEdit& edit, TRangeValuesList& copies) {
    const TArea before = area;
    if (!ShiftArea(area, axis, edit.shift) || (IsOneCell(area) && !IsOneCell(before))) return false;
    // The copies are listed from the one nearest the source on.
    for (int copy = 0; copy < edit.copies && edit.source.Contains(before.Along(axis)); ++copy) {
      const int place = edit.source.first < edit.shift.at ? copy : edit.copies - 1 - copy;
      TSpan& span = copies.emplace_back(before).Along(axis);
      span = edit.shift.Moved(span)->Moved(edit.CopyOffset(place));
    }
    return true;
  });
}

void TRangeList::LoadMergedCells(const TRecordView& record) {
  TRecordCursor data(record);
  FEntries.emplace_back(TMergedCells{LoadRanges(data)});
}

void TRangeList::LoadCondFmt(const TRecordView& record, TRecordReader& reader) {
  TCondFmt format = TCondFmt::LoadFromStream(record, reader);
  // A format whose every area was unsound applies nowhere.
  if (!format.RangeValues.empty()) FEntries.emplace_back(std::move(format));
}

void TRangeList::SaveRange(TRecordWriter& out, const TArea& range) const {
  for (const TRangeEntry& entry : FEntries) {
    std::visit([&](const auto& kind) { kind.SaveRangeToStream(out, range); }, entry);
  }
}

void TRangeList::ApplyEdits(const TEditPlan& plan, const TSheetChange& change) {
  for (TRangeEntry& entry : FEntries) {
    std::visit(Overloaded{[&](TMergedCells& merged) { merged.ApplyEdits(plan); },
                          [&](TCondFmt& format) { format.ApplyEdits(plan, change); }},
               entry);
  }
}

bool TRangeList::RulesCanBeWalked() const {
  return std::ranges::all_of(FEntries, [](const TRangeEntry& entry) {
    const auto* format = std::get_if<TCondFmt>(&entry);
    return !format || format->RulesCanBeWalked();
  });
}

void TRangeList::RepointSheets(const TSheetChange& change) {
  for (TRangeEntry& entry : FEntries) {
    if (auto* format = std::get_if<TCondFmt>(&entry)) format->RepointSheets(change);
  }
}

TArea TRangeList::CellMergedBounds(int row, int col) const {
  const TArea cell{{row, row}, {col, col}};
  std::optional<TArea> bounds;
  ForEachMergedList(FEntries, [&](const TRangeValuesList& areas) {
    if (bounds) return;
    const auto found = std::ranges::find_if(areas, [&](const TArea& area) { return area.Contains(cell); });
    if (found != areas.end()) bounds = *found;
  });
  return bounds.value_or(cell);
}

int TRangeList::MergedRangeCount() const {
  size_t count = 0;
  ForEachMergedList(FEntries, [&](const TRangeValuesList& areas) { count += areas.size(); });
  return static_cast<int>(count);
}

std::optional<TArea> TRangeList::MergedRange(int index) const {
  std::optional<TArea> found;
  ForEachMergedList(FEntries, [&](const TRangeValuesList& areas) {
    if (index >= 0 && index < std::ssize(areas)) found = areas[index];
    if (index >= 0) index -= static_cast<int>(areas.size());
  });
  return found;
}

void TRangeList::MergeCells(TArea area) {
  area = Normalized(area);
  if (!kWholeSheet.Contains(area) || IsOneCell(area)) return;
  TRangeValuesList* lastList = nullptr;
  for (std::optional<TArea> before; before != area;) {
    before = area;
    ForEachMergedList(FEntries, [&](TRangeValuesList& areas) {
      lastList = &areas;
      std::erase_if(areas, [&](const TArea& other) {
        if (!area.Overlaps(other)) return false;
        area = area.Hull(other);
        return true;
      });
    });
  }
  if (lastList) {
    lastList->push_back(area);
  } else {
    FEntries.emplace_back(TMergedCells{{area}});
  }
}

void TRangeList::UnMergeCells(TArea area) {
  ForEachMergedList(FEntries, [&](TRangeValuesList& areas) { std::erase(areas, Normalized(area)); });
}

}  // namespace vantrel
