/*
 * Keeps a running sum in two parts: FUnits takes whatever is a whole number of ten-thousandths,
 * and FRest takes the other numbers as doubles, with FRestError holding what their additions lost.
 * Total and Average join the parts.
 */
#include "platform/data/rows/exact_sum.h"

#include <cmath>

namespace vantrel {
namespace {

std::optional<TWideUnits> UnitsOf(const TCell& number) {
  if (number.Kind() == TCell::TKind::Integer) return TWideUnits{number.Integer()} * TCurrency::kScale;
  if (number.Kind() == TCell::TKind::Digits) return ParseUnits(number.Bytes());
  // As returns a float unchanged if no amount matches it, which the check of the kind then
  // detects.
  const TCell amount = number.As(TFieldType::Currency);
  if (amount.Kind() != TCell::TKind::Currency) return std::nullopt;
  return amount.Currency().units;
}

}  // namespace

void TExactSum::Accumulate(const TCell& cell, int sign) {
  if (!cell.IsNumber()) return;
  FCount += sign;
  if (const auto units = UnitsOf(cell)) {
    FUnits += sign * *units;
    return;
  }
  // Neumaier's summation.
  const double value = sign * cell.AsFloat();
  // With 1e17 in FRest, adding 0.00001 leaves the sum at 1e17; (1e17 - 1e17) + 0.00001 then saves
  // the lost part in FRestError.
  const double sum = FRest + value;
  FRestError += std::abs(FRest) >= std::abs(value) ? (FRest - sum) + value : (value - sum) + FRest;
  FRest = sum;
  // Subtracting the number again does not reset this, as rounding may have left a trace.
  FExact = false;
}

TCell TExactSum::Total() const {
  const TWideUnits whole = FUnits / TCurrency::kScale;
  if (FExact && FUnits % TCurrency::kScale == 0 && FitsInt64(whole))
    return TCell(static_cast<int64_t>(whole));
  // Going through an amount gives the nearest double: 0.1 and 0.2 add up to 3,000 units, which is
  // 0.3.
  if (FExact && FitsInt64(FUnits)) return TCell(TCell(TCurrency{static_cast<int64_t>(FUnits)}).AsFloat());
  return TCell(static_cast<double>(WideTotal()));
}

long double TExactSum::WideTotal() const {
  return static_cast<long double>(FUnits) / TCurrency::kScale + FRest + FRestError;
}

}  // namespace vantrel
