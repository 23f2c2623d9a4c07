// The globals section of a workbook: its shared strings, sheet list, formats, names and drawing group.
#pragma once

#include <vector>

#include "workbook/drawing/drawing_group.h"
#include "workbook/formats/cell_formats.h"
#include "workbook/formulas/formula_context.h"
#include "workbook/sheets/bound_sheets.h"
#include "workbook/sheets/kept_records.h"
#include "workbook/sheets/section.h"
#include "workbook/strings/shared_strings.h"

namespace vantrel {

/// The first section of a workbook, which holds what its sheets share. Sheets count from 0.
class TWorkbookGlobals final : public TBaseSection, public TFormulaContext {
 public:
  TSST SharedStrings;
  TBoundSheetList SheetList;
  TCellFormats Formats;
  TDrawingGroup DrawingGroup;
  /// An empty XF, FONT or FORMAT record in here stands for the whole list of its kind.
  TKeptRecords KeptRecords;

  // The references to the shared strings must have been counted. Both return where in `out` the position
  // of each sheet written is to be filled in.
  std::vector<size_t> SaveSection(TRecordWriter& out);
  /// For a workbook of that one sheet, without drawings.
  size_t SaveSectionRange(TRecordWriter& out, int sheet);

  int SheetCount() const override { return SheetList.Count(); }
  std::u16string SheetName(int sheet) const override { return SheetList.SheetName(sheet); }

  /// Enters copies of sheet `copyFrom`, or empty worksheets when it is negative.
  void InsertSheetEntries(int copyFrom, int before, int count);
  /// Returns the change that the remaining sheets must follow.
  [[nodiscard]] TSheetChange DeleteSheetEntries(int first, int count);

  int SelectedSheet() const { return KeptRecords.Get(TWindow1Record::ActiveSheet); }
  void SetSelectedSheet(int sheet);

  bool MacroProjectSeen() const { return KeptRecords.Find(rec::kObProj) != nullptr; }

  /// Entries count from 0.
  uint32_t PaletteColor(int index) const;
  void SetPaletteColor(int index, uint32_t color);

  void AddRange(const TXlsNamedRange& range);

 private:
  void TakeRecord(const TRecordView& record, TRecordReader& reader) override;
  void AfterLoad() override;
  void Keep(const TRecordView& record);

  void SaveHead(TRecordWriter& out) const;
  void SaveNames(TRecordWriter& out) const;
  void SaveTail(TRecordWriter& out);
  void ShiftTabIds(Shift sheets);

  bool FSharedStringsSeen = false;
  TBaseRecordList FAfterSharedStrings;
};

}  // namespace vantrel
