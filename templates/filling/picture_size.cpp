/*
 * Converts a picture's place between cell anchors and pixels. Columns and rows go through the same
 * arithmetic, as a TAxis hides which of the two is measured. ExtentOf adds up lines to get a
 * length, and SpanOf walks the lines again to find where that length ends.
 */
#include "templates/filling/picture_size.h"

#include <algorithm>
#include <cmath>

namespace vantrel {
namespace {

constexpr double kPixelsPerWidthUnit = 7.0 / 256;
// There are 1440 twips and 96 pixels to the inch, so a row of 300 twips is 20 pixels high.
constexpr double kTwipsPerPixel = 15;

// The columns or the rows of a sheet, each called a line.
struct TAxis {
  std::function<double(int line)> pixels;
  int lastLine;
  int scale;  // an anchor's offsets are in this many parts of their line
};

struct TCorner {
  int line;
  int parts;
};

struct TSpan {
  TCorner from, to;
};

struct TExtent {
  int line;
  double offset;
  double length;
};

TAxis ColumnsOf(const TExcelFile& file) {
  return {[&file](int col) { return file.GetColumnWidthVisible(col) * kPixelsPerWidthUnit; }, kSheetCols,
          1024};
}

TAxis RowsOf(const TExcelFile& file) {
  return {[&file](int row) { return file.GetRowHeight(row) / kTwipsPerPixel; }, kSheetRows, 255};
}

// Lines beyond the sheet are taken to be like its last.
double SizeOf(const TAxis& axis, int line) { return axis.pixels(std::clamp(line, 1, axis.lastLine)); }

double OffsetOf(const TAxis& axis, TCorner corner) {
  return SizeOf(axis, corner.line) * corner.parts / axis.scale;
}

// The offset is capped at the end of its line, and a line without size gives 0 instead of a
// division by zero. In a column of 64 pixels, an offset of 16 gives part 256 of 1024.
TCorner CornerAt(const TAxis& axis, int line, double offset) {
  const double size = SizeOf(axis, line);
  return {line, offset > 0 && size > 0
                    ? static_cast<int>(std::lround(std::min(offset / size, 1.0) * axis.scale))
                    : 0};
}

// With columns of 64 pixels, a span from column 2, part 512, to column 4, part 256, starts 32
// pixels in and is 16 - 32 + 2 * 64 = 112 pixels long.
TExtent ExtentOf(const TAxis& axis, TSpan span) {
  const double offset = OffsetOf(axis, span.from);
  double length = OffsetOf(axis, span.to) - offset;
  for (int line = span.from.line; line < span.to.line; ++line) length += SizeOf(axis, line);
  return {span.from.line, std::round(offset), length};
}

// The way back: from column 2, 32 pixels in, a length of 112 covers 32, 96, then 160 pixels, so it
// ends in column 4, 64 - 48 = 16 pixels in.
TSpan SpanOf(const TAxis& axis, TExtent extent) {
  int first = std::clamp(extent.line, 1, axis.lastLine);
  double offset = extent.line < 1 ? 0 : extent.offset;
  while (first < axis.lastLine && SizeOf(axis, first) < offset) offset -= SizeOf(axis, first++);

  int last = first;
  // A shortfall of up to half a pixel takes no further line. The bound on the number of lines ends
  // the loop when they have no size.
  double covered = SizeOf(axis, first) - offset;
  while (extent.length > std::round(covered) && last - first < axis.lastLine) covered += SizeOf(axis, ++last);

  TSpan span{CornerAt(axis, first, offset),
             CornerAt(axis, last, SizeOf(axis, last) - (covered - extent.length))};
  const int overhang = std::max(0, last - axis.lastLine);
  span.from.line = std::max(1, first - overhang);
  span.to.line = last - overhang;
  return span;
}

}  // namespace

TPicturePlace AnchorToSize(const TExcelFile& file, const TPictureAnchor& anchor) {
  const TExtent x = ExtentOf(ColumnsOf(file), {{anchor.Col1, anchor.Dx1}, {anchor.Col2, anchor.Dx2}});
  const TExtent y = ExtentOf(RowsOf(file), {{anchor.Row1, anchor.Dy1}, {anchor.Row2, anchor.Dy2}});
  return {{.Row = y.line, .Col = x.line, .Height = y.length, .Width = x.length}, x.offset, y.offset};
}

TImageProperties SizeToAnchor(const TExcelFile& file, const TPicturePlace& place) {
  const TSpan x = SpanOf(ColumnsOf(file), {place.size.Col, place.xOffset, place.size.Width});
  const TSpan y = SpanOf(RowsOf(file), {place.size.Row, place.yOffset, place.size.Height});
  return {x.from.line, x.from.parts, y.from.line, y.from.parts, x.to.line, x.to.parts, y.to.line, y.to.parts};
}

}  // namespace vantrel
