// Defined names. Indexes count from 0 here; tokens count from 1.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/formulas/parsed_formula.h"
#include "workbook/formulas/token_walk.h"
#include "workbook/records/record_reader.h"
#include "workbook/records/record_writer.h"

namespace vantrel {

/// In place of a sheet: the name belongs to the workbook.
inline constexpr int kWorkbookScope = -1;

class TNameRecord {
 public:
  /// An option: the text is one character, the code of Print_Area or its like.
  static constexpr int kBuiltIn = 0x20;

  explicit TNameRecord(const TRecordView& record);
  TNameRecord(const TXlsNamedRange& range, TParsedFormula formula);

  void SaveToStream(TRecordWriter& out) const;

  const std::u16string& GetNameText() const { return FText; }
  /// As formulas spell it: the same, but for built-in names.
  std::u16string Spelling() const;
  /// The sheet it belongs to, or kWorkbookScope.
  int GetNameSheet() const;
  const TParsedFormula& Formula() const { return FFormula; }

  // The cells and the sheet of the 3-D reference that the formula opens with; -1 when there is none.
  int GetNameR1() const { return Area().rows.first; }
  int GetNameR2() const { return Area().rows.last; }
  int GetNameC1() const { return Area().cols.first; }
  int GetNameC2() const { return Area().cols.last; }
  int GetNameRefSheet(const TReferences& references) const;

  // They turn a reference to one cell into an area, and leave a name without such a reference alone.
  void SetNameR1(int row) { SetBound(&TCellReference::first, TAxis::Rows, row); }
  void SetNameR2(int row) { SetBound(&TCellReference::last, TAxis::Rows, row); }
  void SetNameC1(int col) { SetBound(&TCellReference::first, TAxis::Cols, col); }
  void SetNameC2(int col) { SetBound(&TCellReference::last, TAxis::Cols, col); }

 private:
  friend class TNameRecordList;

  /// Empty unless the formula opens with a 3-D reference.
  ByteView FirstReference() const;
  TArea Area() const;
  void SetBound(TCorner TCellReference::*corner, TAxis axis, int line);
  void SetNameSheet(int sheet);
  template <class Walk>
  void WalkTokens(Walk walk);

  TBytes FHeader;  // all before the tokens
  TParsedFormula FFormula;
  TBaseRecordList FCompanions;
  std::u16string FText;
  std::u16string FKey;  // the spelling in upper case
};

class TNameRecordList {
 public:
  /// Reads a NAME record, and from `reader` the records behind it that tell more about that name.
  void Load(const TRecordView& record, TRecordReader& reader);
  void SaveToStream(TRecordWriter& out) const;

  int Count() const { return static_cast<int>(FNames.size()); }
  /// Fails with kIndexOutOfRange.
  const TNameRecord& At(int index) const;
  TNameRecord& At(int index);

  /// The name of that text or spelling that belongs to `sheet`. Letter case does not matter.
  std::optional<int> FindIn(int sheet, std::u16string_view text) const;
  /// The name that a formula on `sheet` means: the sheet's own, or else the workbook's.
  std::optional<int> FindFrom(int sheet, std::u16string_view text) const;

  void ApplyEdits(const TEditPlan& plan, const TSheetChange& change);

 private:
  // Whatever else changes the list also concerns the references and the sheets.
  friend class TFormulaContext;

  void Add(TNameRecord name);
  /// Moves the names of the sheets from `sheets.at` on; none of them may belong to a deleted sheet.
  void AdjustNameSheets(Shift sheets);
  /// Gives the copy of a sheet its own names for those of the original and those that point into it.
  void CopySheetNames(const TSheetChange& copy);
  void Delete(const TSheetChange& deletion);

  std::vector<TNameRecord> FNames;
};

/// Sets TNameRecord::kBuiltIn in `options` when the text is the code of a built-in name.
bool IsValidDefinedName(std::u16string_view name, int& options);

}  // namespace vantrel
