// The list of a workbook's sheets, their names and visibility: its BOUNDSHEET records.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "workbook/records/record_writer.h"
#include "workbook/sheets/sheet_names.h"
#include "workbook/strings/excel_string.h"
#include "workbook/types.h"

namespace vantrel {

/// Fails with kInvalidSheetNumber unless low <= sheet <= high.
void CheckSheetNumber(int sheet, int low, int high);

/// The workbook's directory of sheets: its BOUNDSHEET records, in the order of the tabs.
class TBoundSheetList {
 public:
  void Add(const TRecordView& record);
  /// New sheets get names of their own. `options` holds their visibility and their type.
  void Insert(int before, int count, uint16_t options);
  void Delete(int index, int count);

  int Count() const { return static_cast<int>(FSheets.size()); }
  const std::u16string& SheetName(int index) const { return At(index).name.Value; }
  /// An empty name, which Excel would refuse, leaves the sheet the one it has.
  void RenameSheet(int index, std::u16string_view name);
  uint16_t SheetOptions(int index) const { return At(index).options; }
  TXlsSheetVisible SheetVisibility(int index) const;
  void SetSheetVisibility(int index, TXlsSheetVisible value);
  /// Where the sheet began in the stream that was loaded.
  size_t LoadedPosition(int index) const { return At(index).loadedPosition; }

  /// Writes a sheet's record, and returns where in `out` the sheet's 32-bit position is to be filled in.
  size_t Save(TRecordWriter& out, int index) const;

 private:
  struct TBoundSheetRecord {
    uint32_t loadedPosition;
    uint16_t options;
    TExcelString name;
  };

  const TBoundSheetRecord& At(int index) const;

  std::vector<TBoundSheetRecord> FSheets;
  TSheetNameList FSortedNames;
};

}  // namespace vantrel
