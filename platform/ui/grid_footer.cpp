#include "platform/ui/grid_footer.h"

#include <algorithm>

#include "platform/core/format_settings.h"
#include "platform/data/data_set.h"

namespace vantrel {
namespace {

constexpr size_t kDecimals = 2;
constexpr size_t kGroupSize = 3;

void Increment(std::string& digits) {
  auto digit = digits.rbegin();
  for (; digit != digits.rend() && *digit == '9'; ++digit) *digit = '0';
  if (digit == digits.rend())
    digits.insert(0, "1");
  else
    ++*digit;
}

/// The digits of a plain decimal number with that many decimals, halves rounded away from zero.
std::string Rounded(std::string_view number, size_t decimalCount) {
  const size_t point = std::min(number.find_first_not_of("0123456789"), number.size());
  std::string decimals(number.substr(std::min(point + 1, number.size())));
  decimals.resize(decimalCount + 1, '0');
  std::string digits =
      std::string(point == 0 ? "0" : number.substr(0, point)) + decimals.substr(0, decimalCount);
  if (decimals.back() >= '5') Increment(digits);
  return digits;
}

// Works on the digits, because an exact sum may have more of them than a double holds.
std::string GroupedText(const TVariant& amount, size_t decimalCount) {
  const std::string number = amount.Is<double>() ? PlainFloatToStr(amount.AsFloat()) : amount.AsText();
  const bool negative = number.starts_with('-');
  std::string text = Rounded(std::string_view(number).substr(negative), decimalCount);
  const bool zero = text.find_first_not_of('0') == text.npos;

  size_t at = text.size() - decimalCount;
  if (decimalCount) text.insert(at, 1, FormatSettings().DecimalSeparator);
  while (at > kGroupSize) text.insert(at -= kGroupSize, 1, FormatSettings().ThousandSeparator);
  return negative && !zero ? "-" + text : text;
}

}  // namespace

std::string FooterValueText(const TDataSet& dataSet, const TGridColumn& column) {
  if (!dataSet.Active() || column.footer == TFooterKind::None) return {};
  if (column.footer == TFooterKind::Count) return std::to_string(dataSet.RecordCount());
  const TField* field = dataSet.FindField(column.fieldName);
  if (!field) return {};
  // A sum of whole numbers, such as counts of trades, is whole itself.
  if (column.footer == TFooterKind::Sum && field->DataType() == TFieldType::Integer)
    return GroupedText(field->Sum(), 0);
  return GroupedText(column.footer == TFooterKind::Sum ? field->Sum() : field->Average(), kDecimals);
}

}  // namespace vantrel
