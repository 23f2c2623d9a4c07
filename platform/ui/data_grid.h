// The data grid: a view of a dataset.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <QAbstractScrollArea>
#include <QColor>

#include "platform/data/data_set.h"
#include "platform/ui/grid_geometry.h"
#include "platform/ui/grid_setup.h"

namespace vantrel {

/// How one footer cell is shown.
struct TFooterParams {
  std::string text;
  QColor background;
  bool bold = false;
};

/// A read-only view of a dataset, with title buttons, frozen columns and a footer. It copies no rows, and its
/// current row is the dataset's. Columns are named by their position in the setup, rows by number from 0.
class TDataGrid : public QAbstractScrollArea {
 public:
  explicit TDataGrid(QWidget* parent = nullptr);

  /// The grid follows the dataset as it opens, closes, sorts and moves. Either may be destroyed first.
  void SetDataSet(TDataSet* dataSet);
  TDataSet* DataSet() const { return FDataSet.Get(); }

  /// With the widths and the order that the user has dragged the columns to.
  const TGridSetup& Setup() const { return FSetup; }
  void SetSetup(TGridSetup setup);
  void SetAlternateRowColor(QColor color);

  /// The texts as they are shown.
  std::string CellText(int row, size_t column) const;
  std::string FooterText(size_t column) const;
  /// In the viewport; empty when out of sight.
  QRect TitleRect(size_t column) const;
  QRect CellRect(int row, size_t column) const;

  /// A failure in a handler is shown in an error box.
  ///
  /// The grid neither sorts nor sets markers by itself. A double click on a title counts as two clicks.
  std::function<void(size_t column)> OnTitleBtnClick;
  /// These two come from data cells only, after their row has become the current one.
  std::function<void(size_t column)> OnCellClick;
  std::function<void()> OnDblClick;
  /// May change what a footer cell is about to show.
  std::function<void(const TGridColumn&, TFooterParams&)> OnGetFooterParams;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

  // These and their helpers are in data_grid_input.cpp.
  bool viewportEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  /// What the left button has been doing since it went down on a title.
  struct TTitleDrag {
    enum class TKind { Press, Move, Resize };

    TKind kind;
    size_t column;
    int startX;
    int startWidth;
    size_t target;  ///< The position that a moved column would take.
  };

  TGridGeometry Geometry() const;
  int RowCount() const;
  QRect RectInSight(size_t column, const QRect& band) const;
  TFooterParams FooterParams(size_t column) const;
  std::optional<int> DropX(const TGridGeometry& geometry) const;
  void DataChanged(TDataEvent event);
  void LayoutChanged();
  void ShowCurrentRow();

  void GoToRow(int row);
  void GoToColumn(size_t column);
  void StepColumn(int step);
  bool GoToCellAt(QPoint point);
  void PressTitle(int x);
  void DragTitle(int x);
  QString HintAt(QPoint point) const;

  TWeakRef<TDataSet> FDataSet;
  TDataSet::TSubscription FSubscription;
  TGridSetup FSetup;
  QColor FAlternateRowColor;
  int FCurrentRow = 0;  // as last announced: it stays put while an export walks the dataset
  size_t FCurrentColumn = 0;
  std::optional<TTitleDrag> FDrag;
  // Each costs a pass over all rows.
  mutable std::map<std::pair<std::string, TFooterKind>, std::string> FFooterValues;
};

}  // namespace vantrel
