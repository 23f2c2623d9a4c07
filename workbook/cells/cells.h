// workbook/cells is a worksheet's grid: its rows, its columns and the cells between them.
#pragma once

#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "workbook/cells/cell_record.h"
#include "workbook/cells/col_info.h"
#include "workbook/cells/row_record.h"

namespace vantrel {

/// A row or column outside the sheet fails with kIndexOutOfRange, counted from 1, except in the functions
/// that say what they give for it. A write that fails leaves the cell as it was.
class TCells {
 public:
  explicit TCells(TSST& strings) : FStrings(&strings) {}

  TXlsCellValue ReadCellValue(int row, int col) const;
  TRichCellValue ReadCell(int row, int col) const;
  /// With kNoXF the cell keeps its format; a new one takes its row's or its column's.
  void WriteCell(int row, int col, const TVariant& value, int xf = kNoXF, std::span<const TRTFRun> runs = {});
  /// Without a formula, the cell is removed.
  void WriteCellFormula(int row, int col, std::optional<TFormulaRecord> formula);
  void SetCellXF(int row, int col, int xf);

  /// Null when there is no such cell.
  const TCellRecord* FindCell(int row, int col) const;
  /// In order of column; empty for any row without cells, outside the sheet too.
  std::span<const TCellRecord> CellsOfRow(int row) const;
  /// Calls `visit(row, col, formula)` for every formula cell.
  template <class Visit>
  void ForEachFormula(Visit visit);

  /// Null for a row without a ROW record, outside the sheet too.
  const TRowRecord* FindRow(int row) const;
  /// A row without a ROW record first gets a default one.
  TRowRecord& EnsureRow(int row);
  /// The rows up to the last that has a ROW record.
  int RowCount() const { return static_cast<int>(FRows.size()); }
  /// The rows up to the last that has held a cell.
  int CellRowCount() const { return FCellRowCount; }
  /// The columns up to the last that a ROW record says is in use.
  int ColCount() const;
  int MaxRowOutlineLevel() const;

  TColInfoList& ColInfos() { return FColInfos; }
  const TColInfoList& ColInfos() const { return FColInfos; }

  /// These give the format to the row or column, and to each cell it has.
  void SetRowFormat(int row, int xf);
  void SetColumnFormat(int col, int xf, uint16_t defaultWidth);

  /// Inserts, copies and deletes this sheet's rows or columns; its formulas follow. The plan must push off
  /// the sheet no line that LastHeldLine counts: CheckRoom makes sure of that for an edit by itself.
  void ApplyEdits(const TEditPlan& plan, const TSheetChange& change);
  /// Fails, with nothing changed, where an edit would push a cell, or a row that holds something of its own,
  /// off the sheet, and names the lines that it would push.
  void CheckRoom(TAxis axis, Shift shift) const;
  /// The last line that holds a cell or a ROW record with something of its own, which no edit may push off
  /// the sheet; -1 for none.
  int LastHeldLine(TAxis axis) const;
  /// Fails where an edit would delete, insert into or copy part of an array formula or a data table along
  /// the axis, as spreadsheet programs refuse to change part of an array. A whole block may go or move.
  void CheckBlocksWhole(TAxis axis, const TEdit& edit) const;
  /// Whether a cell belongs to an array formula or a data table that starts on another line. An edit that
  /// deletes the first line alone, or copies a line without it, may leave it pointing at no cell.
  bool HoldsBlocksAcross(TAxis axis) const;
  /// Lets the formulas follow the edits of another sheet.
  void ShiftForOtherSheet(const TEditPlan& plan, const TSheetChange& change);
  /// See RepointFormulaSheets.
  void RepointSheets(const TSheetChange& change);

  /// Counts each text cell in the shared strings, ahead of a save.
  void AddStringReferences() const;
  /// About the bytes SaveCells writes for plain values: room to reserve, not a bound.
  size_t SavedSizeHint() const;
  /// Writes DIMENSIONS, then the rows and their cells in blocks. The column information is not written.
  void SaveCells(TRecordWriter& out, bool clearCachedResults) const;
  void SaveCellBlocks(TRecordWriter& out, const TArea& range, bool clearCachedResults) const;

 private:
  friend class TCellLoader;

  struct TRow {
    std::optional<TRowRecord> record;  // present whenever there are cells
    std::vector<TCellRecord> cells;
    bool mayHoldFormulas = false;

    /// Holds no cell, and no format, flag or set height of its own: it may be pushed off the sheet. An
    /// automatic height is not the row's own, as it follows what the row holds.
    bool SaysNothing() const { return cells.empty() && !(record && record->IsModified()); }
    /// Holds nothing but defaults, its height too: trimmed from the sheet's end, it loses nothing.
    bool IsSpare() const { return SaysNothing() && (!record || record->HasDefaultHeight()); }
    void FixColRange();
    void FollowEdits(const TEditPlan& plan, TSteps steps, const TSheetChange& change, int row);
    TRow CopyForRow(int row, int offset, const TEdit& edit) const;
    void EditColumns(const TEdit& edit, int row);
  };

  /// A row with a ROW record on its way through a plan.
  struct TTraveller {
    TSpan line;
    TRow* row;
    size_t followed;  // its formulas have followed the steps before this one
    bool heldCells;

    void CatchUp(const TEditPlan& plan, size_t end, const TSheetChange& change);
  };

  TCellRecord* FindMutableCell(int row, int col);
  int KeptXF(int row, int col) const;
  int DefaultXF(int row, int col) const;
  void PutCell(int row, TCellRecord cell);
  void RemoveCell(int row, int col);
  void TrimRows(int keptCount);
  /// The first and the last line from `from` on that hold what may not leave the sheet; none when none do.
  std::optional<TSpan> HeldLinesFrom(TAxis axis, int from) const;
  void ApplyRowEdits(const TEditPlan& plan, const TSheetChange& change);
  std::vector<TTraveller> TravelRows(const TEditPlan& plan, const TSheetChange& change, int first,
                                     std::deque<TRow>& copies);
  void PlaceRows(int first, std::span<const TTraveller> travellers);
  void ApplyColEdit(const TEditPlan& plan, size_t step, const TSheetChange& change);

  TSST* FStrings;
  std::vector<TRow> FRows;
  int FCellRowCount = 0;
  TColInfoList FColInfos;
};

template <class Visit>
void TCells::ForEachFormula(Visit visit) {
  for (int row = 0; row < RowCount(); ++row) {
    if (!FRows[row].mayHoldFormulas) continue;
    for (TCellRecord& cell : FRows[row].cells) {
      if (TFormulaRecord* formula = cell.Formula()) visit(row, int{cell.column}, *formula);
    }
  }
}

}  // namespace vantrel
