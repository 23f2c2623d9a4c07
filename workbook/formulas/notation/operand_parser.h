// Parses the operands of a formula's text: constants, references and names.
#pragma once

#include <optional>
#include <string_view>

#include "workbook/formulas/notation/scanner.h"
#include "workbook/formulas/notation/syntax_tree.h"

namespace vantrel {

/// Reads the leaves of a formula: constants, references and names.
class TOperandParser {
 public:
  TOperandParser(TFormulaScanner& in, const TFormulaContext& workbook, int sheet, TFormulaKind kind)
      : FIn(in), FWorkbook(workbook), FSheet(sheet), FKind(kind) {}

  /// A name that a "(" follows is that of a macro, and is returned like any other.
  TSyntaxNode Operand();

 private:
  std::optional<TSpan> SheetPrefix();
  TSpan FindSheets(std::u16string_view text) const;
  TSyntaxNode OnSheets(TSpan sheets);
  TSyntaxNode ReferenceNode(TCellReference cells, std::optional<TSpan> sheets) const;
  TSyntaxNode ConstantNode(const TConstant& constant) const;
  TSyntaxNode Name(int sheet);
  TSyntaxNode QualifiedName(int sheet);
  /// Where the references of a name point when they name no sheet.
  TSpan HomeSheet() const { return {std::max(FSheet, 0), std::max(FSheet, 0)}; }
  [[noreturn]] void FailForeign(std::u16string_view text) const;

  TFormulaScanner& FIn;
  const TFormulaContext& FWorkbook;
  int FSheet;
  TFormulaKind FKind;
};

}  // namespace vantrel
