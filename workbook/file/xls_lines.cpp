// Rows and columns: inserting and deleting them, and their sizes, formats and outline levels.
#include <algorithm>
#include <memory>
#include <optional>

#include "platform/core/scope_exit.h"
#include "workbook/file/xls_file.h"
#include "workbook/text/autofit.h"

namespace vantrel {
namespace {

// What ROW and COLINFO records may hold ([MS-XLS] 2.4.221, 2.4.53), and the deepest outline.
constexpr int kMaxRowHeight = 8192;
constexpr int kMaxColumnWidth = 65280;
constexpr int kMaxOutlineLevel = 7;

TEdit Insertion(const TRowEdit& edit, TAxis axis) {
  const int lines = MaxLine(axis) + 1;
  const bool sourceOnSheet = edit.firstRow >= 1 && edit.firstRow <= edit.lastRow && edit.lastRow <= lines;
  const bool splitsSource = edit.row > edit.firstRow && edit.row <= edit.lastRow;
  if (!sourceOnSheet || splitsSource || edit.row < 1 || edit.row > lines || edit.count < 0)
    Fail(msg::kBadInsertArguments);
  const TSpan source{edit.firstRow - 1, edit.lastRow - 1};
  if (edit.row - 1 + int64_t{edit.count} * source.Size() > lines) Fail(msg::kBadInsertArguments);
  return TEdit::Insert(source, edit.row - 1, edit.count, edit.onlyFormulas);
}

/// What lies beyond the sheet's end is already gone.
TEdit Deletion(const TRowEdit& edit, TAxis axis) {
  if (edit.row < 1) Fail(axis == TAxis::Rows ? msg::kInvalidRow : msg::kInvalidColumn, edit.row - 1);
  const int linesLeft = std::max(MaxLine(axis) + 2 - edit.row, 0);
  return TEdit::Delete(edit.row - 1, std::clamp(edit.count, 0, linesLeft));
}

TEdit Checked(const TRowEdit& edit, TAxis axis) {
  return edit.kind == TRowEdit::TKind::Delete ? Deletion(edit, axis) : Insertion(edit, axis);
}

/// None when an edit's arguments are refused.
std::optional<std::vector<TEdit>> CheckedAll(std::span<const TRowEdit> edits, TAxis axis) {
  std::vector<TEdit> checked;
  try {
    for (const TRowEdit& edit : edits) checked.push_back(Checked(edit, axis));
  } catch (const Exception&) {
    return std::nullopt;
  }
  return checked;
}

/// The edits from the first on that the workbook takes in one pass, checked. Runs that can are long, so
/// the search gallops.
std::vector<TEdit> LongestRun(TWorkbook& workbook, int sheet, TAxis axis, std::span<const TRowEdit> edits) {
  std::vector<TEdit> checked;
  size_t refused = edits.size() + 1;
  const auto fits = [&](size_t count) {
    try {
      while (checked.size() < count && checked.size() < refused)
        checked.push_back(Checked(edits[checked.size()], axis));
    } catch (const Exception&) {
      refused = checked.size();
    }
    return count <= refused && workbook.CanTakeInOnePass(sheet, axis, std::span(checked).first(count));
  };
  size_t low = 0;
  size_t high = 1;
  for (; high <= edits.size() && fits(high); high *= 2) low = high;
  high = std::min(high, edits.size() + 1);
  while (high - low > 1) {
    const size_t middle = low + (high - low) / 2;
    (fits(middle) ? low : high) = middle;
  }
  checked.erase(checked.begin() + static_cast<std::ptrdiff_t>(low), checked.end());
  return checked;
}

/// Gives what the edits give one by one, and fails where they do. Each run of edits that the workbook can
/// take in one pass is taken so.
void ApplyInRuns(TWorkbook& workbook, int sheet, TAxis axis, std::span<const TRowEdit> edits) {
  while (!edits.empty()) {
    const std::vector<TEdit> run = LongestRun(workbook, sheet, axis, edits);
    if (run.empty()) {
      workbook.ApplyEdits(sheet, axis, std::array{Checked(edits.front(), axis)});
      edits = edits.subspan(1);
      continue;
    }
    if (!workbook.TryApplyEdits(sheet, axis, run)) workbook.ApplyEdits(sheet, axis, run);
    edits = edits.subspan(run.size());
  }
}

/// A workbook of its own that is the same as this one, or none when it cannot be saved.
std::unique_ptr<TWorkbook> CopyOf(TWorkbook& workbook) {
  TBytes stream;
  try {
    stream = workbook.SaveWorkbookStream(false);
  } catch (const Exception&) {
    return nullptr;
  }
  auto copy = std::make_unique<TWorkbook>();
  copy->LoadWorkbookStream(stream);
  return copy;
}

}  // namespace

// What may fail, or may not give in one pass what the edits give one by one, is first made one by one on a
// copy: so a failure changes nothing, and says what the edit that fails says when it comes by itself.
void TXLSFile::ApplyEdits(TAxis axis, std::span<const TRowEdit> edits) {
  if (edits.empty()) return;
  const std::optional<std::vector<TEdit>> checked = CheckedAll(edits, axis);
  if (!checked || !Workbook().TryApplyEdits(SheetIndex(), axis, *checked)) {
    if (const std::unique_ptr<TWorkbook> rehearsal = CopyOf(Workbook()))
      ApplyInRuns(*rehearsal, SheetIndex(), axis, edits);
    FModified = true;
    ApplyInRuns(Workbook(), SheetIndex(), axis, edits);
  }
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
  if (TWorkSheet* sheet = Worksheet())
    sheet->SetOutlineLevel(TAxis::Rows, {firstRow - 1, lastRow - 1}, level);
}

int TXLSFile::GetColOutlineLevel(int col) const {
  const TWorkSheet* sheet = Worksheet();
  return sheet ? sheet->OutlineLevel(TAxis::Cols, col - 1) : 0;
}

void TXLSFile::SetColOutlineLevel(int firstCol, int lastCol, int level) {
  CheckIndex(level, "ColOutlineLevel", 0, kMaxOutlineLevel);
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
