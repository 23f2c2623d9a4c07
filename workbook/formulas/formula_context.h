// What formulas refer to beyond their cells: sheets, defined names and external references.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "workbook/formulas/names.h"
#include "workbook/formulas/references.h"

namespace vantrel {

/// The workbook as its formulas see it: sheets, defined names and external references. The workbook's
/// globals derive from it. Sheets and names count from 0.
class TFormulaContext {
 public:
  TReferences ExternalRefs;
  TNameRecordList DefinedNames;

  virtual ~TFormulaContext() = default;

  virtual int SheetCount() const = 0;
  virtual std::u16string SheetName(int sheet) const = 0;
  /// Letter case does not matter.
  std::optional<int> SheetIndexByName(std::u16string_view name) const;

  /// For the formulas of `ownerSheet`, when rows or columns of `changedSheet` are edited.
  TSheetChange EditChange(int changedSheet, int ownerSheet) {
    return {changedSheet, ownerSheet, &ExternalRefs};
  }
  /// For the formulas of a copied sheet. Both sheets are numbered as they are after the insertion.
  TSheetChange CopyChange(int copy, int original) { return {copy, original, &ExternalRefs, &DefinedNames}; }

  /// Adds a name, or replaces the one of the same text and sheet. Returns whether it is a built-in name.
  bool AddDefinedName(TXlsNamedRange range);
  /// What a name stands for, from its "=" on; empty when it is not defined.
  std::u16string NameFormulaText(int index) const;

  /// Follows `count` sheets inserted before `before`. Unless `copyFrom`, which is numbered as it was
  /// before the insertion, is negative, each gets that sheet's names.
  void FollowInsertedSheets(int copyFrom, int before, int count);

  // These two delete names, which renumbers the others. Every formula of every sheet must then go through
  // RepointFormulaSheets with the change returned, unless its DeletedNames is empty.
  [[nodiscard]] TSheetChange FollowDeletedSheets(int first, int count);
  [[nodiscard]] TSheetChange DeleteDefinedName(int index);
};

}  // namespace vantrel
