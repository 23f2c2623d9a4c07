/*
 * Does SQL arithmetic on cells: integers and sums stay exact where they can, and other results are
 * doubles cleared of rounding noise. Calculate settles NULL first and then goes to Add, which also
 * knows dates, or to Multiply, which takes operands already made numbers by ToNumber. RoundNumber
 * uses the same noise removal, so that it rounds the amount that was meant.
 */
#include "platform/data/embedded/arithmetic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/core/text.h"
#include "platform/data/connection.h"
#include "platform/data/embedded/oracle_formats.h"
#include "platform/data/rows/exact_sum.h"

namespace vantrel {
namespace {

using TKind = TCell::TKind;

constexpr int64_t kMaxDecimals = 18;

// The amount that a result misses only by the rounding of its operands: 1.1 * 3 is 3.3.
double WithoutNoise(double value) {
  constexpr double kNoise = 2 * std::numeric_limits<double>::epsilon();
  const double amount = std::round(value * TCurrency::kScale) / TCurrency::kScale;
  // The tolerance grows with the value. Infinity and NaN fail the comparison and come back
  // unchanged.
  return !ExactAmount(value) && std::abs(amount - value) <= std::abs(value) * kNoise ? amount : value;
}

TCell Add(const TCell& left, char symbol, const TCell& right) {
  const auto leftDate = DateOf(left);
  const auto rightDate = DateOf(right);
  if (leftDate && rightDate && symbol == '-') return TCell(ToWholeSeconds(leftDate->days - rightDate->days));
  if (leftDate)
    return TCell(TDateTime{leftDate->days + (symbol == '-' ? -1 : 1) * ToNumber(right).AsFloat()});
  // The left side is no date here, so the swapped call ends in the branch above.
  if (rightDate && symbol == '+') return Add(right, symbol, left);
  TExactSum sum;
  sum.Add(ToNumber(left));
  symbol == '+' ? sum.Add(ToNumber(right)) : sum.Subtract(ToNumber(right));
  return sum.Total();
}

TCell Multiply(const TCell& left, char symbol, const TCell& right) {
  if (symbol != '*' && right.AsFloat() == 0) throw EDatabaseError("ORA-01476: divisor is equal to zero");
  if (left.Kind() == TKind::Integer && right.Kind() == TKind::Integer) {
    const TWideUnits a = left.Integer();
    const TWideUnits b = right.Integer();
    const TWideUnits result = symbol == '*' ? a * b : symbol == '/' ? a / b : a % b;
    // A quotient stays an integer only when it is exact: 6 / 2 gives 3, but 7 / 2 truncates to 3,
    // fails 3 * 2 == 7 and is computed again as 3.5. Results beyond int64_t become doubles too.
    if (FitsInt64(result) && (symbol != '/' || result * b == a)) return TCell(static_cast<int64_t>(result));
  }
  const double a = left.AsFloat();
  const double b = right.AsFloat();
  return TCell(WithoutNoise(symbol == '*' ? a * b : symbol == '/' ? a / b : std::fmod(a, b)));
}

}  // namespace

TCell ToNumber(const TCell& value) {
  if (value.IsNull() || value.IsNumber()) return value;
  const auto number = TCell::ParseNumber(Trim(value.Bytes()));
  if (!number) throw EDatabaseError(fmt::format("ORA-01722: invalid number ('{}')", value.AsText()));
  return number->Kind() == TKind::Integer ? *number : TCell(number->AsFloat());
}

std::optional<TDateTime> DateOf(const TCell& value) {
  return value.Kind() == TKind::DateTime ? value.DateTime() : ParseStoredDate(value.Bytes());
}

TCell Calculate(const TCell& left, char symbol, const TCell& right) {
  // Comes before the divisor check, so NULL / 0 is NULL and not an error.
  if (left.IsNull() || right.IsNull()) return {};
  // Passed on unconverted, because Add must see dates before anything is read as a number.
  if (symbol == '+' || symbol == '-') return Add(left, symbol, right);
  return Multiply(ToNumber(left), symbol, ToNumber(right));
}

TCell RoundNumber(const TCell& number, int64_t decimals, TRounding rounding) {
  if (number.Kind() == TKind::Integer && decimals >= 0) return number;
  const double scale = std::pow(10.0, std::abs(std::clamp(decimals, -kMaxDecimals, kMaxDecimals)));
  // In doubles 1.005 * 100 falls just short of 100.5; without the correction, rounding to 2
  // decimals would give 1 instead of 1.01.
  const double scaled = WithoutNoise(decimals < 0 ? number.AsFloat() / scale : number.AsFloat() * scale);
  // From 2^52 up a double has no fraction left to round. NaN leaves here too.
  if (!(std::abs(scaled) < 0x1p52)) return number;
  const double whole = rounding == TRounding::TowardZero ? std::trunc(scaled) : std::round(scaled);
  if (decimals > 0) return TCell(whole / scale);
  // Integer operands keep the result an integer when it fits: 1250 to -2 decimals scales to 12.5,
  // rounds to 13 and gives 1300, or 1200 toward zero.
  return Multiply(TCell(static_cast<int64_t>(whole)), '*', TCell(static_cast<int64_t>(scale)));
}

}  // namespace vantrel
