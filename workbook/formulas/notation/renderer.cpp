/*
 * Turns a formula's tokens, which stand in postfix order, back into text. Render hands each token
 * to Token: operands push a TPiece on FStack, while operators and calls pop their operands and
 * push the joined text, so a well-formed formula ends with one piece. Each piece carries its
 * loosest precedence, from which Binary and Unary decide on parentheses. FExtra is read forward in
 * step with the Array and MemArea tokens, so tokens must be visited once and in order.
 */
#include <utility>
#include <vector>

#include "workbook/formulas/cell_errors.h"
#include "workbook/formulas/formula_text.h"
#include "workbook/formulas/notation/functions.h"
#include "workbook/formulas/notation/operand_text.h"
#include "workbook/formulas/notation/operators.h"
#include "workbook/strings/excel_string.h"

namespace vantrel {
namespace {

constexpr size_t kValue = 1;  // of a constant; of a Func token, the function
constexpr size_t kArgumentCount = 1;
constexpr size_t kVarFunction = 2;
// The low seven bits hold the count: a byte of 0x83 means 3 arguments.
constexpr uint8_t kArgumentCountMask = 0x7F;

// A few bytes can name a long path, over and over.
constexpr size_t kMaxTextLength = 1 << 20;

// The text of a part of the formula. Excel keeps the parentheses that were typed as tokens, but other
// programs leave them out, so each piece knows when it needs some.
struct TPiece {
  std::u16string text;
  TPrecedence precedence = TPrecedence::Operand;
  // Set while a union's comma stands outside parentheses, where an argument list would take it for
  // a separator.
  bool hasOpenComma = false;

  // The new piece starts from the defaults, so it binds like an operand and has no open comma.
  TPiece Parenthesized() && { return {u"(" + std::move(text) + u")"}; }
};

class TRenderer {
 public:
  TRenderer(const TFormulaContext& workbook, int sheet, ByteView extra)
      : FWorkbook(workbook), FSheet(sheet), FExtra(extra) {}

  std::u16string Render(ByteView tokens) {
    // FToken is set before Token runs, because FailToken reports the id found there.
    ForEachToken(tokens, [this](TPtg ptg, ByteView token) { Token(ptg, FToken = token); });
    if (FStack.size() > 1) FailToken();
    return u"=" + (FStack.empty() ? std::u16string() : FStack.back().text);
  }

 private:
  void Token(TPtg ptg, ByteView token) {
    using enum TPtg;
    if (const TBinaryOperator* binary = FindBinaryOperator(ptg)) return Binary(*binary);
    switch (ptg) {
      case Uplus:
        return Unary(u"+", u"");
      case Uminus:
        return Unary(u"-", u"");
      case Percent:
        return Unary(u"", u"%");
      case Paren:
        return FStack.push_back(Pop().Parenthesized());
      case Attr:
        // A sum of one argument can be stored as an attribute instead of a call. The other
        // attributes add no text.
        if (token.U8(attr::kKindField) & attr::kSum) Call(TFunction::kSum, 1);
        return;
      case Func:
        // A Func token holds no argument count; it comes from the function table.
        return Call(token.U16(kValue), Function(token.U16(kValue)).minArguments);
      case FuncVar:
        return Call(token.U16(kVarFunction), token.U8(kArgumentCount) & kArgumentCountMask);
      case MemArea:
        // Adds no text, but its areas must be read past, or the next array constant would be read
        // from the wrong place.
        return SkipComputedAreas(FExtra);
      case MemErr:
      case MemNoMem:
      case MemFunc:
      case MemAreaN:
      case MemNoMemN:
        return;
      default:
        return PushOperand(SheetPrefix(ptg, token) + OperandText(ptg, token));
    }
  }

  std::u16string SheetPrefix(TPtg ptg, ByteView token) const {
    return Is3d(ptg) ? FWorkbook.ExternalRefs.GetRefSheetPrefix(token.U16(kSheetRefField), FWorkbook) : u"";
  }

  std::u16string OperandText(TPtg ptg, ByteView token) {
    using enum TPtg;
    if (const std::optional<TCellReference> cells = TCellReference::Read(token)) return ReferenceText(*cells);
    switch (ptg) {
      case MissArg:
        return {};
      case Str:
        return ConstantText(ReadStr(TStrLenLength::Byte, token, kValue));
      case Err:
        return ConstantText(TErrorCode{token.U8(kValue)});
      case Bool:
        return ConstantText(token.U8(kValue) != 0);
      case Int:
        return ConstantText(static_cast<double>(token.U16(kValue)));
      case Num:
        return ConstantText(token.F64(kValue));
      case Array:
        return ArrayText(TArrayConstant::Read(FExtra));
      case Name:
      case NameX:
        return NameText(ptg, token);
      case RefErr:
      case AreaErr:
      case RefErr3d:
      case AreaErr3d:
        return std::u16string(kRefError.text);
      default:
        FailToken();
    }
  }

  std::u16string NameText(TPtg ptg, ByteView token) const {
    const TReferences& references = FWorkbook.ExternalRefs;
    // Tokens count names from 1, the lists from 0.
    const int index = token.U16(NameField(ptg)) - 1;
    // The entry decides which list the index belongs to: the names of another book, or the
    // workbook's own defined names below.
    if (const int entry = token.U16(kSheetRefField); ptg == TPtg::NameX && !references.IsOwn(entry))
      return references.GetRefSheetPrefix(entry, FWorkbook) +
             references.GetRefNameText(entry, index, FWorkbook);

    const TNameRecord& name = FWorkbook.DefinedNames.At(index);
    return ScopePrefix(ptg, name) + name.Spelling();
  }

  // Empty where the name alone means the same.
  std::u16string ScopePrefix(TPtg ptg, const TNameRecord& name) const {
    const int sheet = name.GetNameSheet();
    if (sheet == kWorkbookScope) {
      // If the formula's sheet has its own name Rate, a bare Rate would mean that one, so the
      // workbook's Rate needs a prefix.
      const bool isHidden = FSheet != sheet && FWorkbook.DefinedNames.FindIn(FSheet, name.GetNameText());
      return std::u16string(isHidden ? kThisWorkbook : u"");
    }
    if (sheet == FSheet && ptg == TPtg::Name) return {};
    if (sheet >= FWorkbook.SheetCount()) return std::u16string(kRefError.text);
    return QuotedSheetPrefix(FWorkbook.SheetName(sheet));
  }

  void Binary(const TBinaryOperator& binary) {
    // The right operand was pushed last and comes off first. It must bind tighter than the
    // operator, the left one only as tightly: 1 2 3 - - gives 1-(2-3), while 1 2 - 3 - gives
    // 1-2-3.
    const TPiece right = PopAtLeast(Tighter(binary.precedence));
    TPiece left = PopAtLeast(binary.precedence);
    left.text.append(binary.text).append(right.text);
    left.precedence = binary.precedence;
    left.hasOpenComma |= right.hasOpenComma || binary.ptg == TPtg::Union;
    FStack.push_back(std::move(left));
  }

  void Unary(std::u16string_view prefix, std::u16string_view suffix) {
    // A looser operand gets parentheses: the sum 1+2 under a minus becomes -(1+2).
    TPiece operand = PopAtLeast(TPrecedence::Unary);
    operand.text.insert(0, prefix).append(suffix);
    operand.precedence = TPrecedence::Unary;
    FStack.push_back(std::move(operand));
  }

  void Call(uint16_t number, size_t count) {
    const bool isNamedByArgument = number == TFunction::kUserDefined;
    // Checked before `first` is computed, which would otherwise lie before the start of the stack.
    // A user-defined call also needs at least the argument that names it.
    if (count > FStack.size() || (isNamedByArgument && count == 0)) FailToken();
    const auto first = FStack.end() - count;
    std::u16string text = (isNamedByArgument ? first->text : ToUtf16(Function(number).name)) + u"(";
    // Starts behind the name if there is one: a count of 3 with the name MyFn gives MyFn(a,b).
    for (auto argument = first + isNamedByArgument; argument != FStack.end(); ++argument) {
      // Keeps a union in one argument: SUM((A1,B1),C1) has two, and would have three without the
      // inner parentheses.
      text += argument->hasOpenComma ? std::move(*argument).Parenthesized().text : argument->text;
      if (argument + 1 != FStack.end()) text += ',';
    }
    FStack.erase(first, FStack.end());
    FStack.push_back({std::move(text) + u")"});
  }

  const TFunction& Function(uint16_t number) const {
    const TFunction* function = FindFunction(number);
    if (!function) FailToken();
    return *function;
  }

  void PushOperand(std::u16string text) {
    // Adds up the operands of the whole formula and does not shrink when pieces are popped or
    // joined.
    FTextLength += text.size();
    if (FTextLength > kMaxTextLength) FailToken();
    FStack.push_back({std::move(text)});
  }

  TPiece Pop() {
    // Reached when an operator has too few operands before it.
    if (FStack.empty()) FailToken();
    TPiece piece = std::move(FStack.back());
    FStack.pop_back();
    return piece;
  }

  TPiece PopAtLeast(TPrecedence precedence) {
    TPiece piece = Pop();
    return piece.precedence < precedence ? std::move(piece).Parenthesized() : std::move(piece);
  }

  [[noreturn]] void FailToken() const { throw ETokenException(FToken.U8(0)); }

  const TFormulaContext& FWorkbook;
  int FSheet;
  ByteReader FExtra;
  ByteView FToken;  // the one being rendered
  std::vector<TPiece> FStack;
  size_t FTextLength = 0;
};

}  // namespace

std::u16string RenderFormula(const TParsedFormula& formula, const TFormulaContext& workbook, int sheet) {
  return TRenderer(workbook, sheet, formula.extra).Render(formula.tokens);
}

}  // namespace vantrel
