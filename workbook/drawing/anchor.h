// Where a shape lies on the sheet, and how it follows the rows and columns under it.
#pragma once

#include <array>
#include <optional>

#include "workbook/drawing/sheet_ruler.h"
#include "workbook/types.h"

namespace vantrel {

/// The corners of `place`, whose rows and columns count from 0, brought onto the sheet.
TPictureAnchor MakeAnchor(const TImageProperties& place, TPictureAnchorType type);

/// What ties a shape to the cells ([MS-XLS] 2.5.193).
///
/// A shape that keeps its size or its place remembers them as distances, and its corners are worked out
/// when they are asked for. So a change of a row's height costs nothing here.
class TEscherClientAnchorRecord {
 public:
  static constexpr size_t kSize = 18;

  explicit TEscherClientAnchorRecord(const TPictureAnchor& anchor);
  static TEscherClientAnchorRecord Read(ByteView body);
  void Write(MutableByteView body, const TSheetRuler& ruler) const;

  TPictureAnchor GetAnchor(const TSheetRuler& ruler) const;
  /// Takes the present size and place as those to keep.
  void SaveExtents(const TSheetRuler& ruler);

  TPictureAnchorType Type() const { return FType; }
  bool CopiesWithBand() const;
  /// The lines that the shape has after any change of the sheet that leaves its own lines alone.
  TSpan Lines(TAxis axis, const TSheetRuler& ruler) const;

  /// A corner moves to another line. One whose own line was deleted lands at the `start` of it.
  struct TMove {
    int line = 0;
    bool start = false;
  };
  void MoveCorners(TAxis axis, TMove first, TMove last);
  /// The shape as a whole. What passes the sheet's edge is shown at the edge.
  void MoveBy(TAxis axis, int lines);
  /// A comment's box stays beside its cell, though its flag asks for a fixed place.
  void TieToCell();

 private:
  struct TSide {
    TShapeCorner first, last;
    int64_t start = 0, end = 0;  // the saved extents
  };

  TSide& Side(TAxis axis) { return FSides[static_cast<size_t>(axis)]; }
  const TSide& Side(TAxis axis) const { return FSides[static_cast<size_t>(axis)]; }
  TSide RecomputeFromExtents(TAxis axis, const TSheetRuler& ruler) const;

  uint16_t FFlag;
  TPictureAnchorType FType;
  std::array<TSide, 2> FSides;
  std::optional<uint64_t> FRevision;  // of the ruler when the extents were saved
};

}  // namespace vantrel
