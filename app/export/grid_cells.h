// What the grid export writes, without a window: which columns, which records on which sheet, what each cell
// becomes and what the footer says.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/variant.h"
#include "platform/data/data_set.h"
#include "platform/ui/grid_setup.h"

namespace vantrel {

/// Row 1 holds the titles; rows 65535 and 65536 stay empty, as does the row below the footer.
inline constexpr int kExportRowsPerSheet = 65533;

/// The records of one sheet: [first, first + count).
struct TSheetRecords {
  int first = 0;
  int count = 0;
};

/// Each sheet holds 65533 records less the footer rows; no records need no sheet.
std::vector<TSheetRecords> SplitIntoSheets(int recordCount, int footerRowCount);

/// How a cell is shown, which decides its format.
enum class TCellKind { Text, Number, Date, DateTime, Blank };
inline constexpr size_t kCellKindCount = 5;

struct TExportCell {
  TVariant value;  ///< a std::u16string, a double (dates as their serial number), or empty
  TCellKind kind = TCellKind::Blank;
  bool cut = false;  ///< a text too long for a cell, cut to what it holds
};

/// A text as a cell takes it: cut to what a cell holds.
TExportCell TextCell(std::u16string text);
TExportCell TextCell(std::string_view text);

/// What a footer's text becomes: a number unless the column is text or the engine's rule for numbers
/// (FitsCellNumber) says otherwise.
TExportCell FooterCell(std::string_view text, bool textColumn);

/// What one column of the grid turns into.
class TExportColumn {
 public:
  TExportColumn(const TGridColumn& column, const TField* field);

  const std::string& Caption() const { return FCaption; }
  /// A text column is formatted as text, so that Excel keeps what it holds as it stands: leading zeros, or
  /// a leading "=".
  bool IsText() const { return FIsText; }
  /// The record's value as Excel would take its display text when typed, but that a text never becomes a
  /// formula, a code shows its caption, and a number of more than 15 significant digits stays text so as
  /// to keep them (NumberToCell).
  TExportCell Cell(int row) const;

 private:
  TExportCell NumberCell(TVariant value) const;

  std::string FCaption;
  const TField* FField;
  bool FIsText = true;
};

/// The positions in the setup of the columns that are exported: the visible ones, in the grid's order, as
/// many as a sheet has columns (256).
std::vector<size_t> ExportedPositions(const TGridSetup& setup);

/// The exported columns. A column whose field is missing exports blanks.
std::vector<TExportColumn> ExportColumns(const TDataSet& dataSet, const TGridSetup& setup);

/// The footer text of one grid column as exported: the record count, a sum as "#,##0.00" ("0.00" for no
/// sum), and nothing for any other footer, or when the dataset is closed.
std::string FooterText(const TDataSet& dataSet, const TGridColumn& column);

}  // namespace vantrel
