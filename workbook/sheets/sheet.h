// The base of every kind of sheet: a section of the stream with its settings and its code name.
#pragma once

#include <memory>
#include <optional>

#include "workbook/sheets/globals.h"
#include "workbook/sheets/sheet_settings.h"

namespace vantrel {

class TWorkSheet;

/// What worksheets, charts and all other kinds of sheet have in common.
class TSheet : public TBaseSection {
 public:
  /// The globals must outlive the sheet.
  explicit TSheet(TWorkbookGlobals& globals) : FGlobals(globals) {}

  TSheetSettings Settings;

  /// Null for the other kinds.
  virtual TWorkSheet* AsWorksheet() { return nullptr; }
  /// Gives the sheet an SCL of 100 % where it has none and its kind has a place for one.
  virtual void AddZoomRecord() {}
  /// A copy that is not selected and has no code name.
  virtual std::unique_ptr<TSheet> CloneSheet() const = 0;

  /// Counts the sheet's uses of the shared strings, ahead of a save.
  virtual void AddStringReferences() = 0;
  virtual void SaveSection(TRecordWriter& out, bool clearCachedResults) const = 0;

  /// Lets the sheet's formulas follow the edits of another sheet.
  virtual void ShiftForOtherSheet(const TEditPlan& plan, const TSheetChange& change) = 0;
  /// Takes the sheet's formulas through RepointFormulaSheets.
  virtual void FixCopiedSheetRefs(const TSheetChange& change) = 0;

  /// The name by which macros know the sheet; empty when it has none.
  std::u16string CodeNameText() const;
  void SetCodeNameText(std::u16string_view text);

 protected:
  TSheet(const TSheet& source);

  void TakeRecord(const TRecordView& record, TRecordReader& reader) override;
  /// Ends the section.
  void SaveCodeNameAndEof(TRecordWriter& out) const;

  TWorkbookGlobals& FGlobals;

 private:
  std::optional<TBaseRecord> FCodeName;
};

}  // namespace vantrel
