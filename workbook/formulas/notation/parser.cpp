/*
 * Parses formula text into a tree of TSyntaxNode by precedence climbing, then has EncodeFormula
 * turn the tree into tokens. Parse starts Expression, which reads an operand through Signed and
 * Primary and folds in the operators behind it; parentheses, signs and call arguments come back to
 * it through Nested. FIn is the one reading position, and look-ahead works on a copy that is
 * assigned back once what it read is accepted. A parser serves a single formula, since its
 * position and counters are not reset.
 */
#include <algorithm>
#include <utility>

#include "workbook/formulas/formula_text.h"
#include "workbook/formulas/notation/operand_parser.h"
#include "workbook/formulas/notation/operators.h"

namespace vantrel {
namespace {

constexpr size_t kMaxTokenSize = 1800;  // [MS-XLS] 2.5.198.104
constexpr size_t kMaxExtraSize = 6400;  // with the tokens, it still fits the record of a cell
constexpr int kMaxNesting = 128;

// Between the arguments of a call, a comma is no operator.
enum class TComma { Unites, Separates };

class TParser {
 public:
  TParser(std::u16string_view text, TFormulaContext& workbook, int sheet, TFormulaKind kind)
      : FIn(text), FOperands(FIn, workbook, sheet, kind), FWorkbook(workbook), FKind(kind) {}

  TParsedFormula Parse() {
    FIn.SkipBlanks();
    // A cell's formula must open with an equals sign; for a name it may be left out.
    if (!FIn.Accept(u"=") && FKind == TFormulaKind::Cell) Fail(msg::kFormulaStart, FIn.Text());
    const TSyntaxNode root = Nested(TPrecedence::Comparison, TComma::Unites);
    FIn.SkipBlanks();
    if (!FIn.AtEnd()) FIn.FailUnexpected();

    TParsedFormula formula = EncodeFormula(root, FKind, FWorkbook);
    if (formula.tokens.size() > kMaxTokenSize || formula.extra.size() > kMaxExtraSize) FIn.FailTooLong();
    return formula;
  }

 private:
  TSyntaxNode Nested(TPrecedence loosest, TComma comma) {
    if (++FNesting > kMaxNesting) FIn.FailTooLong();
    TSyntaxNode node = Expression(loosest, comma);
    --FNesting;
    return node;
  }

  // An operand and the operators after it, as long as they bind at least as tightly as `loosest`.
  TSyntaxNode Expression(TPrecedence loosest, TComma comma) {
    TSyntaxNode left = Signed(comma);
    for (;;) {
      // Blanks are skipped in the copy only. In `A1:B2 C1` the inner call that reads B2 must leave
      // the blank unread, or the outer loop could not see it as an intersection.
      TFormulaScanner ahead = FIn;
      const bool afterBlank = ahead.SkipBlanks();
      if (loosest <= TPrecedence::Unary && ahead.Accept(u"%")) {
        FIn = ahead;
        left = Operator(TPtg::Percent, std::move(left));
        continue;
      }
      const TBinaryOperator* binary = AcceptBinary(ahead, afterBlank);
      if (!binary || binary->precedence < loosest) return left;
      if (binary->ptg == TPtg::Union && comma == TComma::Separates) return left;
      // FIn has not moved yet, so the operator stays unread and the caller reports it as
      // unexpected.
      if (binary->JoinsReferences() && !left.YieldsReference()) return left;
      FIn = ahead;
      left = Operator(binary->ptg, std::move(left));
      left.operands.push_back(RightOperand(*binary, comma));
    }
  }

  static const TBinaryOperator* AcceptBinary(TFormulaScanner& in, bool afterBlank) {
    // The first entry that matches wins, so an operator that begins another, as `<` begins `<=`,
    // has to come after it in the table.
    for (const TBinaryOperator& binary : kBinaryOperators) {
      if (in.Accept(binary.text)) return &binary;
    }
    const bool atOperand = in.AtWord() || in.Peek() == '(' || in.Peek() == '\'' || in.Peek() == '#';
    return afterBlank && atOperand ? FindBinaryOperator(TPtg::Isect) : nullptr;
  }

  TSyntaxNode RightOperand(const TBinaryOperator& binary, TComma comma) {
    FIn.SkipBlanks();
    // Kept so that the error points at the start of the operand, not behind it.
    const TFormulaScanner start = FIn;
    // Asking for tighter operators makes equal ones group to the left: in 1-2-3 the right operand
    // is 2 alone, and the loop in Expression then subtracts 3 from 1-2.
    TSyntaxNode right = Expression(Tighter(binary.precedence), comma);
    if (binary.JoinsReferences() && !right.YieldsReference()) start.FailUnexpected();
    return right;
  }

  TSyntaxNode Signed(TComma comma) {
    FIn.SkipBlanks();
    // The sign takes only reference operators into its operand. Percent and powers are left to the
    // loop in Expression, which applies them to the signed value, so -2^2 is (-2)^2.
    if (FIn.Accept(u"-")) return Operator(TPtg::Uminus, Nested(TPrecedence::Union, comma));
    if (FIn.Accept(u"+")) return Operator(TPtg::Uplus, Nested(TPrecedence::Union, comma));
    return Primary();
  }

  TSyntaxNode Primary() {
    if (FIn.Accept(u"(")) {
      TSyntaxNode inner = Nested(TPrecedence::Comparison, TComma::Unites);
      CloseParenthesis();
      return Operator(TPtg::Paren, std::move(inner));
    }
    if (const TFunction* function = AcceptFunction()) return BuiltInCall(*function);

    TSyntaxNode operand = FOperands.Operand();
    const bool isName = operand.ptg == TPtg::Name || operand.ptg == TPtg::NameX;
    return isName && FIn.Peek() == '(' ? MacroCall(std::move(operand)) : operand;
  }

  const TFunction* AcceptFunction() {
    TFormulaScanner ahead = FIn;
    const std::u16string_view word = ahead.Word();
    const TFunction* function = ahead.Peek() == '(' ? FindFunction(ToUtf8(word)) : nullptr;
    // A macro function in a cell is not accepted here, and its word goes on to FOperands like
    // other operands.
    if (!function || (function->isMacroFunction && FKind == TFormulaKind::Cell)) return nullptr;
    FIn = ahead;
    return function;
  }

  TSyntaxNode BuiltInCall(const TFunction& function) {
    TSyntaxNode call{.ptg = TPtg::FuncVar, .function = &function};
    ReadArguments(call);
    const int count = std::ssize(call.operands);
    // The nearest count allowed, for the message: with 2 to 3 parameters, a call with 5 reports 3
    // and a call with 1 reports 2.
    const int expected = std::clamp<int>(count, function.minArguments, function.maxArguments);
    if (count != expected) Fail(msg::kWrongParameterCount, function.name, expected, count);
    return call;
  }

  TSyntaxNode MacroCall(TSyntaxNode name) {
    TSyntaxNode call = Operator(TPtg::FuncVar, std::move(name));
    ReadArguments(call);
    // The name is the first operand, so it counts toward the limit.
    if (call.operands.size() > TFunction::kMaxArguments) FIn.FailTooLong();
    return call;
  }

  void ReadArguments(TSyntaxNode& call) {
    FIn.Expect(u"(");
    FIn.SkipBlanks();
    if (FIn.Accept(u")")) return;
    do {
      CountToken();
      FIn.SkipBlanks();
      // `F(1,)` has two arguments, the second one missing, while `F()` has returned above with
      // none.
      const bool missing = FIn.Peek() == ',' || FIn.Peek() == ')';
      call.operands.push_back(missing ? TSyntaxNode{TPtg::MissArg}
                                      : Nested(TPrecedence::Comparison, TComma::Separates));
      FIn.SkipBlanks();
    } while (FIn.Accept(u","));
    CloseParenthesis();
  }

  void CloseParenthesis() {
    FIn.SkipBlanks();
    if (FIn.AtEnd()) Fail(msg::kMissingParenthesis, FIn.Text());
    FIn.Expect(u")");
  }

  TSyntaxNode Operator(TPtg ptg, TSyntaxNode firstOperand) {
    CountToken();
    TSyntaxNode node{ptg};
    node.operands.push_back(std::move(firstOperand));
    return node;
  }

  // Stops a tree that is bound to be too long before it grows deep.
  void CountToken() {
    // A chain such as 1%%% deepens the tree by a level per sign without passing through Nested, so
    // the nesting limit does not hold it back.
    if (++FTokenCount > kMaxTokenSize) FIn.FailTooLong();
  }

  TFormulaScanner FIn;
  TOperandParser FOperands;
  TFormulaContext& FWorkbook;
  TFormulaKind FKind;
  int FNesting = 0;
  size_t FTokenCount = 0;
};

}  // namespace

TParsedFormula ParseCellFormula(std::u16string_view text, TFormulaContext& workbook, int sheet) {
  return TParser(text, workbook, sheet, TFormulaKind::Cell).Parse();
}

TParsedFormula ParseNameFormula(std::u16string_view text, TFormulaContext& workbook, int sheet) {
  return TParser(text, workbook, sheet, TFormulaKind::Name).Parse();
}

}  // namespace vantrel
