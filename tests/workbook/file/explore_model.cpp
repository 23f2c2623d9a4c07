/*
 * Carries an insertion or deletion of rows or columns over to the model. ApplyToSheet moves, drops
 * and copies what lies on the edited sheet, while ApplyToFormulas and ApplyToNames adjust
 * references to that sheet. The results tell whether everything still lies within the sheet. The
 * model is changed even when something does not fit, so a caller expecting a refusal must not go
 * on with the edited model.
 */
#include "tests/workbook/file/explore_model.h"

#include <fmt/format.h>

#include "platform/core/text.h"
#include "workbook/text_routines.h"

namespace vantrel::test {
namespace {

/// Moves each entry of a map of cells and adds the copies of those in the copied block.
template <class Value>
bool MoveCells(const TLineEdit& edit, std::map<TSpot, Value>& cells, bool copied) {
  // A new map is built because moving keys in place would collide: with one row inserted, row 3
  // lands on row 4 before row 4 has moved on.
  std::map<TSpot, Value> moved;
  bool fits = true;
  for (const auto& [spot, value] : cells) {
    TSpot to = spot;
    if (const std::optional<int> line = Moved(edit, spot.at[edit.axis])) {
      to.at[edit.axis] = *line;
      fits = fits && *line <= kLastLine[edit.axis];
      moved[to] = value;
    }
    if (!copied) continue;
    for (const int line : CopiesOf(edit, spot.at[edit.axis])) {
      to.at[edit.axis] = line;
      moved[to] = value;
    }
  }
  cells = std::move(moved);
  return fits;
}

bool MoveLinks(const TLineEdit& edit, std::multiset<std::pair<TSpot, std::u16string>>& links) {
  std::multiset<std::pair<TSpot, std::u16string>> moved;
  bool fits = true;
  for (auto [spot, text] : links) {
    // The old line is kept because spot is overwritten by the move, while the copies are worked
    // out from where the link was.
    const int from = spot.at[edit.axis];
    if (const std::optional<int> line = Moved(edit, from)) {
      spot.at[edit.axis] = *line;
      fits = fits && *line <= kLastLine[edit.axis];
      moved.emplace(spot, text);
    }
    for (const int line : CopiesOf(edit, from)) {
      spot.at[edit.axis] = line;
      moved.emplace(spot, text);
    }
  }
  links = std::move(moved);
  return fits;
}

bool MovePictures(const TLineEdit& edit, std::multiset<TSpot>& pictures) {
  std::multiset<TSpot> moved;
  bool fits = true;
  for (TSpot spot : pictures) {
    const int from = spot.at[edit.axis];
    if (const std::optional<int> line = Moved(edit, from)) {
      spot.at[edit.axis] = *line;
      fits = fits && *line <= kLastLine[edit.axis];
      moved.insert(spot);
    }
    for (const int line : CopiesOf(edit, from)) {
      spot.at[edit.axis] = line;
      moved.insert(spot);
    }
  }
  pictures = std::move(moved);
  return fits;
}

bool IsOneCell(const TXlsCellRange& range) { return range.Top == range.Bottom && range.Left == range.Right; }

bool MoveMerges(const TLineEdit& edit, std::vector<TXlsCellRange>& merges) {
  std::vector<TXlsCellRange> moved, copies;
  bool fits = true;
  for (TXlsCellRange merge : merges) {
    const TSpan span = SpanOf(merge, edit.axis);
    if (edit.insert && span.first >= edit.first && span.last <= edit.last) {
      for (const int line : CopiesOf(edit, span.first)) {
        TXlsCellRange copy = merge;
        SetSpan(copy, edit.axis, {line, line + span.last - span.first});
        copies.push_back(copy);
      }
    }
    if (const std::optional<TSpan> to = MovedSpan(edit, span)) {
      SetSpan(merge, edit.axis, *to);
      if (IsOneCell(merge)) continue;  // a deletion that leaves one cell of it unmerges it
      fits = fits && to->last <= kLastLine[edit.axis];
      moved.push_back(merge);
    }
  }
  moved.insert(moved.end(), copies.begin(), copies.end());
  merges = std::move(moved);
  return fits;
}

/// A break lies below its line: it moves with the line after it.
bool MoveBreaks(const TLineEdit& edit, std::set<int>& breaks) {
  std::set<int> moved;
  bool fits = true;
  for (const int at : breaks) {
    if (const std::optional<int> line = Moved(edit, at + 1)) {
      fits = fits && *line - 1 <= kLastLine[edit.axis] - 1;
      moved.insert(*line - 1);
    }
  }
  breaks = std::move(moved);
  return fits;
}

}  // namespace

// Without area, just the top left cell is written: B3 to D5 gives $B$3, and with area $B$3:$D$5.
std::string AbsoluteText(const TXlsCellRange& cells, bool area) {
  const auto cell = [](int col, int row) { return fmt::format("${}${}", ColumnLetters(col), row); };
  if (!area) return cell(cells.Left, cells.Top);
  return cell(cells.Left, cells.Top) + ":" + cell(cells.Right, cells.Bottom);
}

bool ApplyToFormulas(const TLineEdit& edit, int sheet, std::vector<TModelSheet>& sheets) {
  bool fits = true;
  for (int owner = 1; owner <= std::ssize(sheets); ++owner) {
    for (auto& [spot, formula] : sheets[owner - 1].formulas) {
      // Formulas on any sheet may refer to the edited one, so the loop visits them all; sheet 0
      // stands for the sheet that holds the formula.
      if (!formula.known || (formula.sheet ? formula.sheet : owner) != sheet) continue;
      const std::optional<TSpan> to = MovedSpan(edit, SpanOf(formula.cells, edit.axis));
      if (!to) {
        // None of its cells are left, so ExpectCells will look for an error reference from now on.
        formula.known = false;
        continue;
      }
      SetSpan(formula.cells, edit.axis, *to);
      fits = fits && to->last <= kLastLine[edit.axis];
    }
  }
  return fits;
}

TFit ApplyToSheet(const TLineEdit& edit, TModelSheet& sheet) {
  TFit fit;
  fit.cells = MoveCells(edit, sheet.values, !edit.onlyFormulas);
  // The call stands before fit.cells on purpose: the other way round, an earlier misfit would skip
  // the move and leave this map at its old lines.
  fit.cells = MoveCells(edit, sheet.formulas, true) && fit.cells;
  fit.cells = MoveCells(edit, sheet.formats, !edit.onlyFormulas) && fit.cells;
  fit.cells = MoveCells(edit, sheet.comments, true) && fit.cells;
  bool fits = MoveLinks(edit, sheet.links);
  fits = MovePictures(edit, sheet.pictures) && fits;
  fits = MoveMerges(edit, sheet.merges) && fits;
  fits = MoveBreaks(edit, sheet.breaks[edit.axis]) && fits;
  std::map<int, int>& sizes = sheet.sizes[edit.axis];
  std::map<int, int> moved;
  for (const auto& [line, size] : sizes) {
    const std::optional<int> to = Moved(edit, line);
    // Unlike cells, a size pushed past the end is dropped here, and the loss is reported through a
    // flag of its own.
    if (to && *to <= kLastLine[edit.axis]) moved[*to] = size;
    fit.sizes = fit.sizes && (!to || *to <= kLastLine[edit.axis]);
    for (const int copy : CopiesOf(edit, line)) moved[copy] = size;
  }
  sizes = std::move(moved);
  fit.others = fits;
  // Row records exist for rows alone, so an edit of columns leaves them untouched.
  if (edit.axis == 0) {
    std::set<int> rows;
    for (const int row : sheet.rowRecords) {
      const std::optional<int> to = Moved(edit, row);
      if (to && *to <= kSheetRows) rows.insert(*to);
      fit.rowRecords = fit.rowRecords && (!to || *to <= kSheetRows);
      for (const int copy : CopiesOf(edit, row)) rows.insert(copy);
    }
    sheet.rowRecords = std::move(rows);
  }
  return fit;
}

bool ApplyToNames(const TLineEdit& edit, int sheet, std::vector<TModelName>& names) {
  bool fits = true;
  for (TModelName& name : names) {
    // Names on other sheets are unaffected, and one that has lost its cells cannot regain them.
    if (!name.known || name.sheet != sheet) continue;
    const std::optional<TSpan> to = MovedSpan(edit, SpanOf(name.cells, edit.axis));
    if (!to) {
      name.known = false;  // its cells are gone: it refers to an error now
      continue;
    }
    SetSpan(name.cells, edit.axis, *to);
    fits = fits && to->last <= kLastLine[edit.axis];
  }
  return fits;
}

}  // namespace vantrel::test
