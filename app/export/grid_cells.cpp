/*
 * Turns the columns, records and footers of a grid into typed cells, without touching a workbook.
 * ExportColumns pairs each exported grid column with its dataset field, and Cell then gives the
 * value and kind of one record. Texts go through TextCell, which cuts them to a cell's capacity
 * and notes the cut. The columns keep plain pointers to the dataset's fields, so the dataset has
 * to outlive them.
 */
#include "app/export/grid_cells.h"

#include <algorithm>
#include <cmath>

#include "platform/core/format_settings.h"
#include "platform/core/numbers.h"
#include "platform/core/text.h"
#include "platform/ui/grid_footer.h"
#include "workbook/date_serials.h"
#include "workbook/text_routines.h"
#include "workbook/types.h"

namespace vantrel {
TExportCell TextCell(std::string_view text) { return TextCell(ToUtf16(text)); }

TExportCell TextCell(std::u16string text) {
  // Cutting changes the string in place, so it has to come before the move.
  const bool cut = CutToCell(text);
  return {std::move(text), TCellKind::Text, cut};
}

TExportCell FooterCell(std::string_view text, bool textColumn) {
  if (text.empty()) return {};
  if (!textColumn && FitsCellNumber(text)) {
    // Separators go before parsing: with "," as the separator, "1,234.50" becomes 1234.5. A text
    // that still does not parse stays text.
    if (const auto number =
            TryStrToFloat(ReplaceAll(text, std::string(1, FormatSettings().ThousandSeparator), "")))
      return {*number, TCellKind::Number};
  }
  return TextCell(text);
}

std::vector<TSheetRecords> SplitIntoSheets(int recordCount, int footerRowCount) {
  // With one footer row a sheet takes 65532 records, so 70000 records split into {0, 65532} and
  // {65532, 4468}.
  const int perSheet = kExportRowsPerSheet - std::max(footerRowCount, 0);
  std::vector<TSheetRecords> sheets;
  for (int first = 0; first < recordCount; first += perSheet)
    sheets.push_back({first, std::min(perSheet, recordCount - first)});
  return sheets;
}

TExportColumn::TExportColumn(const TGridColumn& column, const TField* field)
    : FCaption(column.caption), FField(field) {
  FIsText = field && (field->DataType() == TFieldType::Text || field->DataType() == TFieldType::Memo);
}

TExportCell TExportColumn::Cell(int row) const {
  if (!FField || FField->IsNull(row)) return {};
  if (FField->OnGetText) {
    // A code without a caption is taken as its value.
    std::string text = FField->DisplayText(row);
    // A caption goes as text even from a numeric field; an unchanged value falls through to the
    // switch and keeps its number or date kind.
    if (text != FField->AsString(row)) return TextCell(text);
  }
  switch (FField->DataType()) {
    case TFieldType::Integer:
    case TFieldType::Float:
    case TFieldType::Currency:
      return NumberCell(FField->Value(row));
    case TFieldType::DateTime: {
      const TVariant value = FField->Value(row);
      if (const auto* date = value.If<TDateTime>()) {
        TVariant serial = ExcelDateCell(*date, /*use1904=*/false);  // the export's workbook counts from 1900
        if (serial.IsText()) return TextCell(serial.AsText());
        // The day count is whole at midnight: 45000.0 is shown as a date, 45000.5 with its time.
        const bool midnight = date->days == std::floor(date->days);
        return {std::move(serial), midnight ? TCellKind::Date : TCellKind::DateTime};
      }
      return TextCell(value.AsText());
    }
    case TFieldType::Text:
    case TFieldType::Memo:
      // What an embedded database keeps as a number in a text column has no bytes of text.
      if (const std::string_view text = FField->TextView(row); !text.empty()) return TextCell(text);
      return TextCell(FField->AsString(row));
    case TFieldType::Blob:
      break;
  }
  // Blobs, and types without a case above, go as their display text.
  return TextCell(FField->DisplayText(row));
}

// An embedded database may hold a text in a number column: it goes as the text it is.
TExportCell TExportColumn::NumberCell(TVariant value) const {
  if (value.IsText() || NumberToCell(value)) return TextCell(value.AsText());
  return {std::move(value), TCellKind::Number};
}

std::vector<size_t> ExportedPositions(const TGridSetup& setup) {
  std::vector<size_t> positions = setup.VisibleColumns();
  if (positions.size() > static_cast<size_t>(kSheetCols)) positions.resize(kSheetCols);
  return positions;
}

std::vector<TExportColumn> ExportColumns(const TDataSet& dataSet, const TGridSetup& setup) {
  std::vector<TExportColumn> columns;
  for (const size_t position : ExportedPositions(setup)) {
    const TGridColumn& column = setup.columns[position];
    columns.emplace_back(column, dataSet.FindField(column.fieldName));
  }
  return columns;
}

std::string FooterText(const TDataSet& dataSet, const TGridColumn& column) {
  // FooterCell turns the empty text into a blank cell.
  if (column.footer != TFooterKind::Count && column.footer != TFooterKind::Sum) return {};
  return FooterValueText(dataSet, column);
}

}  // namespace vantrel
