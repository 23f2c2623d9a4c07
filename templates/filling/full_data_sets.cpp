/*
 * Turns whole-dataset tags into tables in two stages. While the bands are being filled, Add notes
 * the place and fields of a tag, and copies the records at once if the dataset may hold others
 * later. FillFullDataSets then settles the record counts, makes the rows of all tables in one
 * batch of edits, writes the tables and widens their columns. MakeRoom must run between counting
 * and writing: it works from the counts, and it replaces the row of each table by the one that
 * Write uses.
 */
#include "templates/filling/full_data_sets.h"

#include <algorithm>
#include <set>

#include "workbook/adapter.h"

namespace vantrel {
namespace {

std::vector<TFieldTag> FieldsOf(const TXlsDataSetRef& dataSet, bool useHiddenFields) {
  std::vector<TFieldTag> fields;
  for (int index = 0; index < dataSet->FieldCount(); ++index) {
    const IXlsField& field = dataSet->GetField(index);
    if (useHiddenFields || field.Visible()) fields.emplace_back(dataSet, field);
  }
  return fields;
}

// At the end of the dataset the record still has one empty value for each field, so a caller can
// index it by column.
ArrayOfVariant ReadRecord(const IXlsDataSet& dataSet, const std::vector<TFieldTag>& fields) {
  ArrayOfVariant record(fields.size());
  if (dataSet.Eof()) return record;
  std::ranges::transform(fields, record.begin(), ReadField);
  return record;
}

}  // namespace

void TFullDataSetList::Add(const TXlsDataSetRef& dataSet, int templateRow, TCellPosition cell) {
  TFullDataSet& table =
      FTables.emplace_back(TFullDataSet{dataSet, cell, FieldsOf(dataSet, FRun.report.UseHiddenFields)});
  // A dataset that stays the same for the whole sheet is not copied; Write reads it live.
  if (!RepeatsForOtherData(templateRow, *dataSet)) return;
  // It may be a detail, which will hold another master's records by the time the table is written.
  table.recordCount = dataSet->RecordCount();
  table.keptRecords.emplace();
  dataSet->First();
  for (int record = 0; record < std::min(table.recordCount, kSheetRows); ++record, dataSet->Next())
    table.keptRecords->push_back(ReadRecord(*dataSet, table.fields));
  // The copying has moved the dataset on, so it goes back to its first record before the bands
  // continue.
  dataSet->First();
}

// Follows the bands from the main one down to the innermost that holds the row. With a band over
// Orders, a tag for Lines in it gives true, since each order may bring other lines. A tag for
// Orders in that same band gives false, and so does a tag under no band that has a dataset.
bool TFullDataSetList::RepeatsForOtherData(int templateRow, const IXlsDataSet& dataSet) const {
  bool repeats = false;
  for (const TExcelBand* band = &FMain; band; band = band->ChildAt(templateRow)) {
    for (const TXlsDataSetRef& walked : band->DataSets) {
      if (walked->Name() == dataSet.Name()) return false;
      // The search goes on, because a band further in may still walk the dataset itself.
      repeats = true;
    }
  }
  return repeats;
}

void TFullDataSetList::FillFullDataSets() {
  for (TFullDataSet& table : FTables) {
    if (!table.keptRecords) table.recordCount = table.dataSet->RecordCount();
  }
  if (FRun.report.Cancelled) return;
  MakeRoom();
  for (TFullDataSet& table : FTables) Write(table);
  if (!FRun.report.Cancelled) WidenColumns();
}

// A date in a column narrower than its text shows as "###", and a text is cut by the cell beside it: a
// table's columns become as wide as their cells need, as the grid export's do, and never narrower than the
// template drew them. Only an adapter that measures text can tell.
void TFullDataSetList::WidenColumns() const {
  const auto* adapter = dynamic_cast<const TXLSAdapter*>(FRun.report.Adapter.Get());
  if (FTables.empty() || !adapter || !adapter->TextMeasurer) return;
  // Tables may share columns, and the set has each fitted once. Its ascending order is what lets
  // the loop below stop at the first column beyond the sheet.
  std::set<int> cols;
  const int first = FRun.file.GetBandFirstCol();
  for (const TFullDataSet& table : FTables)
    for (int column = 0; column < static_cast<int>(table.fields.size()); ++column)
      cols.insert(first + table.cell.Col + column);
  for (const int col : cols) {
    if (col > kSheetCols) break;
    const int drawn = FRun.file.GetColumnWidth(col);
    FRun.file.AutofitCols(col, col, false, 1);
    if (FRun.file.GetColumnWidth(col) < drawn) FRun.file.SetColumnWidth(col, drawn);
  }
}

// Tables that stand side by side share their rows.
void TFullDataSetList::MakeRoom() {
  // The tallest table on a row decides its height. The map goes from the top down, which the
  // running shift below depends on.
  std::map<int, int> heights;
  for (const TFullDataSet& table : FTables)
    heights[table.cell.Row] = std::max(heights[table.cell.Row], table.recordCount);

  std::vector<TRowEdit> edits;
  std::map<int, int> movedRows;
  int shift = 0;
  // The rows of an edit are numbered as if the edits before it were done. Take captions on row 5
  // with 3 records and on row 10 with none: row 6 gets 2 copies from row 7 on, the shift becomes
  // 2, the second captions move to row 12, and the empty record row 13 is deleted, which leaves a
  // shift of 1. One record needs no edit, as the template's own row holds it.
  for (const auto& [row, height] : heights) {
    const int first = (movedRows[row] = row + shift) + 1;
    if (height == 0) edits.push_back(TRowEdit::Delete(first, 1));
    if (height > 1) edits.push_back(TRowEdit::InsertAndCopy(first, first, first + 1, height - 1, false));
    if (height > kSheetRows - shift) break;  // the engine will refuse this edit
    shift += height - 1;
  }
  FRun.file.ApplyRowEdits(edits);
  for (TFullDataSet& table : FTables) table.cell.Row = movedRows.at(table.cell.Row);
}

void TFullDataSetList::Write(TFullDataSet& table) {
  const auto [top, left] = table.cell;
  const int width = static_cast<int>(table.fields.size());
  FRun.file.BeginRangeFill(top, left, top + table.recordCount, left + table.dataSet->VisibleFieldCount() - 1);
  std::vector<std::u16string> captions;
  for (int column = 0; column < width; ++column) {
    captions.push_back(ToUtf16(table.fields[column].field->DisplayName()));
    FRun.file.SetRangeFillValue(top, left + column, captions.back());
  }
  // Kept records are moved out as they are written, so a table can be written only once.
  const bool isLive = !table.keptRecords;
  if (isLive) table.dataSet->First();
  for (int record = 0; record < table.recordCount && !FRun.report.Cancelled; ++record) {
    ArrayOfVariant values =
        isLive ? ReadRecord(*table.dataSet, table.fields) : std::move((*table.keptRecords)[record]);
    for (int column = 0; column < width; ++column)
      WriteCell(captions[column], {top + 1 + record, left + column}, std::move(values[column]));
    if (isLive) table.dataSet->Next();
  }
  FRun.file.EndRangeFill();
}

void TFullDataSetList::WriteCell(std::u16string_view caption, TCellPosition cell, TVariant value) {
  TExcelFile& file = FRun.file;
  // Noted before FitToCell gets the value, so that the date format follows from the type the field
  // gave.
  const bool isDate = value.Is<TDateTime>();
  FRun.values.FitToCell(value);
  if (!file.SupportsParsedTemplate()) {
    FRun.CutToCell(value);
    return file.SetRangeFillValue(cell.Row, cell.Col, value);
  }
  const int xf = file.GetBandCellValueX(cell.Row, cell.Col).XF;
  TXlsCellValue content{std::move(value), isDate ? DateFormatFrom(xf) : xf};
  FRun.OfferCell(caption, cell.Row, cell.Col, content);
  // The cut comes after the handlers, which may have put in a longer text.
  FRun.CutToCell(content.Value);
  file.SetBandCellValueX(cell.Row, cell.Col, content);
}

// Copies the cell's format with the report's date format in it, or the default when that is blank.
// Each source format is added to the workbook once and then found in FDateFormats. A negative
// number starts from format 0 but is remembered as itself.
int TFullDataSetList::DateFormatFrom(int xf) {
  if (const auto found = FDateFormats.find(xf); found != FDateFormats.end()) return found->second;
  const std::string_view chosen = FRun.report.DateTimeFormat;
  TCellFormat format = FRun.file.GetFormat(std::max(xf, 0));
  format.Format = ToUtf16(Trim(chosen).empty() ? kDefaultDateTimeFormat : chosen);
  return FDateFormats[xf] = FRun.file.AddFormat(format);
}

}  // namespace vantrel
