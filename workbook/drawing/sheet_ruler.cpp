/*
 * Turns corners into distances and back through one list per axis of running line starts, where
 * entry n is the start of line n and the last entry is the end of the last measured line. Even the
 * const lookups extend these lists on demand, and a size change cuts them back.
 */
#include "workbook/drawing/sheet_ruler.h"

#include <algorithm>
#include <cmath>

namespace vantrel {
namespace {

/// The offset of a line's far edge.
constexpr int FullOffset(TAxis axis) { return axis == TAxis::Rows ? 255 : 1024; }

/// To the nearest integer, halves to even.
int64_t Scaled(int64_t value, int64_t numerator, int64_t denominator) {
  return std::llrint(static_cast<double>(value * numerator) / static_cast<double>(denominator));
}

}  // namespace

void TSheetRuler::CopyFrom(const TSheetRuler& other) {
  // Sizes are measured afresh from this ruler's own geometry; only the revision is taken over.
  for (const TAxis axis : {TAxis::Rows, TAxis::Cols}) Forget(axis, 0);
  FRevision = other.FRevision;
}

int64_t TSheetRuler::Position(TAxis axis, TShapeCorner corner) const {
  if (corner.line < 0) return 0;
  const std::vector<int64_t>& starts = Starts(axis);
  while (std::ssize(starts) <= corner.line + 1) {
    // A corner past the last line lands on the sheet's far edge.
    if (!MeasureNextLine(axis)) return starts.back();
  }
  const int64_t size = starts[corner.line + 1] - starts[corner.line];
  return starts[corner.line] + Scaled(corner.offset, size, FullOffset(axis));
}

TShapeCorner TSheetRuler::CornerAt(TAxis axis, int64_t position) const {
  if (position < 0) return {};
  const std::vector<int64_t>& starts = Starts(axis);
  while (starts.back() <= position && MeasureNextLine(axis)) {
  }
  const int line = std::upper_bound(starts.begin(), starts.end() - 1, position) - starts.begin() - 1;
  const int64_t size = starts[line + 1] - starts[line];
  if (size == 0) return {line, 0};
  return {line, static_cast<int>(Scaled(std::min(position - starts[line], size), FullOffset(axis), size))};
}

void TSheetRuler::Resized(TAxis axis, int firstLine) {
  Forget(axis, firstLine);
  ++FRevision;
}

void TSheetRuler::Verify(TAxis axis, TSpan lines) {
  const std::vector<int64_t>& starts = Starts(axis);
  for (int line = lines.first; line <= lines.last && line + 1 < std::ssize(starts); ++line) {
    // Forgetting shortens the list, which also ends the loop.
    if (starts[line + 1] - starts[line] != FGeometry.VisibleSize(axis, line)) Forget(axis, line);
  }
}

bool TSheetRuler::MeasureNextLine(TAxis axis) const {
  std::vector<int64_t>& starts = Starts(axis);
  const int line = static_cast<int>(starts.size()) - 1;
  if (line > MaxLine(axis)) return false;
  starts.push_back(starts.back() + std::max(FGeometry.VisibleSize(axis, line), 0));
  return true;
}

void TSheetRuler::Forget(TAxis axis, int firstLine) {
  std::vector<int64_t>& starts = Starts(axis);
  // The start of `firstLine` stays, since it depends only on earlier lines. Entry 0 always
  // survives, so back() is valid.
  starts.resize(std::clamp<int64_t>(int64_t{firstLine} + 1, 1, std::ssize(starts)));
}

}  // namespace vantrel
