// Formulas as text, in Excel's English notation. `sheet` is the sheet that the formula belongs to, or
// kWorkbookScope for a name of the workbook.
#pragma once

#include <string>
#include <string_view>

#include "workbook/formulas/formula_context.h"
#include "workbook/formulas/parsed_formula.h"

namespace vantrel {

/// The parser's refusal of what can only be shown: another workbook, a deleted sheet, an add-in function.
class EForeignReference : public Exception {
 public:
  using Exception::Exception;
};

/// The text, from its "=" on. Fails with ETokenException on tokens that make no formula.
std::u16string RenderFormula(const TParsedFormula& formula, const TFormulaContext& workbook, int sheet);

/// The tokens of a cell's formula, which must start with "=". May add external references.
TParsedFormula ParseCellFormula(std::u16string_view text, TFormulaContext& workbook, int sheet);

/// The tokens of a defined name, whose "=" may be left out. Every reference becomes absolute, and one
/// without a sheet points at `sheet`, or at the first sheet.
TParsedFormula ParseNameFormula(std::u16string_view text, TFormulaContext& workbook, int sheet);

}  // namespace vantrel
