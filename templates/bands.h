// A band is a named range whose rows repeat for each record of the datasets in its name: __ORDERS__.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "templates/xls_data_set.h"
#include "workbook/excel_file.h"

namespace vantrel {

struct TExcelBand {
  std::string Name;
  int RangeIndex = 0;
  int Top = 0;
  int Bottom = 0;
  std::vector<TExcelBand> ChildBands;  ///< in row order

  /// Empty until the band is bound.
  std::vector<TXlsDataSetRef> DataSets;
  /// A name that finds no dataset, such as MAIN, stands for one record.
  bool HasFixedRecord = false;

  int RowCount() const { return Bottom - Top + 1; }
  bool HoldsRow(int row) const { return Top <= row && row <= Bottom; }
  /// Null when the row is the band's own.
  const TExcelBand* ChildAt(int row) const;
};

/// The datasets that a defined name lists; none at all when it is not the name of a band.
std::optional<std::vector<std::string>> BandDataSetNames(std::string_view name);

/// The topmost band of the active sheet, with all bands inside it. Bands below it are not filled.
std::optional<TExcelBand> FindMainBand(const TExcelFile& file);

}  // namespace vantrel
