/*
 * Keeps page breaks sorted by position, one to a position, and reads and writes them as a single
 * record. Loading and adding both go through Insert, which upholds that order; the binary searches
 * and LastLine depend on it. Edits along the list's own axis shift or drop breaks.
 */
#include "workbook/ranges/page_breaks.h"

#include <algorithm>

#include "workbook/records/record_reader.h"

namespace vantrel {
namespace {

constexpr size_t kMaxBreaks = 1026;

}  // namespace

void TPageBreakList::LoadBreaks(const TRecordView& record) {
  TRecordCursor data(record);
  for (int count = data.U16(); count > 0; --count) {
    const int position = data.U16();
    // Braces evaluate left to right, so the first line is read before the last.
    const TSpan across{data.U16(), data.U16()};
    // Some writers leave a vertical break beyond the last column, where it does nothing.
    if (position <= MaxLine(FAxis)) Insert(position, across);
  }
}

void TPageBreakList::SaveBreaksInRange(TRecordWriter& out, const TArea& range) const {
  ByteWriter data;
  // Holds the place of the count, which is rewritten after each break; two breaks make 2 + 2 * 6 =
  // 14 bytes.
  data.U16(0);
  int count = 0;
  for (const auto& [line, across] : FBreaks) {
    // Only the position is tested; the extent across is written uncut.
    if (!range.Along(FAxis).Contains(line)) continue;
    data.U16(line.first).U16(across.first).U16(across.last);
    data.Bytes().SetU16(0, ++count);
  }
  if (count > 0) out.Write(FAxis == TAxis::Rows ? rec::kHPageBreaks : rec::kVPageBreaks, data.Bytes());
}

bool TPageBreakList::HasBreak(int position) const {
  return std::ranges::binary_search(FBreaks, position, {}, &TPageBreak::BreakPos);
}

void TPageBreakList::AddBreak(int position) {
  if (FBreaks.size() >= kMaxBreaks) Fail(msg::kTooManyPageBreaks);
  // An added break runs the full width or height of the sheet.
  Insert(CheckedEntries(position, MaxLine(FAxis)), {0, MaxLine(Across(FAxis))});
}

void TPageBreakList::DeleteBreak(int position) {
  std::erase_if(FBreaks, [&](const TPageBreak& pageBreak) { return pageBreak.BreakPos() == position; });
}

void TPageBreakList::ApplyEdits(const TEditPlan& plan) {
  if (plan.Axis() != FAxis) return;
  plan.Replay(FBreaks, &TPageBreak::line, [&](TPageBreak& pageBreak, const TEdit& edit, size_t, auto&) {
    if (edit.shift.Deletes(pageBreak.BreakPos())) return false;
    const int position = CheckedEntries(edit.shift.Moved(pageBreak.BreakPos()), MaxLine(FAxis));
    pageBreak.line = {position, position};
    return true;
  });
}

int TPageBreakList::LastLine() const { return FBreaks.empty() ? -1 : FBreaks.back().BreakPos(); }

void TPageBreakList::Insert(int position, TSpan across) {
  // For a repeated position the first break stays, with its extent.
  if (HasBreak(position)) return;
  FBreaks.insert(std::ranges::lower_bound(FBreaks, position, {}, &TPageBreak::BreakPos),
                 {{position, position}, across});
}

}  // namespace vantrel
