#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QAbstractScrollArea>
#include <QColor>

#include "platform/ui/grid_setup.h"

namespace vantrel {

class TDataSet;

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
  ~TDataGrid() override;

  /// The grid follows the dataset as it opens, closes, sorts and moves. Either may be destroyed first.
  void SetDataSet(TDataSet* dataSet);
  TDataSet* DataSet() const;

  /// With the widths and the order that the user has dragged the columns to.
  const TGridSetup& Setup() const;
  void SetSetup(TGridSetup setup);
  void SetAlternateRowColor(QColor color);

  /// The texts as they are shown.
  std::string CellText(size_t row, size_t column) const;
  std::string FooterText(size_t column) const;
  /// In the viewport; empty when out of sight.
  QRect TitleRect(size_t column) const;
  QRect CellRect(size_t row, size_t column) const;

  /// The grid neither sorts nor sets markers by itself. A double click on a title counts as two clicks.
  std::function<void(size_t column)> OnTitleBtnClick;
  /// These two come from data cells only, after their row has become the current one.
  std::function<void(size_t column)> OnCellClick;
  std::function<void()> OnDblClick;
  /// May change what a footer cell is about to show.
  std::function<void(const TGridColumn&, TFooterParams&)> OnGetFooterParams;
};

}  // namespace vantrel
