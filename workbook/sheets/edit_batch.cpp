#include "workbook/sheets/edit_batch.h"

#include <algorithm>
#include <memory>

#include "workbook/sheets/workbook.h"

namespace vantrel {
namespace {

/// Whether the plan, made in one pass, can neither fail nor part from its edits made one by one, as far as
/// the cells and the lists of the sheet go.
bool CellsTakeInOnePass(const TWorkSheet& worksheet, const TEditPlan& plan) {
  // Every line up to the last one held counts as held, so that a line pushed off the sheet on the way is
  // seen, whichever edit pushes it.
  const TAxis axis = plan.Axis();
  int last = worksheet.LastHeldLine(axis);
  for (const TEdit& edit : plan.Edits()) {
    const auto [at, count] = edit.shift;
    if (count < 0) {
      if (at <= last) last = std::max(at - 1, last + count);
    } else if (at <= last) {
      last += count;
    } else if (edit.source.first <= last) {
      last = at + count - 1;
    }
    if (last > MaxLine(axis)) return false;
  }
  // One by one, an edit through a block of cells fails.
  return !worksheet.Cells.HoldsBlocksAcross(axis) && worksheet.Ranges.RulesCanBeWalked();
}

/// The drawing's way through a plan that the sheet takes in one pass; none when it cannot.
std::optional<TShapePaths> PathsInOnePass(const TWorkSheet& worksheet, const TEditPlan& plan) {
  if (!CellsTakeInOnePass(worksheet, plan)) return std::nullopt;
  try {
    return worksheet.Drawing.TraceEdits(plan);
  } catch (const Exception&) {
    return std::nullopt;
  }
}

/// Makes one edit by itself, as it fails when it comes alone: on its blocks, then its cells, then its notes.
void ApplyAlone(TWorkbook& workbook, TWorkSheet& worksheet, int sheet, const TEditPlan& plan) {
  const TEdit& edit = plan.Edits().front();
  worksheet.Cells.CheckBlocksWhole(plan.Axis(), edit);
  worksheet.Cells.CheckRoom(plan.Axis(), edit.shift);
  const std::optional<TShapePaths> paths = worksheet.Drawing.TraceEdits(plan);
  // The drawing traces a single edit in one pass.
  if (!paths) Fail(msg::kLogicalError);
  workbook.ApplyTracedEdits(sheet, plan, *paths);
}

/// The most edits from the first on that the sheet takes in one pass. Runs that can are long, so the search
/// gallops.
size_t LongestRun(const TWorkSheet& worksheet, TAxis axis, std::span<const TEdit> edits) {
  const auto fits = [&](size_t count) {
    return PathsInOnePass(worksheet, TEditPlan(axis, {edits.begin(), edits.begin() + count})).has_value();
  };
  size_t low = 0;
  size_t high = 1;
  for (; high <= edits.size() && fits(high); high *= 2) low = high;
  high = std::min(high, edits.size() + 1);
  while (high - low > 1) {
    const size_t middle = low + (high - low) / 2;
    (fits(middle) ? low : high) = middle;
  }
  return low;
}

/// Makes the edits one longest run at a time, and an edit that no run takes by itself.
void ApplyInRuns(TWorkbook& workbook, int sheet, TAxis axis, std::span<const TEdit> edits) {
  TWorkSheet& worksheet = *workbook.WorksheetAt(sheet);
  while (!edits.empty()) {
    const size_t run = LongestRun(worksheet, axis, edits);
    const TEditPlan plan(axis, {edits.begin(), edits.begin() + std::max<size_t>(run, 1)});
    const std::optional<TShapePaths> paths = run > 0 ? PathsInOnePass(worksheet, plan) : std::nullopt;
    if (paths) {
      workbook.ApplyTracedEdits(sheet, plan, *paths);
    } else {
      ApplyAlone(workbook, worksheet, sheet, plan);
    }
    edits = edits.subspan(plan.Edits().size());
  }
}

/// A workbook of its own that is the same as this one.
std::unique_ptr<TWorkbook> CopyOf(TWorkbook& workbook) {
  auto copy = std::make_unique<TWorkbook>();
  try {
    copy->LoadWorkbookStream(workbook.SaveWorkbookStream(false));
  } catch (const Exception& failure) {
    Fail(msg::kCantTryEdits, failure.what());
  }
  return copy;
}

}  // namespace

// What may fail, or may not give in one pass what the edits give one by one, is first made on a copy: so a
// failure changes nothing, and says what the edit that fails says when it comes by itself.
void TEditBatch::ApplyTo(TWorkbook& workbook, int sheet) const {
  TWorkSheet* worksheet = workbook.WorksheetAt(sheet);
  if (worksheet && !FRefusal) {
    const TEditPlan plan(FAxis, FEdits);
    if (plan.Edits().empty()) return;
    if (const std::optional<TShapePaths> paths = PathsInOnePass(*worksheet, plan))
      return workbook.ApplyTracedEdits(sheet, plan, *paths);
  }
  // The edits before a refusal may fail first.
  if (worksheet && !FEdits.empty()) ApplyInRuns(*CopyOf(workbook), sheet, FAxis, FEdits);
  if (FRefusal) throw Exception(*FRefusal);
  if (worksheet) ApplyInRuns(workbook, sheet, FAxis, FEdits);
}

}  // namespace vantrel
