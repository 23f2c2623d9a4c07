// The painting of a data grid.
#pragma once

#include <optional>
#include <span>

#include <QPainter>

#include "platform/ui/data_grid.h"
#include "platform/ui/grid_geometry.h"

namespace vantrel {

class TField;

/// Paints one page of a data grid. It touches only the cells that are in sight.
class TGridPainter {
 public:
  struct TRows {
    int count;
    int current;
    std::optional<size_t> currentColumn;  ///< None when the whole row is selected.
    QColor alternateColor;
  };

  /// A title that the mouse holds down, and perhaps the edge at which it would be dropped.
  struct THeldTitle {
    size_t column;
    std::optional<int> dropX;
  };

  TGridPainter(TDataGrid& grid, const TGridGeometry& geometry);

  void PaintRows(const TRows& rows);
  void PaintTitles(const std::optional<THeldTitle>& held);
  /// One cell for each span of the geometry.
  void PaintFooter(std::span<const TFooterParams> cells);
  void PaintFrozenEdge();

 private:
  using TSpan = TGridGeometry::TSpan;

  const TField* FieldOf(const TSpan& span) const;
  Qt::Alignment AlignmentOf(const TSpan& span) const;
  bool ClipTo(const TSpan& span, const QRect& band);
  void PaintColumn(const TSpan& span, const TRows& rows);
  void PaintValue(const QRect& cell, const TField& field, int row, QColor color);
  void PaintTitle(const TSpan& span, bool pressed);
  void PaintSortMarker(const QRect& place, TSortMarker marker);
  QRect FooterRoom(std::span<const TFooterParams> cells, size_t index, const QRect& unused) const;
  /// Gives the part of `room` that the text took.
  QRect PaintFooterText(const TSpan& span, const TFooterParams& params, const QRect& room);
  void PaintText(const QRect& cell, std::string_view text, Qt::Alignment alignment, QColor color);
  void PaintLines(const QRect& cell, QColor color);

  const TDataGrid& FGrid;
  const TGridGeometry& FGeometry;
  const QPalette& FPalette;
  QPainter FPainter;
};

/// The least width at which a cell shows the whole text.
int CellWidthFor(const QFontMetrics& metrics, const QString& text);

}  // namespace vantrel
