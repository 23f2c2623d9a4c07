#include "workbook/formulas/notation/operators.h"
#include "workbook/formulas/notation/syntax_tree.h"

namespace vantrel {
namespace {

// Which results are handed on as whole arrays rather than as one value.
enum class TArrays { None, Existing, All };

// What is asked of an operand. Its class follows from that, and decides whether a range is handed on
// as cells, as all their values, or as the one value that lies in the formula's own row or column.
struct TPlace {
  bool takesReference;
  TArrays arrays;
  bool announced = false;  // a Mem token covers this place already

  TTokenClass ClassFor(TTokenClass natural) const {
    using enum TTokenClass;
    if (natural == Reference && takesReference) return Reference;
    return arrays >= (natural == Array ? TArrays::Existing : TArrays::All) ? Array : Value;
  }
};

// The place of an argument of a call that is computed for `arrays`.
TPlace PlaceOf(TParameterKind parameter, TArrays arrays, TFormulaKind kind) {
  switch (parameter) {
    case TParameterKind::Single:
      // A name is computed for whole arrays throughout.
      return {false, kind == TFormulaKind::Name ? arrays : std::min(arrays, TArrays::Existing)};
    case TParameterKind::Array:
      return {false, TArrays::All};
    case TParameterKind::Reference:
      return {true, std::max(arrays, TArrays::Existing)};
    case TParameterKind::ReferenceOrArray:
      return {true, TArrays::All};
    default:
      return {false, arrays};
  }
}

bool IsVolatile(const TSyntaxNode& node) {
  return (node.function && node.function->IsVolatile()) || std::ranges::any_of(node.operands, IsVolatile);
}

class TEncoder {
 public:
  TEncoder(TFormulaKind kind, TFormulaContext& workbook) : FKind(kind), FWorkbook(workbook) {}

  TParsedFormula Encode(const TSyntaxNode& root) {
    if (IsVolatile(root)) Attr(attr::kVolatile);
    Node(root, FKind == TFormulaKind::Name ? TPlace{true, TArrays::All} : TPlace{false, TArrays::None});
    return {FTokens.Release(), FExtra.Release()};
  }

 private:
  void Node(const TSyntaxNode& node, TPlace place) {
    if (node.ptg == TPtg::FuncVar) return Call(node, place);
    if (node.operands.empty()) return Operand(node, place);
    if (node.ptg == TPtg::Paren) return Operator(node, place);
    if (node.YieldsReference()) return ReferenceOperator(node, place);
    Operator(node, {false, place.arrays});
  }

  void Operand(const TSyntaxNode& node, TPlace place) {
    const bool hasClass = node.ptg >= TPtg::Array;
    const TTokenClass natural = node.ptg == TPtg::Array ? TTokenClass::Array : TTokenClass::Reference;
    FTokens.U8(hasClass ? TokenId(node.ptg, place.ClassFor(natural)) : TokenId(node.ptg));
    if (const auto& sheets = node.sheets)
      FTokens.U16(FWorkbook.ExternalRefs.GetRefOfSheets(FWorkbook.SheetCount(), sheets->first, sheets->last));
    FTokens.Append(node.data);
    FExtra.Append(node.extra);
  }

  void Operator(const TSyntaxNode& node, TPlace ofOperands) {
    for (const TSyntaxNode& operand : node.operands) Node(operand, ofOperands);
    FTokens.U8(TokenId(node.ptg));
  }

  // Operators have no class, so a MemFunc token before the whole expression carries it.
  void ReferenceOperator(const TSyntaxNode& node, TPlace place) {
    const TPlace ofOperands{true, place.arrays, true};
    if (place.announced) return Operator(node, ofOperands);
    const size_t start =
        FTokens.U8(TokenId(TPtg::MemFunc, place.ClassFor(TTokenClass::Reference))).U16(0).Size();
    Operator(node, ofOperands);
    SetWordBefore(start, FTokens.Size() - start);
  }

  void Call(const TSyntaxNode& call, TPlace place) {
    const TFunction* function = call.function;
    const uint16_t number = function ? function->number : TFunction::kUserDefined;
    if (number == TFunction::kIf || number == TFunction::kChoose) {
      Branches(call, place);
    } else {
      for (size_t index = 0; index < call.operands.size(); ++index) Argument(call, index, place);
    }

    const TTokenClass result = place.ClassFor(function ? function->ResultClass() : TTokenClass::Reference);
    if (number == TFunction::kSum && call.operands.size() == 1) {
      Attr(attr::kSum);
    } else if (function && function->HasFixedArguments()) {
      FTokens.U8(TokenId(TPtg::Func, result)).U16(number);
    } else {
      FTokens.U8(TokenId(TPtg::FuncVar, result)).U8(call.operands.size()).U16(number);
    }
  }

  void Argument(const TSyntaxNode& call, size_t index, TPlace ofCall) {
    const TParameterKind parameter =
        call.function ? call.function->Parameter(index) : TParameterKind::Reference;
    Node(call.operands[index], PlaceOf(parameter, ofCall.arrays, FKind));
  }

  // IF and CHOOSE compute only the branch they take: a jump leads to it, and another from its end past
  // the call.
  void Branches(const TSyntaxNode& call, TPlace place) {
    const size_t count = call.operands.size() - 1;
    const bool isChoose = call.function->number == TFunction::kChoose;
    Argument(call, 0, place);
    const size_t origin = isChoose ? Attr(attr::kChoose, count) : Attr(attr::kIf);
    if (isChoose) FTokens.Extend(sizeof(uint16_t) * (count + 1));

    std::vector<size_t> starts{FTokens.Size()};  // of each branch, and then of the call
    for (size_t branch = 1; branch <= count; ++branch) {
      Argument(call, branch, place);
      starts.push_back(Attr(attr::kGoto));
    }
    for (size_t branch = 0; branch <= count; ++branch) {
      if (isChoose) FTokens.Bytes().SetU16(origin + sizeof(uint16_t) * branch, starts[branch] - origin);
      if (branch > 0) SetWordBefore(starts[branch], starts.back() - starts[branch] + kGotoOverCall);
    }
    if (!isChoose) SetWordBefore(origin, starts[1] - origin);
  }

  // Returns the position behind it.
  size_t Attr(uint8_t kind, uint16_t value = 0) {
    return FTokens.U8(TokenId(TPtg::Attr)).U8(kind).U16(value).Size();
  }
  void SetWordBefore(size_t position, size_t value) {
    FTokens.Bytes().SetU16(position - sizeof(uint16_t), value);
  }

  // A jump counts one byte less than it skips, and the call's token has four.
  static constexpr size_t kGotoOverCall = 3;

  TFormulaKind FKind;
  TFormulaContext& FWorkbook;
  ByteWriter FTokens;
  ByteWriter FExtra;
};

}  // namespace

bool TSyntaxNode::YieldsReference() const {
  if (ptg == TPtg::Paren) return operands.front().YieldsReference();
  if (ptg == TPtg::FuncVar) return !function || function->ResultClass() == TTokenClass::Reference;
  if (const TBinaryOperator* binary = FindBinaryOperator(ptg)) return binary->JoinsReferences();
  return ptg >= TPtg::Name;
}

TParsedFormula EncodeFormula(const TSyntaxNode& root, TFormulaKind kind, TFormulaContext& workbook) {
  return TEncoder(kind, workbook).Encode(root);
}

}  // namespace vantrel
