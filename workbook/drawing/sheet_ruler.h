// Measures along a sheet's rows and columns, for shapes whose places are kept as distances.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "workbook/drawing/sheet_services.h"

namespace vantrel {

/// A place along one axis: a line, and an offset in 1/255 of a row or 1/1024 of a column.
struct TShapeCorner {
  int line = 0;
  int offset = 0;
};

/// Converts between corners and distances from the sheet's edge. It remembers where each line starts,
/// as far down as it was asked.
class TSheetRuler {
 public:
  explicit TSheetRuler(const ISheetGeometry& geometry) : FGeometry(geometry) {}

  /// For a copy of the other's sheet, on which shapes are where they were on that.
  void CopyFrom(const TSheetRuler& other);

  int64_t Position(TAxis axis, TShapeCorner corner) const;
  TShapeCorner CornerAt(TAxis axis, int64_t position) const;

  /// The sizes of the lines from `firstLine` on may have changed.
  void Resized(TAxis axis, int firstLine);
  /// Counts the calls of Resized.
  uint64_t Revision() const { return FRevision; }
  /// Measures these lines again: a row can change its height unannounced, by getting its first cell.
  void Verify(TAxis axis, TSpan lines);

 private:
  std::vector<int64_t>& Starts(TAxis axis) const { return FStarts[static_cast<size_t>(axis)]; }
  /// False at the end of the sheet.
  bool MeasureNextLine(TAxis axis) const;
  void Forget(TAxis axis, int firstLine);

  const ISheetGeometry& FGeometry;
  mutable std::array<std::vector<int64_t>, 2> FStarts{{{0}, {0}}};
  uint64_t FRevision = 0;
};

}  // namespace vantrel
