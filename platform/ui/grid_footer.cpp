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

/// The digits of a plain decimal number in hundredths, halves rounded away from zero.
std::string Hundredths(std::string_view number) {
  const size_t point = std::min(number.find_first_not_of("0123456789"), number.size());
  std::string decimals(number.substr(std::min(point + 1, number.size())));
  decimals.resize(kDecimals + 1, '0');
  std::string digits =
      std::string(point == 0 ? "0" : number.substr(0, point)) + decimals.substr(0, kDecimals);
  if (decimals.back() >= '5') Increment(digits);
  return digits;
}

// Works on the digits, because an exact sum may have more of them than a double holds.
std::string MoneyText(const TVariant& amount) {
  const std::string number = amount.Is<double>() ? PlainFloatToStr(amount.AsFloat()) : amount.AsText();
  const bool negative = number.starts_with('-');
  std::string text = Hundredths(std::string_view(number).substr(negative));
  const bool zero = text.find_first_not_of('0') == text.npos;

  size_t at = text.size() - kDecimals;
  text.insert(at, 1, FormatSettings().DecimalSeparator);
  while (at > kGroupSize) text.insert(at -= kGroupSize, 1, FormatSettings().ThousandSeparator);
  return negative && !zero ? "-" + text : text;
}

}  // namespace

std::string FooterValueText(const TDataSet& dataSet, const TGridColumn& column) {
  if (!dataSet.Active() || column.footer == TFooterKind::None) return {};
  if (column.footer == TFooterKind::Count) return std::to_string(dataSet.RecordCount());
  const TField* field = dataSet.FindField(column.fieldName);
  if (!field) return {};
  return MoneyText(column.footer == TFooterKind::Sum ? field->Sum() : field->Average());
}

}  // namespace vantrel
