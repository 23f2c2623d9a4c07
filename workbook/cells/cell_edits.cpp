// The side of TCells that inserts, copies and deletes rows and columns.

#include <algorithm>
#include <deque>

#include <fmt/format.h>

#include "workbook/cells/cells.h"
#include "workbook/formulas/token_walk.h"
#include "workbook/text_routines.h"

namespace vantrel {

void TCells::TRow::FollowEdits(const TEditPlan& plan, TSteps steps, const TSheetChange& change, int row) {
  // The flag spares a look at every cell. It may be true for a row without formulas, but must
  // never be false for a row with one, or that formula would keep its old references.
  if (!mayHoldFormulas) return;
  for (TCellRecord& cell : cells) {
    if (TFormulaRecord* formula = cell.Formula())
      formula->ApplyEdits(plan, steps, change, {row, cell.column});
  }
}

namespace {

// The formulas have followed the edit already, so the copied lines are where it takes them.
TSpan CopiedLines(const TEdit& edit) { return *edit.shift.Moved(edit.source); }

}  // namespace

// Here `row` is where the copy will lie, and `offset` is its distance from the source row after
// the shift. The row's own record goes along even when only formulas are copied.
TCells::TRow TCells::TRow::CopyForRow(int row, int offset, const TEdit& edit) const {
  TRow copy{record, {}, mayHoldFormulas};
  copy.cells.reserve(cells.capacity());
  for (const TCellRecord& cell : cells) {
    if (edit.onlyFormulas && !cell.Formula()) continue;
    TFormulaRecord* formula = copy.cells.emplace_back(cell).Formula();
    if (formula) formula->AdjustForCopy(TAxis::Rows, offset, {row, cell.column}, CopiedLines(edit));
  }
  return copy;
}

// Works on cells sorted by column and leaves them sorted. For an insertion of two columns at 3, a
// cell in column 5 moves to 7 and the copies fill columns 3 and 4. For a deletion of two at 3, the
// cells in 3 and 4 go and the one in 5 moves to 3.
void TCells::TRow::EditColumns(const TEdit& edit, int row) {
  // Copies are collected apart, because adding to `cells` while walking it would invalidate the
  // loop, and they must be taken while the columns are still the old ones.
  std::vector<TCellRecord> copies;
  for (int copy = 0; copy < edit.copies; ++copy) {
    for (const TCellRecord& cell : cells) {
      if (!edit.source.Contains(cell.column) || (edit.onlyFormulas && !cell.Formula())) continue;
      TCellRecord& added = copies.emplace_back(cell);
      added.column = edit.shift.Moved(cell.column) + edit.CopyOffset(copy);
      if (added.Formula())
        added.Formula()->AdjustForCopy(TAxis::Cols, edit.CopyOffset(copy), {row, added.column},
                                       CopiedLines(edit));
    }
  }
  // Deletes is asked about columns before the shift, so this has to precede the loop that moves
  // them.
  std::erase_if(cells, [&](const TCellRecord& cell) { return edit.shift.Deletes(cell.column); });
  const auto place = std::ranges::lower_bound(cells, edit.shift.at, {}, &TCellRecord::column);
  for (TCellRecord& cell : std::span(place, cells.end())) cell.column += edit.shift.count;
  // The copies were gathered copy by copy and by column within each, so they go into the gap as
  // one block, before the cells that were moved.
  cells.insert(place, std::move_iterator(copies.begin()), std::move_iterator(copies.end()));
  FixColRange();
}

// Rows go through the whole plan at once and are placed at the end, while columns are edited step
// by step, each step finishing on all rows before the next.
void TCells::ApplyEdits(const TEditPlan& plan, const TSheetChange& change) {
  if (plan.Axis() == TAxis::Rows) return ApplyRowEdits(plan, change);
  for (size_t step = 0; step < plan.Edits().size(); ++step) ApplyColEdit(plan, step, change);
}

// The cells of this sheet stay where they are; only their formulas follow what happened on the
// edited sheet.
void TCells::ShiftForOtherSheet(const TEditPlan& plan, const TSheetChange& change) {
  for (int row = 0; row < RowCount(); ++row) FRows[row].FollowEdits(plan, plan.AllSteps(), change, row);
}

void TCells::RepointSheets(const TSheetChange& change) {
  ForEachFormula([&](int, int, TFormulaRecord& formula) { formula.RepointSheets(change); });
}

// Gives the span from the first to the last line that holds something, from `from` on, or nothing
// if there is none. Lines between the two may be empty.
std::optional<TSpan> TCells::HeldLinesFrom(TAxis axis, int from) const {
  // A row that holds nothing of its own may leave the sheet, whatever its automatic height; a cell never may.
  std::optional<TSpan> held;
  const auto hold = [&](int line) { held = held ? held->Hull({line, line}) : TSpan{line, line}; };
  if (axis == TAxis::Rows) {
    for (int row = std::max(from, 0); row < RowCount(); ++row) {
      if (!FRows[row].SaysNothing()) hold(row);
    }
    return held;
  }
  for (const TRow& row : FRows) {
    // The cells are sorted, so the first one at or after `from` and the last one of the row are
    // enough to widen the span.
    const auto cell = std::ranges::lower_bound(row.cells, from, {}, &TCellRecord::column);
    if (cell == row.cells.end()) continue;
    hold(cell->column);
    hold(row.cells.back().column);
  }
  return held;
}

void TCells::CheckRoom(TAxis axis, Shift shift) const {
  if (shift.count <= 0) return;
  const int max = MaxLine(axis);
  // Only the last `count` lines can be pushed off, and of these only the ones from the insertion
  // point on move. Three lines inserted at 10 with a last line of 65535 put 65533 to 65535 at
  // risk.
  const std::optional<TSpan> pushedOff = HeldLinesFrom(axis, std::max(shift.at, max + 1 - shift.count));
  if (!pushedOff) return;
  const std::string line = axis == TAxis::Rows ? "row" : "column";
  const bool one = pushedOff->Size() == 1;
  const std::string lines =
      one ? fmt::format("{} {}", line, pushedOff->first + 1)
          : fmt::format("{}s {} to {}", line, pushedOff->first + 1, pushedOff->last + 1);
  Fail(msg::kLinesPushedOff, line, lines, one ? "holds" : "hold", line, max + 1);
}

// Gives -1 when nothing is held, so adding 1 gives a line count in either case.
int TCells::LastHeldLine(TAxis axis) const {
  const std::optional<TSpan> held = HeldLinesFrom(axis, 0);
  return held ? held->last : -1;
}

namespace {

/// "the array formula at B2:C3"
std::string BlockName(const TFormulaRecord& first, const TArea& block) {
  const auto cell = [](int row, int col) { return ColumnLetters(col + 1) + std::to_string(row + 1); };
  return fmt::format("{} at {}:{}", first.OwnsTable() ? "data table" : "array formula",
                     cell(block.rows.first, block.cols.first), cell(block.rows.last, block.cols.last));
}

}  // namespace

// Fails before anything is changed if the edit would split an array formula or a data table.
void TCells::CheckBlocksWhole(TAxis axis, const TEdit& edit) const {
  const auto [at, count] = edit.shift;
  for (const TRow& row : FRows) {
    if (!row.mayHoldFormulas) continue;
    for (const TCellRecord& cell : row.cells) {
      const TFormulaRecord* formula = cell.Formula();
      const std::optional<TArea> block = formula ? formula->OwnBlock() : std::nullopt;
      if (!block) continue;
      const TSpan lines = block->Along(axis);
      const auto cut = [&](TSpan span) { return span.Overlaps(lines) && !span.Contains(lines); };
      if (count < 0 ? cut({at, at - count - 1}) : lines.first < at && at <= lines.last)
        Fail(msg::kPartOfBlock, BlockName(*formula, *block));
      // The source of a copy must hold the whole block or none of it.
      if (count > 0 && cut(edit.source)) Fail(msg::kCopyPartOfBlock, BlockName(*formula, *block));
    }
  }
}

// True if a formula belongs to a block that starts on another line of this axis: in B2:B4 the cell
// in row 3 has its start in row 2, so the block lies across rows but not across columns.
bool TCells::HoldsBlocksAcross(TAxis axis) const {
  for (int row = 0; row < RowCount(); ++row) {
    if (!FRows[row].mayHoldFormulas) continue;
    for (const TCellRecord& cell : FRows[row].cells) {
      const TFormulaRecord* formula = cell.Formula();
      const std::optional<TCellPos> start = formula ? formula->BlockStart() : std::nullopt;
      if (start && (axis == TAxis::Rows ? start->row != row : start->col != cell.column)) return true;
    }
  }
  return false;
}

void TCells::TTraveller::CatchUp(const TEditPlan& plan, size_t end, const TSheetChange& change) {
  // Brings the formulas from the last step they followed up to `end` and notes it, so that no step
  // is applied twice. A row copied at step 1 follows steps 0 and 1 then, and the rest at the end.
  row->FollowEdits(plan, {std::exchange(followed, end), end}, change, line.first);
}

// Rows stay where they are until the whole plan has gone through, so that a failure loses none.
void TCells::ApplyRowEdits(const TEditPlan& plan, const TSheetChange& change) {
  if (plan.Edits().empty()) return;
  const int first = std::min(plan.FirstLine(), RowCount());
  // Travellers point at these rows. A deque keeps its elements in place when it grows at the end,
  // where a vector could move them.
  std::deque<TRow> copies;
  std::vector<TTraveller> travellers = TravelRows(plan, change, first, copies);
  // Rows above the first edit do not move, but their formulas may refer to rows that do.
  for (int row = 0; row < first; ++row) FRows[row].FollowEdits(plan, plan.AllSteps(), change, row);
  for (TTraveller& it : travellers) it.CatchUp(plan, plan.Edits().size(), change);
  PlaceRows(first, travellers);
}

/// Takes the rows from `first` on through the plan. The copies that it makes are kept in `copies`.
std::vector<TCells::TTraveller> TCells::TravelRows(const TEditPlan& plan, const TSheetChange& change,
                                                   int first, std::deque<TRow>& copies) {
  std::vector<TTraveller> travellers;
  for (int row = first; row < RowCount(); ++row) {
    // A row without a record does not travel; PlaceRows leaves an empty row in its place.
    if (FRows[row].record) travellers.push_back({{row, row}, &FRows[row], 0, row < FCellRowCount});
  }
  plan.Replay(travellers, &TTraveller::line,
              [&](TTraveller& it, const TEdit& edit, size_t step, std::vector<TTraveller>& added) {
                // The plan was checked to push off the sheet only rows that may leave it.
                const int row = edit.shift.Moved(it.line.first);
                // Returning false drops the row from the plan, and its formulas are not asked to
                // follow any further.
                if (edit.shift.Deletes(it.line.first) || row > kMaxRow) return false;
                const int count = edit.source.Contains(it.line) ? edit.copies : 0;
                it.line = {row, row};
                // A copy takes the formulas as this step leaves them.
                if (count > 0) it.CatchUp(plan, step + 1, change);
                for (int copy = 0; copy < count; ++copy) {
                  const int offset = edit.CopyOffset(copy);
                  copies.push_back(it.row->CopyForRow(row + offset, offset, edit));
                  // The copy starts at the next step, because its formulas were taken with this
                  // step already applied.
                  added.push_back({it.line.Moved(offset), &copies.back(), step + 1, it.heldCells});
                }
                return true;
              });
  return travellers;
}

/// Puts the rows from `first` on where the plan has taken them. A row that it did not take is gone.
void TCells::PlaceRows(int first, std::span<const TTraveller> travellers) {
  int end = first;
  for (const TTraveller& it : travellers) end = std::max(end, it.line.first + 1);
  // Rows that nobody lands on stay empty: with `first` at 3 and travellers at 3 and 7, five rows
  // are made and 4 to 6 hold nothing.
  std::vector<TRow> placed(end - first);
  FCellRowCount = std::min(FCellRowCount, first);
  for (const TTraveller& it : travellers) {
    placed[it.line.first - first] = std::move(*it.row);
    if (it.heldCells) FCellRowCount = std::max(FCellRowCount, it.line.first + 1);
  }
  // The old rows may be cut off only now, as the travellers pointed into them until their contents
  // were moved out.
  FRows.resize(first);
  FRows.insert(FRows.end(), std::move_iterator(placed.begin()), std::move_iterator(placed.end()));
  while (!FRows.empty() && !FRows.back().record) FRows.pop_back();
  // Dropping empty rows at the end may have left fewer rows than the count of rows with cells.
  FCellRowCount = std::min(FCellRowCount, RowCount());
}

void TCells::ApplyColEdit(const TEditPlan& plan, size_t step, const TSheetChange& change) {
  const TEdit& edit = plan.Edits()[step];
  for (int row = 0; row < RowCount(); ++row) {
    TRow& line = FRows[row];
    // A deleted formula need not be able to follow, and a copy is made of one that has.
    if (edit.copies == 0) line.EditColumns(edit, row);
    // Only this one step is followed, since the columns are moved within each step and not after
    // the whole plan.
    line.FollowEdits(plan, {step, step + 1}, change, row);
    if (edit.copies > 0) line.EditColumns(edit, row);
  }
  FColInfos.ApplyEdit(edit);
}

}  // namespace vantrel
