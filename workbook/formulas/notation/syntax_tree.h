// The tree that the parser builds from a formula's text, and its encoding into tokens.
#pragma once

#include <optional>
#include <vector>

#include "workbook/formulas/formula_context.h"
#include "workbook/formulas/notation/functions.h"
#include "workbook/formulas/parsed_formula.h"

namespace vantrel {

/// A token with its operands, before it is known where it stands and which class it takes there.
struct TSyntaxNode {
  TPtg ptg;
  TBytes data;                          ///< of an operand: the token but for its id and its sheets
  std::optional<TSpan> sheets;          ///< of a 3-D or NameX token
  TBytes extra;                         ///< of an array constant
  const TFunction* function = nullptr;  ///< of a call; null when its first operand names what is called
  std::vector<TSyntaxNode> operands;

  /// Whether its result can be cells, as opposed to their values.
  bool YieldsReference() const;
};

enum class TFormulaKind { Cell, Name };

/// Adds the external references that the tokens need.
TParsedFormula EncodeFormula(const TSyntaxNode& root, TFormulaKind kind, TFormulaContext& workbook);

}  // namespace vantrel
