/*
 * Turns each link record and the tooltip that may follow it into one object, and back into
 * records. The link body stays as raw bytes, so an untouched link is saved byte for byte; it is
 * decoded when its value is asked for and encoded anew when set. The list drops or trims links on
 * loading, sorts them on saving and moves them through the plan's replay.
 */
#include "workbook/ranges/hyperlinks.h"

#include <algorithm>

#include "workbook/ranges/area_list.h"
#include "workbook/ranges/link_object.h"
#include "workbook/strings/excel_string.h"

namespace vantrel {
namespace {

constexpr size_t kTipText = sizeof(uint16_t) + kAreaSize;

}  // namespace

THLinkRecord::THLinkRecord(const TRecordView& record, TRecordReader& reader) {
  TRecordCursor data(record);
  Cells = LoadArea(data);
  FLink = data.Take(data.Remaining());
  if (const auto tip = reader.LoadIf(rec::kHLinkTooltip)) {
    FScreenTip = WideFromBytes(tip->Require(kTipText).From(kTipText));
    // One terminator goes here because SaveToStream adds one back.
    if (FScreenTip->ends_with(u'\0')) FScreenTip->pop_back();
  }
}

void THLinkRecord::SaveToStream(TRecordWriter& out) const {
  ByteWriter data;
  SaveArea(data, Cells);
  out.Write(rec::kHLink, data.Append(FLink).Bytes());
  if (!FScreenTip) return;
  ByteWriter tip;
  SaveArea(tip.U16(rec::kHLinkTooltip), Cells);
  out.Write(rec::kHLinkTooltip, tip.Append(AsBytes(*FScreenTip)).U16(0).Bytes());
}

THyperLink THLinkRecord::GetHyperLinkValue() const {
  THyperLink value = DecodeLinkObject(FLink);
  value.Hint = FScreenTip.value_or(u"");
  return value;
}

void THLinkRecord::SetHyperLinkValue(const THyperLink& value) {
  FLink = EncodeLinkObject(value);
  // An empty hint is stored as no tip, so that no tooltip record is written for it.
  FScreenTip = value.Hint.empty() ? std::nullopt : std::optional(value.Hint);
}

void THLinkList::Load(const TRecordView& record, TRecordReader& reader) {
  // Built before its cells are checked, so that the tooltip is consumed even when the link is
  // dropped.
  THLinkRecord link(record, reader);
  if (const std::optional<TArea> cells = SoundArea(link.Cells)) {
    link.Cells = *cells;
    Links.push_back(std::move(link));
  }
}

void THLinkList::SaveLinksInRange(TRecordWriter& out, const TArea& range) const {
  std::vector<const THLinkRecord*> sorted;
  for (const THLinkRecord& link : Links) {
    if (range.Overlaps(link.Cells)) sorted.push_back(&link);
  }
  // Pointers are sorted, so Links keeps its own order; links with the same first cell stay in that
  // order.
  std::ranges::stable_sort(sorted, {}, [](const THLinkRecord* link) {
    return std::pair(link->Cells.rows.first, link->Cells.cols.first);
  });
  for (const THLinkRecord* link : sorted) link->SaveToStream(out);
}

int THLinkList::LastHeldLine(TAxis axis) const {
  int last = -1;
  for (const THLinkRecord& link : Links) {
    const TSpan span = link.Cells.Along(axis);
    // Rows 5 to 9 give 9, but 5 to the sheet's last row give 5.
    last = std::max({last, span.first, span.last >= MaxLine(axis) ? span.first : span.last});
  }
  return last;
}

void THLinkList::ApplyEdits(const TEditPlan& plan) {
  const auto spanOf = [&](THLinkRecord& link) -> TSpan& { return link.Cells.Along(plan.Axis()); };
  const int max = MaxLine(plan.Axis());
  plan.Replay(Links, spanOf, [&](THLinkRecord& link, const TEdit& edit, size_t, auto& copies) {
    TSpan& span = spanOf(link);
    // Taken before the span changes below; a link only partly inside the source is not copied.
    const bool copied = edit.source.Contains(span);
    const std::optional<TSpan> moved = edit.shift.Moved(span);
    if (!moved) return false;
    // A link that reaches the last line keeps it when lines are inserted, so that one over whole columns
    // does not refuse every insertion; lines deleted before it move it whole.
    const bool pinned = span.last >= max && edit.shift.count > 0;
    // With two rows inserted above it, a link from row 3 to the last row runs from 5 to the last
    // row.
    span = {CheckedEntries(moved->first, max), pinned ? span.last : CheckedEntries(moved->last, max)};
    for (int copy = 0; copied && copy < edit.copies; ++copy) {
      // Offsets count from the span as already moved.
      spanOf(copies.emplace_back(link)) = span.Moved(edit.CopyOffset(copy));
    }
    return true;
  });
}

}  // namespace vantrel
