/*
 * Decodes the cells at the end of a reference token, writes them back in the same layout, and puts
 * corners in order or turns relative offsets into positions.
 */
#include "workbook/formulas/cell_reference.h"

#include <utility>

namespace vantrel {
namespace {

// The cells end their token: the row of each corner, then the column word of each corner.
constexpr size_t kCellSize = 4;
constexpr size_t kAreaSize = 8;

// The column word holds the column in its low byte.
constexpr uint16_t kRelativeCol = 0x4000;
constexpr uint16_t kRelativeRow = 0x8000;

// Both flags sit in the column word: 0xC003 means column 3 with row and column relative.
TCorner CornerOf(uint16_t row, uint16_t colWord) {
  return {{row, (colWord & kRelativeRow) != 0}, {colWord & kMaxCol, (colWord & kRelativeCol) != 0}};
}

// The column must fit the low byte, as it is not masked here and would run into the flags.
uint16_t ColWord(const TCorner& corner) {
  return corner.col.line | (corner.col.relative ? kRelativeCol : 0) |
         (corner.row.relative ? kRelativeRow : 0);
}

}  // namespace

std::optional<TCellReference> TCellReference::Read(ByteView token) {
  const TPtg ptg = PtgOf(token.U8(0));
  if (ptg == TPtg::Ref || ptg == TPtg::RefN || ptg == TPtg::Ref3d) {
    // Counting from the end lets one path serve plain and 3-D tokens, whatever precedes the cells.
    ByteReader in(token.From(token.size() - kCellSize));
    const uint16_t row = in.U16();
    const TCorner cell = CornerOf(row, in.U16());
    return TCellReference{cell, cell, false};
  }
  if (ptg == TPtg::Area || ptg == TPtg::AreaN || ptg == TPtg::Area3d) {
    ByteReader in(token.From(token.size() - kAreaSize));
    const uint16_t firstRow = in.U16();
    const uint16_t lastRow = in.U16();
    // Braces evaluate their parts from left to right, so the first corner's column word is read
    // before the last's. Parentheses would not promise that order.
    return TCellReference{CornerOf(firstRow, in.U16()), CornerOf(lastRow, in.U16()), true};
  }
  return std::nullopt;
}

void TCellReference::Write(MutableByteView token) const {
  // In a token of 7 bytes, a single cell starts at 7 - 4 = 3. Each `put` then moves on by one
  // word.
  size_t at = token.size() - (isArea ? kAreaSize : kCellSize);
  const auto put = [&](uint16_t word) {
    token.SetU16(at, word);
    at += sizeof word;
  };
  put(first.row.line);
  if (isArea) put(last.row.line);
  put(ColWord(first));
  if (isArea) put(ColWord(last));
}

void TCellReference::Append(ByteWriter& out) const { Write(out.Extend(isArea ? kAreaSize : kCellSize)); }

// Rows and columns are swapped separately, each with its relative flag: B5:D2 becomes B2:D5.
void TCellReference::Normalize() {
  if (first.row.line > last.row.line) std::swap(first.row, last.row);
  if (first.col.line > last.col.line) std::swap(first.col, last.col);
}

void TCellReference::Resolve(TCellPos base) {
  for (TCorner* corner : {&first, &last}) {
    if (corner->row.relative) corner->row.line = (corner->row.line + base.row) & kMaxRow;
    // The mask does the wrapping: an offset of 255 from column 3 gives 258, which becomes 2, one
    // column to the left. The flags stay set, so a second call would add `base` again, and
    // wrapping may leave `first` beyond `last`.
    if (corner->col.relative) corner->col.line = (corner->col.line + base.col) & kMaxCol;
  }
}

}  // namespace vantrel
