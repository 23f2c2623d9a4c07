// How the exploring test compares a workbook with its model, and the faults it knows to be still open.
#pragma once

#include <map>
#include <string_view>

#include "tests/support/test_workbook.h"
#include "tests/workbook/file/explore_model.h"

namespace vantrel::test {

/// Faults that are being mended elsewhere. While one is open, the model does not hold the workbook to the
/// sound behaviour there; set it to true once its mend has arrived.
struct TKnownOpen {
  /// The first printer setter on a new sheet leaves the other printer values at their "not set" readings.
  static constexpr bool kPrinterValuesKept = true;
  /// MergeCells refuses an area beyond the sheet.
  static constexpr bool kMergeBeyondTheSheetRefused = true;
  /// A picture in the last row reads back in that row; while this is open, it reads back in row 0.
  static constexpr bool kPictureInTheLastRow = true;
  /// A row whose cells have all gone may be pushed off the sheet: it holds nothing.
  static constexpr bool kEmptyRowsMayLeave = true;
  /// An insertion whose copies end on the last row or column is done, not refused as bad arguments.
  static constexpr bool kInsertionEndingOnTheLastLine = true;
};

/// Printer values by setter, as a new sheet reads them: 0 scale, 1 copies, 2 paper size.
std::map<int, int> ReadPrinterDefaults(const TExcelFile& book);
int ReadPrinterValue(const TExcelFile& book, int setter);

/// Every difference between the model and the workbook is a test failure; `when` says at which moment.
void ExpectLike(const TModelBook& model, TExcelFile& book, const std::map<int, int>& printerDefaults,
                std::string_view when);

}  // namespace vantrel::test
