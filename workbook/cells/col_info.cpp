/*
 * Spreads COLINFO records over one optional entry per column and merges equal neighbours into runs
 * again when saving. Between the two, Find and Ensure reach single columns and ApplyEdit moves the
 * entries along with an edit. The list may be shorter than the sheet is wide, so its length is
 * checked before an entry is used.
 */
#include "workbook/cells/col_info.h"

namespace vantrel {
namespace {

constexpr size_t kColInfoSize = 12;
constexpr size_t kShortestColInfo = 10;  // some writers leave out the reserved word
constexpr uint16_t kHidden = 0x0001;
constexpr uint16_t kLevelMask = 0x0700;
constexpr int kLevelShift = 8;

// Excel ends a run that reaches the right edge one column past it, and so do we when it was read that way.
constexpr int kPastLastCol = kMaxCol + 1;

}  // namespace

bool TColInfo::Hidden() const { return Options & kHidden; }

void TColInfo::SetHidden(bool hidden) { Options = (Options & ~kHidden) | (hidden ? kHidden : 0); }

int TColInfo::OutlineLevel() const { return (Options & kLevelMask) >> kLevelShift; }

void TColInfo::SetOutlineLevel(int level) {
  // The mask keeps a level that is too large out of the other bits: 9 shifts to 0x0900 and is
  // stored as 0x0100, level 1.
  Options = (Options & ~kLevelMask) | (level << kLevelShift & kLevelMask);
}

void TColInfoList::AddRecord(const TRecordView& record) {
  ByteReader data(record.Require(kShortestColInfo));
  const int first = data.U16();
  const int last = std::min<int>(data.U16(), kPastLastCol);
  // Braces evaluate from left to right, so the three reads fill width, format and options in that
  // order.
  const TColInfo info{data.U16(), data.U16(), data.U16()};
  if (last >= std::ssize(FColumns)) FColumns.resize(last + 1);
  for (int col = first; col <= last; ++col) FColumns[col] = info;
}

void TColInfoList::SaveToStream(TRecordWriter& out) const { SaveRangeToStream(out, {0, kPastLastCol}); }

void TColInfoList::SaveRangeToStream(TRecordWriter& out, TSpan cols) const {
  const int end = std::min<int>(cols.last + 1, std::ssize(FColumns));
  // A run may end in the extra entry past the last column but not start there, so that entry is
  // written only as the tail of a run.
  for (int first = cols.first, next = 0; first < std::min(end, kPastLastCol); first = next) {
    next = first + 1;
    while (next < end && FColumns[next] == FColumns[first]) ++next;
    if (const auto& info = FColumns[first]) {
      // The last column is stored inclusive: equal entries in columns 3 to 5 leave next at 6 and
      // are written as 3 and 5.
      out.Header(rec::kColInfo, kColInfoSize).U16(first).U16(next - 1);
      out.U16(info->Width).U16(info->XF).U16(info->Options).U16(0);
    }
  }
}

const TColInfo* TColInfoList::Find(int col) const {
  return col >= 0 && col <= kMaxCol && col < std::ssize(FColumns) && FColumns[col] ? &*FColumns[col]
                                                                                   : nullptr;
}

TColInfo& TColInfoList::Ensure(int col, uint16_t defaultWidth) {
  CheckCell(0, col);
  if (col >= std::ssize(FColumns)) FColumns.resize(col + 1);
  if (!FColumns[col]) FColumns[col] = TColInfo{.Width = defaultWidth};
  return *FColumns[col];
}

int TColInfoList::MaxOutlineLevel() const {
  int level = 0;
  for (const auto& info : FColumns) level = std::max(level, info ? info->OutlineLevel() : 0);
  return level;
}

void TColInfoList::ApplyEdit(const TEdit& edit) {
  std::vector<std::optional<TColInfo>> moved(kMaxCol + 1);
  const auto place = [&](int col, const TColInfo& info) {
    // Information pushed past the right edge is dropped.
    if (col <= kMaxCol) moved[col] = info;
  };
  for (int col = 0; col <= kMaxCol; ++col) {
    const TColInfo* info = Find(col);
    if (!info || edit.shift.Deletes(col)) continue;
    place(edit.shift.Moved(col), *info);
    // Copies are placed relative to where the source column itself ends up after the shift.
    for (int copy = 0; edit.source.Contains(col) && copy < edit.copies; ++copy) {
      place(edit.shift.Moved(col) + edit.CopyOffset(copy), *info);
    }
  }
  FColumns = std::move(moved);
}

}  // namespace vantrel
