// The editor's view of a template: the cells of one sheet with their widths, heights, merged ranges and
// formats, row and column headings, a tab for each sheet, and a formula bar that can be hidden.
#pragma once

#include <optional>
#include <vector>

#include <QWidget>

#include "templates/editor/sheet/sheet_model.h"

class QLabel;
class QLineEdit;
class QTabBar;
class QTableView;

namespace vantrel {

class TSheetView final : public QWidget {
 public:
  /// Shows the workbook's active sheet.
  explicit TSheetView(TTemplateDocument& document, QWidget* parent = nullptr);

  TSheetModel& Model() const { return *FModel; }
  QTableView& Grid() const { return *FGrid; }

  /// Counts from 1, as the workbook does. A hidden sheet has no tab and is not shown: false.
  bool ShowSheet(int sheet);
  int Sheet() const { return FSheet; }
  /// Of the workbook's active sheet; none without a selection, and on a sheet that has no cells.
  std::optional<TXlsCellRange> Selection() const;
  void Select(const TXlsCellRange& range);

  /// Takes what is being typed into a cell or the formula bar, as Enter would.
  void FinishEditing();

  void SetFormulaBarVisible(bool visible);

 private:
  void BuildTabs();
  void ApplySizes();
  void ShowCurrentCell();
  void EnterFormulaBar();

  TTemplateDocument& FDocument;
  TSheetModel* FModel;
  QWidget* FFormulaBar;
  QLabel* FCellName;
  QLineEdit* FFormula;
  QTableView* FGrid;
  QTabBar* FTabs;
  int FSheet = 0;
  // Rows and columns whose size or visibility the shown sheet set, to be undone for the next one.
  std::vector<int> FSizedRows, FSizedCols;
};

}  // namespace vantrel
