/*
 * Reads a column through the dataset's present result and row order. The readers of one row go
 * through Cell, which maps the row to a record and the record to its cell, while Sum and Average
 * add up the same records through SumOf. Nothing is cached here, so a new order or filter shows at
 * the next call.
 */
#include "platform/data/field.h"

#include "platform/data/data_set.h"
#include "platform/data/rows/exact_sum.h"
#include "platform/data/rows/row_order.h"

namespace vantrel {
namespace {

// Has static storage because Cell returns a reference to it.
constexpr TCell kNullCell{};

TExactSum SumOf(const TResultSet::TColumn& column, const TRowOrder& order) {
  TExactSum sum;
  for (const int record : order.Records()) sum.Add(column.cells[record]);
  return sum;
}

}  // namespace

TFieldType TField::DataType() const { return FDataSet.FResult->Column(FIndex).type; }

bool TField::IsNull(TRow row) const { return Cell(row).IsNull(); }

TVariant TField::Value(TRow row) const { return Cell(row).AsVariant(); }

std::string TField::AsString(TRow row) const { return Cell(row).AsText(); }

double TField::AsFloat(TRow row) const { return Cell(row).AsFloat(); }

std::string_view TField::TextView(TRow row) const { return Cell(row).Bytes(); }

std::string TField::DisplayText(TRow row) const {
  const TCell& cell = Cell(row);
  std::string text = cell.Kind() == TCell::TKind::Blob ? "(BLOB)" : cell.AsText();
  if (OnGetText) OnGetText(*this, text);
  return text;
}

TVariant TField::Sum() const {
  const TExactSum sum = SumOf(FDataSet.FResult->Column(FIndex), *FDataSet.FOrder);
  // Tells "no numbers at all" from a sum that happens to be 0.
  if (sum.Count() == 0) return Null;
  const auto units = sum.Units();
  if (!units) return sum.Total().AsFloat();
  return FitsInt64(*units) ? TVariant(TCurrency{static_cast<int64_t>(*units)}) : UnitsToStr(*units);
}

TVariant TField::Average() const {
  const TExactSum sum = SumOf(FDataSet.FResult->Column(FIndex), *FDataSet.FOrder);
  return sum.Count() == 0 ? TVariant(Null) : sum.Average();
}

const TCell& TField::Cell(TRow row) const {
  const std::span<const int> records = FDataSet.FOrder->Records();
  // A negative row becomes a huge number in the cast, so the one comparison below rejects rows
  // before the first and past the last, and any row of an empty dataset.
  const auto at = static_cast<size_t>(row.value_or(FDataSet.Row()));
  return at < records.size() ? FDataSet.FResult->Column(FIndex).cells[records[at]] : kNullCell;
}

}  // namespace vantrel
