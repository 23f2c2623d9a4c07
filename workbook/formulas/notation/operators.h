// workbook/formulas/notation is the inside of formula_text.h. The renderer turns tokens into text; the
// parser turns text into a tree, and the encoder that tree into tokens.
#pragma once

#include <algorithm>
#include <string_view>

#include "workbook/formulas/tokens.h"

namespace vantrel {

/// From the loosest to the tightest. A sign binds tighter than a power, so -2^2 is 4.
enum class TPrecedence {
  Comparison,
  Concat,
  Sum,
  Product,
  Power,
  Unary,
  Union,
  Intersection,
  Range,
  Operand
};

constexpr TPrecedence Tighter(TPrecedence level) {
  return static_cast<TPrecedence>(static_cast<int>(level) + 1);
}

/// All binary operators group from the left.
struct TBinaryOperator {
  TPtg ptg;
  std::u16string_view text;
  TPrecedence precedence;

  bool JoinsReferences() const { return precedence >= TPrecedence::Union; }
};

/// Where one text begins with another, the longer comes first.
inline constexpr TBinaryOperator kBinaryOperators[] = {
    {TPtg::Le, u"<=", TPrecedence::Comparison}, {TPtg::Ge, u">=", TPrecedence::Comparison},
    {TPtg::Ne, u"<>", TPrecedence::Comparison}, {TPtg::Lt, u"<", TPrecedence::Comparison},
    {TPtg::Gt, u">", TPrecedence::Comparison},  {TPtg::Eq, u"=", TPrecedence::Comparison},
    {TPtg::Concat, u"&", TPrecedence::Concat},  {TPtg::Add, u"+", TPrecedence::Sum},
    {TPtg::Sub, u"-", TPrecedence::Sum},        {TPtg::Mul, u"*", TPrecedence::Product},
    {TPtg::Div, u"/", TPrecedence::Product},    {TPtg::Power, u"^", TPrecedence::Power},
    {TPtg::Union, u",", TPrecedence::Union},    {TPtg::Isect, u" ", TPrecedence::Intersection},
    {TPtg::Range, u":", TPrecedence::Range}};

/// Null when the token is no binary operator.
constexpr const TBinaryOperator* FindBinaryOperator(TPtg ptg) {
  const TBinaryOperator* found = std::ranges::find(kBinaryOperators, ptg, &TBinaryOperator::ptg);
  return found == std::end(kBinaryOperators) ? nullptr : found;
}

}  // namespace vantrel
