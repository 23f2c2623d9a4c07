// A 3-D token holds no sheet number but an index into the EXTERNSHEET table, whose entries name a
// workbook (a SUPBOOK record, one of which stands for this workbook) and a run of its sheets.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "workbook/records/record_writer.h"

namespace vantrel {

class TFormulaContext;

struct TExternRef {
  static constexpr uint16_t kNoSheet = 0xFFFE;  ///< the workbook as a whole
  static constexpr uint16_t kDeletedSheet = 0xFFFF;

  uint16_t SupBookIndex = 0;
  uint16_t FirstTab = 0;
  uint16_t LastTab = 0;

  bool operator==(const TExternRef&) const = default;
};

struct TSupBookRecord {
  TBaseRecord Record;
  TBaseRecordList ExternNames;
  /// XCT and CRN: the values of the other workbook's cells as last seen, which Excel shows while that
  /// workbook cannot be read. No change to this workbook makes them stale.
  TBaseRecordList CachedCells;

  bool IsOwnSupBook() const;
  /// Whether its names are the functions of add-ins.
  bool IsAddIn() const;
  std::u16string GetSupBookPath() const;
  /// Of another workbook; empty when it has no such sheet.
  std::u16string GetSupBookSheetName(int index) const;
  std::u16string GetExternNameText(int index) const;
};

class TReferences {
 public:
  // Loading, in file order.
  void AddSupBook(const TRecordView& record);
  void AddExternName(const TRecordView& record);
  /// An XCT or CRN record, which belongs to the SUPBOOK before it. Dropped when there is none.
  void AddCachedCells(const TRecordView& record);
  void AddExternSheet(const TRecordView& record);

  /// Writes nothing when there is no SUPBOOK.
  void SaveReferences(TRecordWriter& out) const;

  /// Whether the entry points into this workbook.
  bool IsOwn(int index) const { return Entry(index).SupBookIndex == FOwnSupBook; }
  /// -1 unless the entry is one sheet of this workbook.
  int GetSheetOfRef(int index) const;
  /// The entry of a sheet, added when there is none. Some entry must point into this workbook already.
  int GetRefOfSheet(int sheet) { return FindOrAdd(sheet, sheet); }
  /// The entry of a run of sheets, added when there is none.
  int GetRefOfSheets(int sheetCount, int first, int last);

  /// Follows `count` sheets inserted before `sheetPos`; a negative count deletes from there on.
  void InsertRefSheets(int sheetPos, int count);

  /// What stands before a reference: "'Sheet1'!", "'C:\dir\[Book.xls]Data'!", or "#REF!" when the sheet
  /// was deleted. Empty for this workbook as a whole and for add-ins.
  std::u16string GetRefSheetPrefix(int index, const TFormulaContext& workbook) const;
  /// The text of a name of the entry's workbook; a negative `index` means this one.
  std::u16string GetRefNameText(int index, int nameIndex, const TFormulaContext& workbook) const;
  /// Whether this workbook refers to another one of that path.
  bool HasExternBook(std::u16string_view path) const;
  /// Whether it uses an add-in's function of that name.
  bool HasAddInFunction(std::u16string_view text) const;

 private:
  const TExternRef& Entry(int index) const;
  const TSupBookRecord& SupBookOf(int index) const;
  int FindOrAdd(int first, int last);

  std::vector<TSupBookRecord> FSupBookList;
  std::vector<TExternRef> FSheetRefList;
  int FOwnSupBook = -1;
};

/// "'Sheet1'!", with each apostrophe inside doubled.
std::u16string QuotedSheetPrefix(std::u16string_view sheet);

}  // namespace vantrel
