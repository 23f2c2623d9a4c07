// Cells, by their own columns and through the window of a band.
#include <algorithm>

#include "workbook/date_serials.h"
#include "workbook/file/xls_file.h"
#include "workbook/formulas/formula_text.h"
#include "workbook/text/typed_input.h"

namespace vantrel {
namespace {

// Shifts where each run starts, to pass between counting characters from 1 and from 0. The sum is
// an int held at 0 or above before it is narrowed: a run at 0 moved by -1 stays at 0, where a
// plain cast to uint16_t would give 65535.
TRTFRunList MovedRuns(TRTFRunList runs, int by) {
  for (TRTFRun& run : runs) run.FirstChar = static_cast<uint16_t>(std::max(run.FirstChar + by, 0));
  return runs;
}

}  // namespace

// Gives the runs as the sheet stores them, counted from 0; GetCellValueRich moves them for its
// callers. A sheet of another kind reads as a default value, not as a failure.
TRichCellValue TXLSFile::ReadCell(int row, int col) const {
  const TWorkSheet* sheet = Worksheet();
  return sheet ? sheet->Cells.ReadCell(row - 1, col - 1) : TRichCellValue{};
}

// The value setters end here, so the format check and the modified mark live in one place. The
// check comes before the write: a bad format number leaves both the cell and FModified as they
// were. kNoXF passes unchecked, for callers that name no format.
void TXLSFile::WriteCell(int row, int col, const TVariant& value, int xf, std::span<const TRTFRun> runs) {
  TWorkSheet* sheet = Worksheet();
  if (!sheet) return;
  if (xf != kNoXF) CheckXF(xf);
  sheet->Cells.WriteCell(row - 1, col - 1, value, xf, runs);
  FModified = true;
}

TVariant TXLSFile::GetCellValue(int row, int col) const { return GetCellValueX(row, col).Value; }

void TXLSFile::SetCellValue(int row, int col, const TVariant& value) { WriteCell(row, col, value, kNoXF); }

TXlsCellValue TXLSFile::GetCellValueX(int row, int col) const {
  const TWorkSheet* sheet = Worksheet();
  return sheet ? sheet->Cells.ReadCellValue(row - 1, col - 1) : TXlsCellValue{};
}

void TXLSFile::SetCellValueX(int row, int col, const TXlsCellValue& value) {
  WriteCell(row, col, value.Value, value.XF);
}

TRichCellValue TXLSFile::GetCellValueRich(int row, int col) const {
  TRichCellValue cell = ReadCell(row, col);
  cell.Runs = MovedRuns(std::move(cell.Runs), 1);
  return cell;
}

// Undoes the shift of GetCellValueRich, so runs read there can be written back here unchanged.
void TXLSFile::SetCellValueRich(int row, int col, const TXlsCellValue& value, const TRTFRunList& runs) {
  WriteCell(row, col, value.Value, value.XF, MovedRuns(runs, -1));
}

// The lookup is used twice: for the cell itself and, passed on to Text, for whatever other cells'
// formulas the text depends on. It takes positions counted from 0. A cell without a formula, or a
// missing one, gives an empty text.
std::u16string TXLSFile::GetCellFormula(int row, int col) const {
  const TWorkSheet* sheet = Worksheet();
  if (!sheet) return {};
  const auto formulaAt = [sheet](TCellPos at) {
    const TCellRecord* cell = sheet->Cells.FindCell(at.row, at.col);
    return cell ? cell->Formula() : nullptr;
  };
  const TCellPos cell{row - 1, col - 1};
  const TFormulaRecord* formula = formulaAt(cell);
  return formula ? formula->Text(Globals(), SheetIndex(), cell, formulaAt) : u"";
}

void TXLSFile::SetCellFormula(int row, int col, std::u16string_view formula) {
  SetCellFormulaValue(row, col, formula, {});
  if (Worksheet()) FModified = true;
}

// A date given as the result is first turned into Excel's form under the workbook's own date
// system, so the same date can be stored differently in a 1904 workbook. An empty formula builds
// no record, and WriteCellFormula is then handed an empty optional.
void TXLSFile::SetCellFormulaValue(int row, int col, std::u16string_view formula, const TVariant& value) {
  TWorkSheet* sheet = Worksheet();
  if (!sheet) return;
  std::optional<TFormulaRecord> record;
  const TDateTime* date = value.If<TDateTime>();
  const TVariant result = date ? ExcelDateCell(*date, GetOptions1904Dates()) : value;
  if (!formula.empty()) record.emplace(ParseCellFormula(formula, Globals(), SheetIndex()), result);
  sheet->Cells.WriteCellFormula(row - 1, col - 1, std::move(record));
}

// A cell that does not exist answers kNoXF, as does a sheet of another kind; row and column
// formats are not consulted.
int TXLSFile::GetCellFormat(int row, int col) const {
  const TWorkSheet* sheet = Worksheet();
  const TCellRecord* cell = sheet ? sheet->Cells.FindCell(row - 1, col - 1) : nullptr;
  return cell ? cell->xf : kNoXF;
}

void TXLSFile::SetCellFormat(int row, int col, int xf) {
  TWorkSheet* sheet = Worksheet();
  if (!sheet) return;
  if (xf != kNoXF) CheckXF(xf);
  sheet->Cells.SetCellXF(row - 1, col - 1, xf);
}

void TXLSFile::SetCellString(int row, int col, std::u16string_view text, std::u16string_view dateFormat,
                             std::u16string_view timeFormat) {
  if (Worksheet()) StoreTypedText(*this, {row, col}, text, nullptr, {dateFormat, timeFormat});
}

void TXLSFile::SetCellStringWithFormat(int row, int col, std::u16string_view text, const TCellFormat& format,
                                       std::u16string_view dateFormat, std::u16string_view timeFormat) {
  if (Worksheet()) StoreTypedText(*this, {row, col}, text, &format, {dateFormat, timeFormat});
}

int TXLSFile::GetMaxRow() const {
  const TWorkSheet* sheet = Worksheet();
  return sheet ? sheet->Cells.RowCount() : 0;
}

int TXLSFile::GetMaxCol() const {
  const TWorkSheet* sheet = Worksheet();
  return sheet ? sheet->Cells.ColCount() : 0;
}

// The row count is tested before FindRow, so a row below the last one with cells counts as empty
// without a lookup.
bool TXLSFile::IsEmptyRow(int row) const {
  const TWorkSheet* sheet = Worksheet();
  return !sheet || row > sheet->Cells.CellRowCount() || !sheet->Cells.FindRow(row - 1);
}

std::span<const TCellRecord> TXLSFile::CellsOfRow(int row) const {
  const TWorkSheet* sheet = Worksheet();
  return sheet ? sheet->Cells.CellsOfRow(row - 1) : std::span<const TCellRecord>();
}

int TXLSFile::GetColIndexCount(int row) const { return static_cast<int>(CellsOfRow(row).size()); }

// Turns a place among the row's stored cells, from 1, into a column. With cells in columns 1, 3
// and 6, index 2 gives 3, while 0 and 4 lie outside and give 0, which is no column.
int TXLSFile::GetColByIndex(int row, int index) const {
  const std::span<const TCellRecord> cells = CellsOfRow(row);
  return index >= 1 && index <= std::ssize(cells) ? cells[index - 1].column + 1 : 0;
}

// Finds the first stored cell at or to the right of the column; the binary search needs the row's
// cells in column order. With cells in columns 1, 3 and 6, column 3 gives 2 and column 4 gives 3.
// Column 7 gives 4, one past the count, for which GetColByIndex returns 0. An empty row gives 0.
int TXLSFile::GetColIndex(int row, int col) const {
  if (IsEmptyRow(row)) return 0;
  const std::span<const TCellRecord> cells = CellsOfRow(row);
  return static_cast<int>(std::ranges::lower_bound(cells, col - 1, {}, &TCellRecord::column) -
                          cells.begin()) +
         1;
}

// Takes the window from a defined name, numbered from 1. The columns are copied, so a later change
// to the name does not move the window.
void TXLSFile::SelectBandColumns(int rangeIndex) {
  const TNameRecord& name = Name(rangeIndex);
  FBandCols = {name.GetNameC1(), name.GetNameC2()};
}

int TXLSFile::GetBandFirstCol() const { return ColOfBand(0); }

// Rows below the last one with cells report no columns, so a loop over the band skips them.
int TXLSFile::GetBandColCount(int row) const {
  const TWorkSheet* sheet = Worksheet();
  return sheet && row <= sheet->Cells.CellRowCount() ? FBandCols.Size() : 0;
}

TVariant TXLSFile::GetBandCellValue(int row, int bandCol) const {
  return GetCellValue(row, ColOfBand(bandCol));
}

void TXLSFile::SetBandCellValue(int row, int bandCol, const TVariant& value) {
  SetCellValue(row, ColOfBand(bandCol), value);
}

TXlsCellValue TXLSFile::GetBandCellValueX(int row, int bandCol) const {
  return GetCellValueX(row, ColOfBand(bandCol));
}

void TXLSFile::SetBandCellValueX(int row, int bandCol, const TXlsCellValue& value) {
  SetCellValueX(row, ColOfBand(bandCol), value);
}

// Unlike GetCellValueRich, this leaves the runs counted from 0. SetBandCellValueRich expects them
// that way too, so band runs must not be mixed with those of the plain methods.
TRichCellValue TXLSFile::GetBandCellValueRich(int row, int bandCol) const {
  return ReadCell(row, ColOfBand(bandCol));
}

void TXLSFile::SetBandCellValueRich(int row, int bandCol, const TXlsCellValue& value,
                                    const TRTFRunList& runs) {
  WriteCell(row, ColOfBand(bandCol), value.Value, value.XF, runs);
}

void TXLSFile::SetRangeFillValue(int row, int bandCol, const TVariant& value) {
  SetBandCellValue(row, bandCol, value);
}

}  // namespace vantrel
