#include "app/export/grid_cells.h"

#include <algorithm>
#include <cmath>

#include "platform/core/text.h"
#include "platform/ui/grid_footer.h"

namespace vantrel {
namespace {

constexpr uint64_t kFirstInexactInteger = 1'000'000'000'000'000;

int SignificantDigits(uint64_t units) {
  while (units != 0 && units % 10 == 0) units /= 10;
  int digits = 0;
  for (; units != 0; units /= 10) ++digits;
  return digits;
}

uint64_t Magnitude(int64_t value) {
  return value < 0 ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

TExportCell TextCell(std::string_view text) { return {ToUtf16(text), TCellKind::Text}; }

}  // namespace

std::vector<TSheetRecords> SplitIntoSheets(int recordCount, int footerRowCount) {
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
        const bool midnight = date->days == std::floor(date->days);
        return {date->days, midnight ? TCellKind::Date : TCellKind::DateTime};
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
  return TextCell(FField->DisplayText(row));
}

// An embedded database may hold a text in a number column: it goes as the text it is.
TExportCell TExportColumn::NumberCell(const TVariant& value) const {
  if (const auto* integer = value.If<int64_t>()) {
    if (Magnitude(*integer) < kFirstInexactInteger) return {static_cast<double>(*integer), TCellKind::Number};
  } else if (const auto* amount = value.If<TCurrency>()) {
    if (SignificantDigits(Magnitude(amount->units)) <= kExactDigits)
      return {amount->AsFloat(), TCellKind::Number};
  } else if (const auto* number = value.If<double>()) {
    return {*number, TCellKind::Number};
  }
  return TextCell(value.AsText());
}

std::vector<TExportColumn> ExportColumns(const TDataSet& dataSet, const TGridSetup& setup) {
  std::vector<TExportColumn> columns;
  for (const size_t position : setup.VisibleColumns()) {
    const TGridColumn& column = setup.columns[position];
    columns.emplace_back(column, dataSet.FindField(column.fieldName));
  }
  return columns;
}

std::string FooterText(const TDataSet& dataSet, const TGridColumn& column) {
  if (column.footer != TFooterKind::Count && column.footer != TFooterKind::Sum) return {};
  return FooterValueText(dataSet, column);
}

}  // namespace vantrel
