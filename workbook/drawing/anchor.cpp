/*
 * Keeps a shape's two corners as a line and an offset on each axis, and converts them from and to
 * the nine words of the record. SaveExtents notes their positions with the ruler's revision; once
 * that revision has changed, GetAnchor works the corners out again, and Write stores what
 * GetAnchor gives. After construction the stored corners change only through MoveCorners and
 * MoveBy, so a line beyond the sheet can stay in them until OnSheet clamps the result.
 */
#include "workbook/drawing/anchor.h"

#include <algorithm>
#include <limits>

namespace vantrel {
namespace {

// The low bits of an anchor's flag
constexpr uint16_t kKindMask = 3;
constexpr uint16_t kMovesAndSizes = 0;
constexpr uint16_t kMovesOnly = 2;
constexpr uint16_t kStays = 3;

/// The fields in the order of the record, a word each.
constexpr int TPictureAnchor::*kFields[] = {
    &TPictureAnchor::Flag, &TPictureAnchor::Col1, &TPictureAnchor::Dx1,
    &TPictureAnchor::Row1, &TPictureAnchor::Dy1,  &TPictureAnchor::Col2,
    &TPictureAnchor::Dx2,  &TPictureAnchor::Row2, &TPictureAnchor::Dy2};

// The value 1 has no constant and counts as MoveOnly, though CopiesWithBand says no to it: a flag
// of 5 gives 5 & 3 = 1.
TPictureAnchorType TypeOf(uint16_t flag) {
  if ((flag & kKindMask) == kMovesAndSizes) return TPictureAnchorType::MoveAndResize;
  return (flag & kKindMask) == kStays ? TPictureAnchorType::Fixed : TPictureAnchorType::MoveOnly;
}

uint16_t FlagOf(TPictureAnchorType type) {
  if (type == TPictureAnchorType::MoveAndResize) return kMovesAndSizes;
  return type == TPictureAnchorType::Fixed ? kStays : kMovesOnly;
}

// Keeps the cast to a word in Write from wrapping: 70000 becomes 65535, where the bare cast would
// give 4464.
int Clamped(int value, int max = std::numeric_limits<uint16_t>::max()) { return std::clamp(value, 0, max); }

// Lines and offsets are clamped each on its own: a corner at row -2 with offset 100 comes out at
// row 0, still with offset 100.
TPictureAnchor OnSheet(int flag, const TImageProperties& place) {
  return {flag,
          Clamped(place.Col1, kMaxCol),
          Clamped(place.Dx1),
          Clamped(place.Row1, kMaxRow),
          Clamped(place.Dy1),
          Clamped(place.Col2, kMaxCol),
          Clamped(place.Dx2),
          Clamped(place.Row2, kMaxRow),
          Clamped(place.Dy2)};
}

}  // namespace

TPictureAnchor MakeAnchor(const TImageProperties& place, TPictureAnchorType type) {
  return OnSheet(FlagOf(type), place);
}

// FFlag has to be declared before FType, which is worked out from it. FRevision stays empty, so
// the corners count as they stand until SaveExtents is called.
TEscherClientAnchorRecord::TEscherClientAnchorRecord(const TPictureAnchor& anchor)
    : FFlag(static_cast<uint16_t>(anchor.Flag)), FType(TypeOf(FFlag)) {
  Side(TAxis::Rows) = {{anchor.Row1, anchor.Dy1}, {anchor.Row2, anchor.Dy2}};
  Side(TAxis::Cols) = {{anchor.Col1, anchor.Dx1}, {anchor.Col2, anchor.Dx2}};
}

TEscherClientAnchorRecord TEscherClientAnchorRecord::Read(ByteView body) {
  const ByteView fields = body.Sub(0, kSize);
  TPictureAnchor anchor;
  for (size_t i = 0; i < std::size(kFields); ++i) anchor.*kFields[i] = fields.U16(i * sizeof(uint16_t));
  return TEscherClientAnchorRecord(anchor);
}

void TEscherClientAnchorRecord::Write(MutableByteView body, const TSheetRuler& ruler) const {
  const TPictureAnchor anchor = GetAnchor(ruler);
  for (size_t i = 0; i < std::size(kFields); ++i)
    body.SetU16(i * sizeof(uint16_t), static_cast<uint16_t>(anchor.*kFields[i]));
}

TPictureAnchor TEscherClientAnchorRecord::GetAnchor(const TSheetRuler& ruler) const {
  // A MoveAndResize shape never gets a revision, so its stored corners are used whatever the ruler
  // says.
  const bool isStale = FRevision && FRevision != ruler.Revision();
  const TSide rows = isStale ? RecomputeFromExtents(TAxis::Rows, ruler) : Side(TAxis::Rows);
  const TSide cols = isStale ? RecomputeFromExtents(TAxis::Cols, ruler) : Side(TAxis::Cols);
  return OnSheet(FFlag, {cols.first.line, cols.first.offset, rows.first.line, rows.first.offset,
                         cols.last.line, cols.last.offset, rows.last.line, rows.last.offset});
}

void TEscherClientAnchorRecord::SaveExtents(const TSheetRuler& ruler) {
  if (FType == TPictureAnchorType::MoveAndResize) return;
  for (const TAxis axis : {TAxis::Rows, TAxis::Cols}) {
    TSide& side = Side(axis);
    side.start = ruler.Position(axis, side.first);
    side.end = ruler.Position(axis, side.last);
  }
  FRevision = ruler.Revision();
}

// Goes by the flag and not by FType, so TieToCell does not change the answer.
bool TEscherClientAnchorRecord::CopiesWithBand() const {
  return (FFlag & kKindMask) == kMovesAndSizes || (FFlag & kKindMask) == kMovesOnly;
}

TSpan TEscherClientAnchorRecord::Lines(TAxis axis, const TSheetRuler& ruler) const {
  const TSide side = RecomputeFromExtents(axis, ruler);
  return {side.first.line, side.last.line};
}

void TEscherClientAnchorRecord::MoveCorners(TAxis axis, TMove first, TMove last) {
  TSide& side = Side(axis);
  side.first = {first.line, first.start ? 0 : side.first.offset};
  side.last = {last.line, last.start ? 0 : side.last.offset};
}

void TEscherClientAnchorRecord::MoveBy(TAxis axis, int lines) {
  Side(axis).first.line += lines;
  Side(axis).last.line += lines;
}

void TEscherClientAnchorRecord::TieToCell() {
  if (FType == TPictureAnchorType::Fixed) FType = TPictureAnchorType::MoveOnly;
}

// A Fixed shape takes both corners from the saved positions, whatever lines are stored. A MoveOnly
// shape keeps its first corner and adds the saved size: with start 100 and end 160, a first corner
// now at 220 puts the last at 280. MoveAndResize returns the stored corners.
TEscherClientAnchorRecord::TSide TEscherClientAnchorRecord::RecomputeFromExtents(
    TAxis axis, const TSheetRuler& ruler) const {
  TSide side = Side(axis);
  if (FType == TPictureAnchorType::Fixed) {
    side.first = ruler.CornerAt(axis, side.start);
    side.last = ruler.CornerAt(axis, side.end);
  } else if (FType == TPictureAnchorType::MoveOnly) {
    if (side.first.line < 0) side.first = {};
    side.last = ruler.CornerAt(axis, ruler.Position(axis, side.first) + side.end - side.start);
  }
  return side;
}

}  // namespace vantrel
