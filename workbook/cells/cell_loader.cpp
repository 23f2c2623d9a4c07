/*
 * Turns a worksheet's records into rows of cells. Load appends each cell to its row in the order
 * of the records; Finish then sorts the cells, completes the row records and expands shared
 * formulas, so it must run after the last Load. A row's record may come before or after its cells,
 * as RowAt makes the row for whichever is first.
 */
#include "workbook/cells/cell_loader.h"

#include "workbook/cells/cell_layout.h"

namespace vantrel {
namespace {

using namespace cell_layout;

// Of two records for one cell, the later counts.
void OrderByColumn(std::vector<TCellRecord>& cells) {
  // Columns that rise strictly need no work, and an equal pair counts as out of order here, so
  // duplicates get past this test.
  if (std::ranges::adjacent_find(cells, std::greater_equal(), &TCellRecord::column) == cells.end()) return;
  // Reversing puts the later record first, the stable sort keeps it first, and unique keeps the
  // first of equals. Columns 2a, 1, 2b become 2b, 1, 2a, then 1, 2b, 2a, and end as 1, 2b.
  std::ranges::reverse(cells);
  std::ranges::stable_sort(cells, {}, &TCellRecord::column);
  cells.erase(std::ranges::unique(cells, {}, &TCellRecord::column).begin(), cells.end());
}

}  // namespace

bool TCellLoader::Load(const TRecordView& record, TRecordReader& reader) {
  // Checks that the record is long enough for the place and the value. The content is built before
  // AddCell runs, so the check also covers the row, column and XF read there.
  const auto withValueOf = [&](size_t size) { return record.Require(kValue + size); };
  switch (record.id) {
    case rec::kBlank:
      AddCell(withValueOf(0), TBlankRecord{});
      return true;
    case rec::kRK:
      AddCell(record.data, TRKRecord{withValueOf(sizeof(uint32_t)).U32(kValue)});
      return true;
    case rec::kNumber:
      AddCell(record.data, TNumberRecord{withValueOf(sizeof(double)).F64(kValue)});
      return true;
    case rec::kBoolErr:
      AddCell(record.data, TBoolErrRecord{withValueOf(2).U8(kValue), record.data.U8(kIsError)});
      return true;
    case rec::kLabelSst:
      AddCell(record.data,
              TLabelSSTRecord{FCells.FStrings->AttachToSST(withValueOf(sizeof(uint32_t)).U32(kValue))});
      return true;
    case rec::kLabel:
    case rec::kRString:
      AddCell(withValueOf(0), Box(TLabelRecord{TBaseRecord(record)}));
      return true;
    case rec::kFormula:
      AddCell(record.data, Box(FFormulas.Load(record, reader)));
      // Without the flag, later edits would pass over this row's formulas.
      RowAt(record.data.U16(kRow)).mayHoldFormulas = true;
      return true;
    case rec::kMulBlank:
    case rec::kMulRK:
      AddMultiple(record);
      return true;
    case rec::kRow:
      AddRow(record);
      return true;
    case rec::kColInfo:
      FCells.FColInfos.AddRecord(record);
      return true;
    // These belong to a formula, whose loading is given the reader for them; one that turns up
    // here has no formula before it.
    case rec::kString:
    case rec::kShrFmla:
    case rec::kArray:
    case rec::kTable:
      Fail(msg::kRecordsInvalid);
    default:
      return false;
  }
}

void TCellLoader::Finish() {
  for (int row = 0; row < FCells.RowCount(); ++row) {
    std::vector<TCellRecord>& cells = FCells.FRows[row].cells;
    if (cells.empty()) continue;
    OrderByColumn(cells);
    // Saving trusts the ROW records, and some writers leave them out or leave their columns empty.
    TRowRecord& record = FCells.EnsureRow(row);
    record.IncludeCol(cells.front().column);
    record.IncludeCol(cells.back().column);
    // Rows come in rising order, so this ends as one past the last row with cells.
    FCells.FCellRowCount = row + 1;
  }
  if (!FFormulas.HasSharedFormulas()) return;
  FCells.ForEachFormula([&](int row, int col, TFormulaRecord& formula) {
    FFormulas.ExpandSharedFormula(formula, {row, col});
  });
}

void TCellLoader::AddRow(const TRecordView& record) {
  const TRowRecord loaded(record);
  std::optional<TRowRecord>& place = RowAt(record.data.U16(kRow)).record;
  // A second ROW record for a row is an error, unlike a second record for a cell.
  if (place) Fail(msg::kDuplicatedRow);
  place = loaded;
}

void TCellLoader::AddMultiple(const TRecordView& record) {
  const ByteView data = record.Require(kRunOverhead);
  const bool blanks = record.id == rec::kMulBlank;
  const size_t stride = blanks ? kBlankInRun : kRKInRun;
  // The count comes from the length, not from the last column: 24 bytes of MULRK hold (24 - 6) / 6
  // = 3 cells.
  const size_t count = (data.size() - kRunOverhead) / stride;
  for (size_t i = 0; i < count; ++i) {
    const ByteView cell = data.Sub(kRunCells + i * stride, stride);
    Append(data.U16(kRow), data.U16(kColumn) + static_cast<int>(i), cell.U16(0),
           blanks ? TCellRecord::TContent() : TRKRecord{cell.U32(kRKAfterXF)});
  }
}

void TCellLoader::AddCell(ByteView data, TCellRecord::TContent content) {
  Append(data.U16(kRow), data.U16(kColumn), data.U16(kXF), std::move(content));
}

void TCellLoader::Append(int row, int col, uint16_t xf, TCellRecord::TContent content) {
  // Some writers format one column too many.
  if (col > kMaxCol && std::holds_alternative<TBlankRecord>(content)) return;
  // Must come before RowAt, which grows the grid to whatever row it is given, and before the
  // column is narrowed to a byte.
  CheckCell(row, col);
  std::vector<TCellRecord>& cells = RowAt(row).cells;
  // Takes the row above as a guess of the size. For row 0 this asks for row -1.
  if (cells.empty()) cells.reserve(FCells.CellsOfRow(row - 1).size());
  cells.push_back({std::move(content), static_cast<uint8_t>(col), xf});
}

TCells::TRow& TCellLoader::RowAt(int row) {
  if (row >= FCells.RowCount()) FCells.FRows.resize(row + 1);
  return FCells.FRows[row];
}

}  // namespace vantrel
