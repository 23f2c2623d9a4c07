// Rows and columns: inserting and deleting them, and their sizes, formats and outline levels.
#include <algorithm>

#include "platform/core/scope_exit.h"
#include "workbook/file/xls_file.h"
#include "workbook/sheets/edit_batch.h"
#include "workbook/text/autofit.h"

namespace vantrel {
namespace {

// What ROW and COLINFO records may hold ([MS-XLS] 2.4.221, 2.4.53), and the deepest outline.
constexpr int kMaxRowHeight = 8192;
constexpr int kMaxColumnWidth = 65280;
constexpr int kMaxOutlineLevel = 7;

TEdit Insertion(const TRowEdit& edit, TAxis axis) {
  const std::string_view refused =
      axis == TAxis::Rows ? msg::kBadInsertArguments : msg::kBadInsertColsArguments;
  const int lines = MaxLine(axis) + 1;
  const bool sourceOnSheet = edit.firstRow >= 1 && edit.firstRow <= edit.lastRow && edit.lastRow <= lines;
  const bool splitsSource = edit.row > edit.firstRow && edit.row <= edit.lastRow;
  if (!sourceOnSheet || splitsSource || edit.row < 1 || edit.row > lines || edit.count < 0) Fail(refused);
  const TSpan source{edit.firstRow - 1, edit.lastRow - 1};
  if (edit.row - 1 + int64_t{edit.count} * source.Size() > lines) Fail(refused);
  return TEdit::Insert(source, edit.row - 1, edit.count, edit.onlyFormulas);
}

/// What lies beyond the sheet's end is already gone.
TEdit Deletion(const TRowEdit& edit, TAxis axis) {
  if (edit.row < 1) CheckIndex(edit.row, axis == TAxis::Rows ? "Row" : "Column", 1, MaxLine(axis) + 1);
  const int linesLeft = std::max(MaxLine(axis) + 2 - edit.row, 0);
  return TEdit::Delete(edit.row - 1, std::clamp(edit.count, 0, linesLeft));
}

TEdit Checked(const TRowEdit& edit, TAxis axis) {
  return edit.kind == TRowEdit::TKind::Delete ? Deletion(edit, axis) : Insertion(edit, axis);
}

/// The edits up to the first whose arguments are refused, which ends the batch.
TEditBatch BatchOf(TAxis axis, std::span<const TRowEdit> edits) {
  TEditBatch batch(axis);
  try {
    for (const TRowEdit& edit : edits) batch.Add(Checked(edit, axis));
  } catch (const Exception& refusal) {
    batch.Refuse(refusal.what());
  }
  return batch;
}

}  // namespace

void TXLSFile::ApplyEdits(TAxis axis, std::span<const TRowEdit> edits) {
  if (edits.empty()) return;
  BatchOf(axis, edits).ApplyTo(Workbook(), SheetIndex());
  FModified = true;
}

void TXLSFile::ApplyRowEdits(std::span<const TRowEdit> edits) { ApplyEdits(TAxis::Rows, edits); }

void TXLSFile::InsertAndCopyRows(int firstRow, int lastRow, int destRow, int count, bool onlyFormulas) {
  ApplyEdits(TAxis::Rows,
             std::array{TRowEdit::InsertAndCopy(firstRow, lastRow, destRow, count, onlyFormulas)});
}

void TXLSFile::InsertAndCopyCols(int firstCol, int lastCol, int destCol, int count, bool onlyFormulas) {
  ApplyEdits(TAxis::Cols,
             std::array{TRowEdit::InsertAndCopy(firstCol, lastCol, destCol, count, onlyFormulas)});
}

void TXLSFile::DeleteRows(int row, int count) {
  ApplyEdits(TAxis::Rows, std::array{TRowEdit::Delete(row, count)});
}

void TXLSFile::DeleteCols(int col, int count) {
  ApplyEdits(TAxis::Cols, std::array{TRowEdit::Delete(col, count)});
}

std::vector<int> TXLSFile::MarkedRows(std::u16string_view mark) const {
  std::vector<int> rows;
  const TWorkSheet* sheet = Worksheet();
  for (int row = sheet ? sheet->Cells.CellRowCount() : 0; row >= 1; --row) {
    if (GetCellValue(row, 1).AsWideText() == mark) rows.push_back(row);
  }
  return rows;
}

void TXLSFile::DeleteMarkedRows(std::u16string_view mark) {
  if (!Worksheet()) return;
  std::vector<TRowEdit> edits;
  for (const int row : MarkedRows(mark)) edits.push_back(TRowEdit::Delete(row, 1));
  FModified = true;
  ApplyRowEdits(edits);
}

int TXLSFile::GetDefaultRowHeight() const {
  const TWorkSheet* sheet = Worksheet();
  return sheet ? sheet->DefaultSize(TAxis::Rows) : TDefRowHeightRecord::Height.whenAbsent;
}

int TXLSFile::GetDefaultColWidth() const {
  constexpr int kWithoutColumns = 10;
  const TWorkSheet* sheet = Worksheet();
  return sheet ? sheet->DefaultSize(TAxis::Cols) : kWithoutColumns;
}

int TXLSFile::GetRowHeight(int row) const {
  const TWorkSheet* sheet = Worksheet();
  return sheet ? sheet->Size(TAxis::Rows, row - 1) : 0;
}

void TXLSFile::SetRowHeight(int row, int value) {
  CheckIndex(value, "RowHeight", 0, kMaxRowHeight);
  if (TWorkSheet* sheet = Worksheet()) sheet->SetRowHeight(row - 1, value);
}

int TXLSFile::GetColumnWidth(int col) const {
  const TWorkSheet* sheet = Worksheet();
  return sheet ? sheet->Size(TAxis::Cols, col - 1) : 0;
}

void TXLSFile::SetColumnWidth(int col, int value) {
  CheckIndex(value, "ColumnWidth", 0, kMaxColumnWidth);
  if (TWorkSheet* sheet = Worksheet()) sheet->SetColumnWidth(col - 1, value);
}

int TXLSFile::GetRowHeightVisible(int row) const { return GetRowHidden(row) ? 0 : GetRowHeight(row); }

int TXLSFile::GetColumnWidthVisible(int col) const { return GetColumnHidden(col) ? 0 : GetColumnWidth(col); }

bool TXLSFile::GetRowHidden(int row) const {
  const TWorkSheet* sheet = Worksheet();
  return sheet && sheet->Hidden(TAxis::Rows, row - 1);
}

void TXLSFile::SetRowHidden(int row, bool value) {
  if (TWorkSheet* sheet = Worksheet()) sheet->SetRowHidden(row - 1, value);
}

bool TXLSFile::GetColumnHidden(int col) const {
  const TWorkSheet* sheet = Worksheet();
  return sheet && sheet->Hidden(TAxis::Cols, col - 1);
}

void TXLSFile::SetColumnHidden(int col, bool value) {
  TWorkSheet* sheet = Worksheet();
  if (sheet && col >= 1 && col <= kSheetCols) sheet->SetColumnHidden(col - 1, value);
}

bool TXLSFile::GetRowOptions(int row) const {
  const TWorkSheet* sheet = Worksheet();
  return !sheet || sheet->IsAutoRowHeight(row - 1);
}

void TXLSFile::SetRowOptions(int row, bool value) {
  if (TWorkSheet* sheet = Worksheet()) sheet->SetAutoRowHeight(row - 1, value);
}

int TXLSFile::GetRowFormat(int row) const {
  const TWorkSheet* sheet = Worksheet();
  return sheet ? sheet->RowFormat(row - 1) : 0;
}

void TXLSFile::SetRowFormat(int row, int xf) {
  TWorkSheet* sheet = Worksheet();
  if (!sheet) return;
  CheckXF(xf);
  sheet->Cells.SetRowFormat(row - 1, xf);
}

int TXLSFile::GetColumnFormat(int col) const {
  const TWorkSheet* sheet = Worksheet();
  return sheet ? sheet->ColumnFormat(col - 1) : kNoXF;
}

void TXLSFile::SetColumnFormat(int col, int xf) {
  TWorkSheet* sheet = Worksheet();
  if (!sheet) return;
  CheckXF(xf);
  sheet->SetColumnFormat(col - 1, xf);
}

int TXLSFile::GetRowOutlineLevel(int row) const {
  const TWorkSheet* sheet = Worksheet();
  return sheet ? sheet->OutlineLevel(TAxis::Rows, row - 1) : 0;
}

void TXLSFile::SetRowOutlineLevel(int firstRow, int lastRow, int level) {
  CheckIndex(level, "RowOutlineLevel", 0, kMaxOutlineLevel);
  // Both ends first, so that a refusal changes nothing.
  for (const int row : {firstRow, lastRow}) CheckIndex(row, "Row", 1, kSheetRows);
  if (TWorkSheet* sheet = Worksheet())
    sheet->SetOutlineLevel(TAxis::Rows, {firstRow - 1, lastRow - 1}, level);
}

int TXLSFile::GetColOutlineLevel(int col) const {
  const TWorkSheet* sheet = Worksheet();
  return sheet ? sheet->OutlineLevel(TAxis::Cols, col - 1) : 0;
}

void TXLSFile::SetColOutlineLevel(int firstCol, int lastCol, int level) {
  CheckIndex(level, "ColOutlineLevel", 0, kMaxOutlineLevel);
  for (const int col : {firstCol, lastCol}) CheckIndex(col, "Column", 1, kSheetCols);
  if (TWorkSheet* sheet = Worksheet())
    sheet->SetOutlineLevel(TAxis::Cols, {firstCol - 1, lastCol - 1}, level);
}

const ITextMeasurer& TXLSFile::TextMeasurer() const {
  if (!FOwnerAdapter || !FOwnerAdapter->TextMeasurer) Fail(msg::kNoTextMeasurer);
  return *FOwnerAdapter->TextMeasurer;
}

void TXLSFile::AutofitRows(int firstRow, int lastRow, bool autofitNotAutofittingRows,
                           bool keepHeightAutomatic, double adjustment) {
  if (!Worksheet()) return;
  const TAutofitRange rows{firstRow, lastRow, adjustment};
  for (const auto [row, height] : AutofitRowHeights(*this, TextMeasurer(), rows, autofitNotAutofittingRows)) {
    const bool wasAutomatic = GetRowOptions(row);
    SetRowHeight(row, std::clamp(height, 0, kMaxRowHeight));
    if (keepHeightAutomatic) SetRowOptions(row, wasAutomatic);
  }
}

void TXLSFile::AutofitCols(int firstCol, int lastCol, bool ignoreStrings, double adjustment) {
  if (!Worksheet()) return;
  const TAutofitRange cols{firstCol, lastCol, adjustment};
  for (const auto [col, width] : AutofitColumnWidths(*this, TextMeasurer(), cols, ignoreStrings))
    SetColumnWidth(col, std::clamp(width, 0, kMaxColumnWidth));
}

void TXLSFile::AutofitRowsOnWorkbook(bool autofitNotAutofittingRows, bool keepHeightAutomatic,
                                     double adjustment) {
  const ScopeExit restore([this, active = FActiveSheet] { FActiveSheet = active; });
  for (FActiveSheet = 1; FActiveSheet <= GetSheetCount(); ++FActiveSheet)
    AutofitRows(1, GetMaxRow(), autofitNotAutofittingRows, keepHeightAutomatic, adjustment);
}

}  // namespace vantrel
