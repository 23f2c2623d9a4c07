// The "Workbook" stream as a whole: loading, saving, and the operations that concern all its sheets.
#pragma once

#include <memory>
#include <vector>

#include "workbook/sheets/worksheet.h"

namespace vantrel {

/// The globals and the sheets, with the operations that concern them all. Sheets count from 0, and a number
/// that names none fails with kInvalidSheetNumber.
class TWorkbook {
 public:
  TWorkbookGlobals Globals;

  /// Fills a new workbook, which is of no use after a failure. The stream need not outlive the call.
  void LoadWorkbookStream(ByteView stream);
  /// Without their cached results, formulas are computed when the file is opened.
  TBytes SaveWorkbookStream(bool clearCachedResults);
  /// A workbook of only a range of one worksheet.
  TBytes SaveWorkbookRange(int sheet, bool clearCachedResults, const TArea& range);

  int SheetCount() const { return static_cast<int>(FSheets.size()); }
  TSheet& Sheet(int sheet) const;
  /// Null for a sheet of another kind.
  TWorkSheet* WorksheetAt(int sheet) const { return Sheet(sheet).AsWorksheet(); }

  /// The tab that shows when the file is opened.
  int ActiveSheetIndex() const;
  void SelectSheet(int sheet);

  /// Inserts copies of sheet `copyFrom`, or empty worksheets when it is negative.
  void InsertSheets(int copyFrom, int before, int count);
  /// At least one sheet must remain.
  void DeleteSheets(int first, int count);
  /// Empties a worksheet, which keeps its names.
  void ResetWorksheet(int sheet);
  void DeleteDefinedName(int index);

  /// Inserts, copies and deletes rows or columns of a worksheet, once the drawing has traced the plan.
  /// Everything that refers to the sheet follows. TEditBatch is the way to make edits.
  void ApplyTracedEdits(int sheet, const TEditPlan& plan, const TShapePaths& paths);

 private:
  std::unique_ptr<TSheet> NewSheet(uint16_t sheetType);
  void OrderSheetsAsTabs(const std::vector<size_t>& positions);
  void CheckSheetList() const;
  void AssignCodeNames();
  int FirstVisibleSheet() const;
  int VisibleSheetNear(int sheet) const;
  void FollowDeletedNames(const TSheetChange& change);
  /// Lets the other sheets and the names follow the edits of a sheet.
  void FollowEditsElsewhere(int sheet, const TEditPlan& plan);

  std::vector<std::unique_ptr<TSheet>> FSheets;
};

}  // namespace vantrel
