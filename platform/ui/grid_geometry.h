// Where the bands, rows and columns of a data grid lie.
#pragma once

#include <optional>
#include <vector>

#include <QRect>

#include "platform/ui/grid_setup.h"

namespace vantrel {

/// Where everything of a data grid lies in its viewport, for one size and one scroll position.
class TGridGeometry {
 public:
  static constexpr int kLeastColumnWidth = 12;
  static constexpr int kMostColumnWidth = 4000;

  struct TView {
    QSize size;
    int rowHeight;
    int scrollX;
    int topRow;
  };

  /// A visible column, in or out of sight.
  struct TSpan {
    size_t column;
    int left;
    int width;
    bool frozen;

    int End() const { return left + width; }
  };

  TGridGeometry(const TGridSetup& setup, const TView& view);

  /// The three bands, from top to bottom. The footer's may be empty.
  QRect TitleBand() const { return {0, 0, FView.size.width(), FView.rowHeight + kBandPadding}; }
  QRect RowsBand() const;
  QRect FooterBand() const;

  int TopRow() const { return FView.topRow; }
  /// The rows that fit whole, but at least one.
  int PageRows() const;
  QRect RowBand(int row) const;
  /// None outside the rows' band; the row need not exist.
  std::optional<int> RowAt(int y) const;

  const std::vector<TSpan>& Spans() const { return FSpans; }
  const TSpan* SpanOf(size_t column) const;
  const TSpan* SpanAt(int x) const;
  /// The column whose right edge is within reach of x.
  const TSpan* BorderAt(int x) const;

  /// The whole cell of a column in a band, and the part of it that is in sight.
  static QRect Cell(const TSpan& span, const QRect& band) {
    return {span.left, band.top(), span.width, band.height()};
  }
  QRect CellInSight(const TSpan& span, const QRect& band) const { return Cell(span, band) & Pane(span); }
  /// The frozen or the scrolling part of the viewport, whichever holds the column.
  QRect Pane(const TSpan& span) const;

  int FrozenWidth() const { return FFrozenWidth; }
  int MostScrollX() const;
  /// The nearest scroll position that brings the column into sight.
  int ScrollXToShow(const TSpan& span) const;

 private:
  static constexpr int kBandPadding = 4;

  TView FView;
  int FFooterHeight;
  int FFrozenWidth = 0;
  int FWholeWidth = 0;
  std::vector<TSpan> FSpans;
};

}  // namespace vantrel
