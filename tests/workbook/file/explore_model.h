// What the workbook's operations promise, kept in plain containers: the model that the exploring test holds
// the engine to. Rows, columns and sheets count from 1, as at TExcelFile.
#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/variant.h"
#include "workbook/types.h"

namespace vantrel::test {

inline constexpr int kLastLine[2] = {kSheetRows, kSheetCols};

/// A cell as a pair of lines: `at[0]` its row, `at[1]` its column.
struct TSpot {
  int at[2] = {1, 1};
  int Row() const { return at[0]; }
  int Col() const { return at[1]; }
  auto operator<=>(const TSpot&) const = default;
};

/// An edit of rows (axis 0) or columns (axis 1), as InsertAndCopyRows or DeleteRows take it.
struct TLineEdit {
  int axis = 0;
  bool insert = true;
  int first = 1, last = 1, dest = 1, count = 1;  // a deletion uses `first` and `count`
  bool onlyFormulas = false;
  int Height() const { return last - first + 1; }
};

/// Where a line goes; nullopt when it is deleted.
inline std::optional<int> Moved(const TLineEdit& edit, int line) {
  if (edit.insert) return line >= edit.dest ? line + edit.count * edit.Height() : line;
  if (line < edit.first) return line;
  if (line < edit.first + edit.count) return std::nullopt;
  return line - edit.count;
}

/// The places of the copies of a line of the copied block, as they stand after the insertion.
inline std::vector<int> CopiesOf(const TLineEdit& edit, int line) {
  std::vector<int> copies;
  if (!edit.insert || line < edit.first || line > edit.last) return copies;
  for (int copy = 0; copy < edit.count; ++copy)
    copies.push_back(edit.dest + copy * edit.Height() + line - edit.first);
  return copies;
}

/// Both bounds of a range along the edited axis, as the range records move them.
struct TSpan {
  int first = 0, last = 0;
};

inline std::optional<TSpan> MovedSpan(const TLineEdit& edit, TSpan span) {
  if (edit.insert) {
    const int added = edit.count * edit.Height();
    if (span.first >= edit.dest) span.first += added;
    if (span.last >= edit.dest) span.last += added;
    return span;
  }
  const int end = edit.first + edit.count;  // the first line after the deleted ones
  if (span.first >= edit.first && span.last < end) return std::nullopt;
  // What is left of the span: its deleted lines go, the lines after them move up.
  if (span.first >= edit.first) span.first = span.first < end ? edit.first : span.first - edit.count;
  if (span.last >= edit.first) span.last = span.last < end ? edit.first - 1 : span.last - edit.count;
  return span;
}

struct TModelName {
  std::u16string name;
  int sheet = 0;
  TXlsCellRange cells;
  bool known = true;   // false once the model cannot say where it points
  bool local = false;  // belongs to `sheet`, and goes with it
  bool sheetGone = false;
};

/// A formula =SUM(...) of one absolute reference, to a cell or an area of its own sheet or of another.
struct TModelFormula {
  int sheet = 0;  // of the cells, when they are not on the formula's own sheet
  TXlsCellRange cells;
  bool known = true;  // false once its cells are deleted: it refers to an error now
  bool area = true;   // an area stays one when it shrinks to a cell
};

struct TModelSheet {
  std::map<TSpot, TVariant> values;
  std::map<TSpot, TModelFormula> formulas;  // their cells hold no value of the model's
  std::map<TSpot, int> formats;             // cells without a value are blank cells with this format
  std::map<TSpot, std::u16string> comments;
  std::vector<TXlsCellRange> merges;
  std::multiset<std::pair<TSpot, std::u16string>> links;  // of one cell each
  std::set<int> breaks[2];                                // below a row, right of a column
  std::multiset<TSpot> pictures;                          // their first cell
  std::map<int, int> sizes[2];                            // heights and widths set by hand
  std::set<int> rowRecords;                               // rows that ever held a cell or a height
  int zoom = 100;
  std::u16string header;
  std::map<int, int> printer;  // by setter: 0 scale, 1 copies, 2 paper size
};

struct TModelBook {
  std::vector<TModelSheet> sheets{1};
  std::vector<TModelName> names;
  int active = 1;

  TModelSheet& Active() { return sheets[active - 1]; }
};

/// "$B$2:$D$9", or "$B$2" for a reference to one cell.
std::string AbsoluteText(const TXlsCellRange& cells, bool area);

/// The rows (axis 0) or columns (axis 1) of a range.
inline TSpan SpanOf(const TXlsCellRange& range, int axis) {
  return axis == 0 ? TSpan{range.Top, range.Bottom} : TSpan{range.Left, range.Right};
}
inline void SetSpan(TXlsCellRange& range, int axis, TSpan span) {
  (axis == 0 ? range.Top : range.Left) = span.first;
  (axis == 0 ? range.Bottom : range.Right) = span.last;
}

/// Whether the cells and comments, and everything else, stay on the sheet after an edit.
struct TFit {
  bool cells = true;
  bool others = true;
  bool sizes = true;
  bool rowRecords = true;  // rows whose cells have gone, or that have only a height
};

/// Moves and copies what lies on the lines of one sheet.
TFit ApplyToSheet(const TLineEdit& edit, TModelSheet& sheet);

/// The references of every sheet's formulas that point at the sheet follow its lines, before the sheet's
/// own cells move and are copied; false as for ApplyToSheet.
bool ApplyToFormulas(const TLineEdit& edit, int sheet, std::vector<TModelSheet>& sheets);

/// The names that point at the sheet follow its lines; false as for ApplyToSheet.
bool ApplyToNames(const TLineEdit& edit, int sheet, std::vector<TModelName>& names);

}  // namespace vantrel::test
