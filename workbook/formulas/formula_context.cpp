/*
 * Keeps defined names and external references in step with the workbook's sheets, and turns the
 * text of a name into tokens and back. Sheets are numbered from 0 here, but from 1 in a
 * TXlsNamedRange. When sheets come or go, the order of the calls matters, since each step relies
 * on either the old or the new numbers.
 */
#include "workbook/formulas/formula_context.h"

#include <utility>

#include "workbook/formulas/formula_text.h"

namespace vantrel {

std::optional<int> TFormulaContext::SheetIndexByName(std::u16string_view name) const {
  const std::u16string wanted = UpperCaseWide(name);
  for (int sheet = 0; sheet < SheetCount(); ++sheet) {
    if (UpperCaseWide(SheetName(sheet)) == wanted) return sheet;
  }
  return std::nullopt;
}

bool TFormulaContext::AddDefinedName(TXlsNamedRange range) {
  if (range.NameSheetIndex < 0 || range.NameSheetIndex > SheetCount())
    Fail(msg::kInvalidSheetNumber, range.NameSheetIndex, 0, SheetCount());
  // Sheet number 3 becomes index 2, and 0 becomes -1, the scope of the workbook.
  const int sheet = range.NameSheetIndex - 1;
  const std::optional<int> existing = DefinedNames.FindIn(sheet, range.Name);
  // "Print_Area" replaces the built-in name, which must stay one.
  if (existing && DefinedNames.At(*existing).GetNameText().size() != range.Name.size())
    range.Name = DefinedNames.At(*existing).GetNameText();
  // The validity test runs first even for an existing name, because it also sets the built-in flag
  // in OptionFlags, which goes into the record and is returned below.
  if (!IsValidDefinedName(range.Name, range.OptionFlags) && !existing)
    Fail(msg::kInvalidNamedRange, range.Name);

  const bool isDefined = !Trim(range.RangeFormula).empty();
  // Parsing comes before the list is touched, so a formula that fails leaves the old name in
  // place.
  TNameRecord name(range, isDefined ? ParseNameFormula(range.RangeFormula, *this, sheet) : TParsedFormula());
  if (existing) {
    DefinedNames.At(*existing) = std::move(name);
  } else {
    DefinedNames.Add(std::move(name));
  }
  return range.OptionFlags & TNameRecord::kBuiltIn;
}

std::u16string TFormulaContext::NameFormulaText(int index) const {
  const TNameRecord& name = DefinedNames.At(index);
  if (name.Formula().tokens.empty()) return {};
  try {
    return RenderFormula(name.Formula(), *this, name.GetNameSheet());
  } catch (const ETokenException& error) {
    Fail(msg::kBadNameFormula, name.GetNameText(), error.Token);
  }
}

void TFormulaContext::FollowInsertedSheets(int copyFrom, int before, int count) {
  const Shift sheets{before, count};
  ExternalRefs.InsertRefSheets(before, count);
  DefinedNames.AdjustNameSheets(sheets);
  if (copyFrom < 0) return;
  // The names already have their new numbers here, so the source needs its own: sheet 2 is 3 after
  // one sheet is inserted before 1.
  for (int copy = before; copy < before + count; ++copy)
    DefinedNames.CopySheetNames(CopyChange(copy, sheets.Moved(copyFrom)));
}

TSheetChange TFormulaContext::FollowDeletedSheets(int first, int count) {
  const Shift sheets{first, -count};
  TSheetChange deletion{.References = &ExternalRefs};
  for (int index = 0; index < DefinedNames.Count(); ++index) {
    // The indexes are gathered in rising order, as the binary search in Delete needs.
    if (sheets.Deletes(DefinedNames.At(index).GetNameSheet())) deletion.DeletedNames.push_back(index);
  }
  // This must precede the renumbering: with sheets 1 and 2 deleted, a name of sheet 2 would
  // otherwise pass to sheet 0.
  DefinedNames.Delete(deletion);
  DefinedNames.AdjustNameSheets(sheets);
  ExternalRefs.InsertRefSheets(first, -count);
  return deletion;
}

TSheetChange TFormulaContext::DeleteDefinedName(int index) {
  CheckIndex(index, "Name Index", 0, DefinedNames.Count() - 1);
  TSheetChange deletion{.References = &ExternalRefs, .DeletedNames = {index}};
  DefinedNames.Delete(deletion);
  return deletion;
}

}  // namespace vantrel
