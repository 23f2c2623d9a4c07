// The fields of an open dataset.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/variant.h"
#include "platform/data/field_type.h"

namespace vantrel {

class TCell;
class TDataSet;

/// A column of an open dataset; it lives until the dataset is closed.
///
/// Each reader takes a row, 0-based in the dataset's present order and filter, and does not move the
/// cursor. Without a row it reads the current one. A row that does not exist reads as NULL.
class TField {
 public:
  using TRow = std::optional<int>;

  TField(const TDataSet& dataSet, int index, std::string name)
      : FDataSet(dataSet), FIndex(index), FFieldName(std::move(name)) {}
  TField(const TField&) = delete;
  TField& operator=(const TField&) = delete;

  const std::string& FieldName() const { return FFieldName; }
  TFieldType DataType() const;
  int Index() const { return FIndex; }
  /// The display label, or the field's name when it has none.
  const std::string& DisplayName() const { return DisplayLabel.empty() ? FieldName() : DisplayLabel; }

  bool IsNull(TRow row = {}) const;
  /// Null, or by the field's type a std::string, int64_t, double, TCurrency, TDateTime or TBytes. No digit
  /// is given up for that: a number that its kind cannot hold comes as an int64_t or as the text of its
  /// digits. What an embedded database holds against the declared type comes as it is.
  TVariant Value(TRow row = {}) const;
  /// Numbers have no exponent and no binary noise; a date at midnight has no time. NULL is "".
  std::string AsString(TRow row = {}) const;
  /// NULL is 0, a date its serial number. A text that is no number fails with EConvertError.
  double AsFloat(TRow row = {}) const;
  int64_t AsInteger(TRow row = {}) const { return Value(row).AsInteger(); }
  /// The bytes of a text, memo or blob without a copy, valid while the rows are; empty for anything else.
  std::string_view TextView(TRow row = {}) const;
  /// AsString, or "(BLOB)" for a blob, passed through OnGetText.
  std::string DisplayText(TRow row = {}) const;

  /// Of the numbers in all rows that pass the filter; Null when there is none. The sum of amounts is exact:
  /// a TCurrency, or beyond its range the text of its digits; a double when a number has more than four
  /// decimals. The average is a double.
  TVariant Sum() const;
  TVariant Average() const;

  std::string DisplayLabel;
  bool Visible = true;
  /// The display-text event: `text` arrives as the value's own text and may be replaced. The row need not
  /// be the current one, so the handler takes the value from `text`, not from the field.
  std::function<void(const TField& field, std::string& text)> OnGetText;

 private:
  const TCell& Cell(TRow row) const;

  const TDataSet& FDataSet;
  int FIndex;
  std::string FFieldName;
};

/// A number as a field shows it: 15 significant digits or down to its cents, and never an exponent.
std::string PlainFloatToStr(double value);

}  // namespace vantrel
