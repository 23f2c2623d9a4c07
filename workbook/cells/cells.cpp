/*
 * Keeps a sheet's cells in a vector of rows, each row's cells sorted by column, and reads, writes,
 * formats and saves them. Lookups go through FindCell, a search within one row. Writes prepare the
 * new content first and then go to PutCell or RemoveCell, which make sure the row has a ROW
 * record, keep its column range in step and trim spare rows from the end. A shared text cell holds
 * only an index into the table that FStrings points to.
 */
#include "workbook/cells/cells.h"

#include <algorithm>

namespace vantrel {
namespace {

constexpr size_t kDimensionsSize = 14;
constexpr int kRowsPerBlock = 32;
constexpr size_t kRowSizeHint = 24;   // ROW with its header, and some room
constexpr size_t kCellSizeHint = 18;  // NUMBER, the largest record of a plain value

// The first cell in or right of the column. Rows are mostly written from left to right.
template <class Cells>
auto Seek(Cells& cells, int col) {
  // With cells up to column 9, a write to column 10 gets the end at once, so PutCell appends
  // without a search.
  if (cells.empty() || cells.back().column < col) return cells.end();
  return std::ranges::lower_bound(cells, col, {}, &TCellRecord::column);
}

}  // namespace

// IncludeCol can only widen the range, so it is rebuilt here after a cell is gone. The end is one
// past the last cell: cells in columns 2 and 5 give 2 and 6.
void TCells::TRow::FixColRange() {
  if (record)
    cells.empty() ? record->SetCols(0, 0) : record->SetCols(cells.front().column, cells.back().column + 1);
}

std::span<const TCellRecord> TCells::CellsOfRow(int row) const {
  // PutCell asks for the row above, which is -1 for the first row, and relies on the empty span.
  return row >= 0 && row < RowCount() ? std::span(FRows[row].cells) : std::span<const TCellRecord>();
}

const TCellRecord* TCells::FindCell(int row, int col) const {
  const std::span<const TCellRecord> cells = CellsOfRow(row);
  const auto found = Seek(cells, col);
  return found != cells.end() && found->column == col ? &*found : nullptr;
}

TCellRecord* TCells::FindMutableCell(int row, int col) {
  return const_cast<TCellRecord*>(FindCell(row, col));
}

TXlsCellValue TCells::ReadCellValue(int row, int col) const {
  CheckCell(row, col);
  const TCellRecord* cell = FindCell(row, col);
  if (!cell) return {};
  return {cell->GetValue(*FStrings), cell->xf, cell->Formula() != nullptr};
}

TRichCellValue TCells::ReadCell(int row, int col) const {
  const TCellRecord* cell = FindCell(row, col);
  // Only a shared string has runs to give. A position outside the sheet finds no cell either, so
  // it too ends up in ReadCellValue, whose CheckCell reports it.
  if (!cell || !cell->Is<TLabelSSTRecord>()) return {ReadCellValue(row, col), {}};
  TRichString text = FStrings->EntryRichText(std::get<TLabelSSTRecord>(cell->content).string);
  return {{std::move(text.Value), cell->xf}, std::move(text.Runs)};
}

void TCells::WriteCell(int row, int col, const TVariant& value, int xf, std::span<const TRTFRun> runs) {
  CheckCell(row, col);
  // Made before any row or cell is touched, so a failure here leaves the grid unchanged.
  TCellRecord::TContent content = ContentFor(value, runs, *FStrings);
  if (xf < 0) xf = KeptXF(row, col);
  // A blank cell is stored only to carry a format that differs from its row's or column's. Where
  // that default is 15, a blank with 20 is kept and one with 15 is removed.
  if (std::holds_alternative<TBlankRecord>(content) && xf == DefaultXF(row, col)) return RemoveCell(row, col);
  PutCell(row, {std::move(content), static_cast<uint8_t>(col), static_cast<uint16_t>(xf)});
}

void TCells::WriteCellFormula(int row, int col, std::optional<TFormulaRecord> formula) {
  CheckCell(row, col);
  if (!formula) return RemoveCell(row, col);
  PutCell(row,
          {Box(std::move(*formula)), static_cast<uint8_t>(col), static_cast<uint16_t>(KeptXF(row, col))});
  // ForEachFormula skips rows without this mark. Overwriting the formula later leaves it set,
  // which costs only a wasted scan.
  FRows[row].mayHoldFormulas = true;
}

void TCells::SetCellXF(int row, int col, int xf) {
  if (TCellRecord* cell = FindMutableCell(row, col)) {
    if (xf >= 0) cell->xf = xf;
  } else {
    WriteCell(row, col, Null, xf);
  }
}

int TCells::KeptXF(int row, int col) const {
  const TCellRecord* cell = FindCell(row, col);
  return cell ? cell->xf : DefaultXF(row, col);
}

int TCells::DefaultXF(int row, int col) const {
  // The row's format wins over the column's.
  if (const TRowRecord* record = FindRow(row); record && record->HasFormat()) return record->XF();
  const TColInfo* info = FColInfos.Find(col);
  return info ? info->XF : kDefaultXF;
}

void TCells::PutCell(int row, TCellRecord cell) {
  // EnsureRow may grow FRows and move its rows, so the reference to the cells is taken only after
  // it.
  EnsureRow(row).IncludeCol(cell.column);
  std::vector<TCellRecord>& cells = FRows[row].cells;
  if (cells.empty()) cells.reserve(CellsOfRow(row - 1).size());
  if (const auto place = Seek(cells, cell.column); place != cells.end() && place->column == cell.column) {
    *place = std::move(cell);
  } else {
    cells.insert(place, std::move(cell));
  }
  FCellRowCount = std::max(FCellRowCount, row + 1);
  TrimRows(row + 1);
}

void TCells::RemoveCell(int row, int col) {
  EnsureRow(row);
  if (FindCell(row, col)) {
    TRow& line = FRows[row];
    line.cells.erase(Seek(line.cells, col));
    line.FixColRange();
    // An automatic height goes with the record, since SaysNothing does not count it as the row's
    // own.
    if (line.SaysNothing()) line.record.reset();
  }
  // Also drops a row that EnsureRow has just added: with five rows in use, removing a cell in row
  // 9 grows the grid to ten rows and trims it back to five.
  TrimRows(0);
}

void TCells::TrimRows(int keptCount) {
  // Writing one cell must not change the height of some other row.
  while (RowCount() > keptCount && FRows.back().IsSpare()) FRows.pop_back();
  // Lowered only when rows are dropped, so a row that has lost its cells but stays in the grid
  // still counts.
  FCellRowCount = std::min(FCellRowCount, RowCount());
}

const TRowRecord* TCells::FindRow(int row) const {
  return row >= 0 && row < RowCount() && FRows[row].record ? &*FRows[row].record : nullptr;
}

TRowRecord& TCells::EnsureRow(int row) {
  CheckCell(row, 0);
  if (row >= RowCount()) FRows.resize(row + 1);
  std::optional<TRowRecord>& record = FRows[row].record;
  return record ? *record : record.emplace();
}

int TCells::ColCount() const {
  int count = 0;
  for (const TRow& row : FRows) count = std::max(count, row.record ? row.record->EndCol() : 0);
  return count;
}

int TCells::MaxRowOutlineLevel() const {
  int level = 0;
  for (const TRow& row : FRows) level = std::max(level, row.record ? row.record->OutlineLevel() : 0);
  return level;
}

void TCells::SetRowFormat(int row, int xf) {
  EnsureRow(row).SetXF(xf);
  // A cell's own format hides its row's, so the cells already there must be changed too.
  for (TCellRecord& cell : FRows[row].cells) cell.xf = xf;
}

void TCells::SetColumnFormat(int col, int xf, uint16_t defaultWidth) {
  FColInfos.Ensure(col, defaultWidth).XF = xf;
  for (int row = 0; row < RowCount(); ++row) {
    if (TCellRecord* cell = FindMutableCell(row, col)) cell->xf = xf;
  }
}

void TCells::AddStringReferences() const {
  for (const TRow& row : FRows) {
    for (const TCellRecord& cell : row.cells) {
      if (const auto* label = std::get_if<TLabelSSTRecord>(&cell.content))
        FStrings->AddReference(label->string);
    }
  }
}

size_t TCells::SavedSizeHint() const {
  size_t cells = 0;
  for (const TRow& row : FRows) cells += row.cells.size();
  return kRowSizeHint * FRows.size() + kCellSizeHint * cells;
}

void TCells::SaveCells(TRecordWriter& out, bool clearCachedResults) const {
  const auto top = std::ranges::find_if(FRows, [](const TRow& row) { return row.record.has_value(); });
  const TArea used{{static_cast<int>(top - FRows.begin()), RowCount() - 1}, {0, std::max(ColCount() - 1, 0)}};
  SaveCellBlocks(out, used, clearCachedResults);
}

void TCells::SaveCellBlocks(TRecordWriter& out, const TArea& range, bool clearCachedResults) const {
  out.Header(rec::kDimensions, kDimensionsSize).U32(range.rows.first).U32(range.rows.last + 1);
  out.U16(range.cols.first).U16(range.cols.last + 1).U16(0);

  const int end = std::min(range.rows.last + 1, RowCount());
  // Each block writes its ROW records before its cells. Blocks are counted from the first row of
  // the range: rows 5 to 40 make blocks 5 to 36 and 37 to 40.
  for (int block = range.rows.first; block < end; block += kRowsPerBlock) {
    const int blockEnd = std::min(block + kRowsPerBlock, end);
    for (int row = block; row < blockEnd; ++row) {
      if (const TRowRecord* record = FindRow(row)) record->SaveRangeToStream(out, row, range.cols);
    }
    for (int row = block; row < blockEnd; ++row) {
      const std::span<const TCellRecord> cells = CellsOfRow(row);
      // The second Seek finds the first cell beyond the range, which ends the half-open span.
      SaveCellRecords(out, row, {Seek(cells, range.cols.first), Seek(cells, range.cols.last + 1)}, *FStrings,
                      clearCachedResults);
    }
  }
}

}  // namespace vantrel
