// Places on a sheet. Inside the engine rows and columns count from 0.
#pragma once

#include <algorithm>

#include "workbook/messages.h"

namespace vantrel {

inline constexpr int kMaxRow = 65535;
inline constexpr int kMaxCol = 255;

/// A "line" is a row or a column, whichever the axis says.
enum class TAxis { Rows, Cols };

constexpr int MaxLine(TAxis axis) { return axis == TAxis::Rows ? kMaxRow : kMaxCol; }
constexpr TAxis Across(TAxis axis) { return axis == TAxis::Rows ? TAxis::Cols : TAxis::Rows; }

/// The lines from first to last, both included.
struct TSpan {
  int first = 0;
  int last = 0;

  constexpr int Size() const { return last - first + 1; }
  constexpr bool Contains(int line) const { return line >= first && line <= last; }
  /// An inverted span lies in none: taken end by end, it would lie in every span that holds its two ends.
  constexpr bool Contains(TSpan other) const {
    return other.first <= other.last && other.first >= first && other.last <= last;
  }
  constexpr bool Overlaps(TSpan other) const { return other.first <= last && other.last >= first; }
  constexpr TSpan Moved(int by) const { return {first + by, last + by}; }
  constexpr TSpan Hull(TSpan other) const {
    return {std::min(first, other.first), std::max(last, other.last)};
  }
  bool operator==(const TSpan&) const = default;
};

struct TArea {
  TSpan rows;
  TSpan cols;

  constexpr TSpan& Along(TAxis axis) { return axis == TAxis::Rows ? rows : cols; }
  constexpr TSpan Along(TAxis axis) const { return axis == TAxis::Rows ? rows : cols; }
  constexpr bool Contains(const TArea& other) const {
    return rows.Contains(other.rows) && cols.Contains(other.cols);
  }
  constexpr bool Overlaps(const TArea& other) const {
    return rows.Overlaps(other.rows) && cols.Overlaps(other.cols);
  }
  constexpr TArea Hull(const TArea& other) const { return {rows.Hull(other.rows), cols.Hull(other.cols)}; }
  bool operator==(const TArea&) const = default;
};

inline constexpr TArea kWholeSheet{{0, kMaxRow}, {0, kMaxCol}};

/// Counts from 0, and names the row or column as callers of the interface count them, from 1.
inline void CheckCell(int row, int col) {
  CheckIndex(int64_t{row} + 1, "Row", 1, kMaxRow + 1);
  CheckIndex(int64_t{col} + 1, "Column", 1, kMaxCol + 1);
}

}  // namespace vantrel
