// The cells that a reference token points at.
#pragma once

#include <optional>

#include "workbook/formulas/tokens.h"
#include "workbook/records/area.h"

namespace vantrel {

struct TCellPos {
  int row = 0;
  int col = 0;

  auto operator<=>(const TCellPos&) const = default;
};

/// A row or a column as a formula names it: relative, or fixed by a "$".
struct TCoordinate {
  int line = 0;
  bool relative = false;
};

struct TCorner {
  TCoordinate row;
  TCoordinate col;

  TCoordinate& Along(TAxis axis) { return axis == TAxis::Rows ? row : col; }
  const TCoordinate& Along(TAxis axis) const { return axis == TAxis::Rows ? row : col; }
};

struct TCellReference {
  TCorner first;
  TCorner last;  ///< the same as `first` in a reference to one cell
  bool isArea = false;

  /// None unless the token is a Ref or an Area, plain, N or 3-D.
  static std::optional<TCellReference> Read(ByteView token);
  /// Writes over the cells of such a token, which must be an area if and only if this is one.
  void Write(MutableByteView token) const;
  /// Appends the part of a token that holds the cells.
  void Append(ByteWriter& out) const;

  TSpan Along(TAxis axis) const { return {first.Along(axis).line, last.Along(axis).line}; }
  bool SpansWhole(TAxis axis) const { return Along(axis) == kWholeSheet.Along(axis); }

  bool IsInOrder() const { return first.row.line <= last.row.line && first.col.line <= last.col.line; }
  /// Makes `first` the top left corner.
  void Normalize();
  /// Takes the relative parts as offsets from `base`. They wrap around the edges of the sheet.
  void Resolve(TCellPos base);
};

}  // namespace vantrel
