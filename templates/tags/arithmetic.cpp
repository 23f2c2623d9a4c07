#include "templates/tags/arithmetic.h"

#include <cmath>
#include <optional>

namespace vantrel {
namespace {

constexpr std::string_view kValueError = "#VALUE!";
constexpr std::string_view kDivisionByZero = "#DIV/0";

std::optional<double> NumberOf(const TVariant& value) {
  if (value.IsText()) return TryStrToFloat(value.AsText());
  if (value.Is<TBytes>() || value.IfArray()) return std::nullopt;
  return value.AsFloat();
}

std::optional<int64_t> ExactUnitsOf(const TVariant& value) {
  if (const auto* amount = value.If<TCurrency>()) return amount->units;
  int64_t units = 0;
  const auto* integer = value.If<int64_t>();
  if (!integer || __builtin_mul_overflow(*integer, TCurrency::kScale, &units)) return std::nullopt;
  return units;
}

// In floating point 100.10 - 100 is 0.0999999999999943, which a cell would show.
std::optional<TCurrency> ExactSum(const TVariant& left, TOperator operation, const TVariant& right) {
  const auto a = ExactUnitsOf(left);
  const auto b = ExactUnitsOf(right);
  if (!a || !b) return std::nullopt;
  TCurrency sum;
  if (operation == TOperator::Add && !__builtin_add_overflow(*a, *b, &sum.units)) return sum;
  if (operation == TOperator::Subtract && !__builtin_sub_overflow(*a, *b, &sum.units)) return sum;
  return std::nullopt;
}

double Apply(double a, TOperator operation, double b) {
  if (operation == TOperator::Add) return a + b;
  if (operation == TOperator::Subtract) return a - b;
  return operation == TOperator::Multiply ? a * b : a / b;
}

bool GivesDate(const TVariant& left, TOperator operation, const TVariant& right) {
  if (left.Is<TDateTime>() == right.Is<TDateTime>()) return false;
  return operation == TOperator::Add || (operation == TOperator::Subtract && left.Is<TDateTime>());
}

}  // namespace

TVariant Calculate(const TVariant& left, TOperator operation, const TVariant& right) {
  if (left.IsNull() || right.IsNull()) return Null;
  if (operation == TOperator::Add && left.IsText() && right.IsText()) return left.AsText() + right.AsText();
  if (const auto sum = ExactSum(left, operation, right)) return *sum;

  const auto a = NumberOf(left);
  const auto b = NumberOf(right);
  if (!a || !b) return kValueError;
  if (operation == TOperator::Divide && *b == 0) return kDivisionByZero;
  const double result = Apply(*a, operation, *b);
  if (!std::isfinite(result)) return kValueError;
  if (GivesDate(left, operation, right)) return TDateTime{result};
  return result;
}

}  // namespace vantrel
