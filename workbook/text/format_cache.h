// Cell formats read once each, for passes over many cells.
#pragma once

#include <unordered_map>

#include "workbook/excel_file.h"
#include "workbook/text_routines.h"

namespace vantrel {

/// Reads each format once, for a pass over many cells during which no format changes.
class TFormatCache {
 public:
  explicit TFormatCache(const TExcelFile& workbook)
      : FWorkbook(workbook), FUse1904(workbook.GetOptions1904Dates()) {}

  const TCellFormat& Get(int xf) {
    const auto found = FFormats.find(xf);
    return (found != FFormats.end() ? found : FFormats.emplace(xf, FWorkbook.GetFormat(xf)).first)->second;
  }

  /// The text that the cell shows.
  std::u16string Render(const TXlsCellValue& cell) {
    return RenderNumberFormat(cell.Value, Get(cell.XF).Format, FUse1904).text;
  }

 private:
  const TExcelFile& FWorkbook;
  bool FUse1904;
  std::unordered_map<int, TCellFormat> FFormats;
};

}  // namespace vantrel
