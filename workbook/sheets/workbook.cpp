/*
 * Changes the sheet list as a whole, keeping two lists in step: the sheet objects in FSheets and
 * their entries in Globals, both indexed by sheet number. Inserting and deleting first check that
 * the two agree, then change both and move the active tab. References follow afterwards through a
 * TSheetChange that Globals makes and the sheets apply.
 */
#include "workbook/sheets/workbook.h"

#include <algorithm>
#include <iterator>

namespace vantrel {
namespace {

/// References number sheets in 16 bits, and give the two highest values other meanings.
constexpr int kMaxSheets = 0xFFFD;

}  // namespace

TSheet& TWorkbook::Sheet(int sheet) const {
  CheckSheetNumber(sheet, 0, SheetCount() - 1);
  return *FSheets[sheet];
}

// Loading accepts a stream with more or fewer sheet sections than the globals list, so operations
// that index both lists by one number call this first.
void TWorkbook::CheckSheetList() const {
  if (Globals.SheetCount() != SheetCount()) Fail(msg::kRecordsInvalid);
}

int TWorkbook::ActiveSheetIndex() const {
  // The stored tab may lie past the end: 7 in a workbook of 3 sheets gives 2. The outer max turns
  // the -1 of an empty workbook into 0.
  return std::max(std::min(Globals.SelectedSheet(), SheetCount() - 1), 0);
}

void TWorkbook::SelectSheet(int sheet) {
  const TSheet& selected = Sheet(sheet);
  // The other sheets must lose their selection, since a save fails when a hidden sheet is still
  // selected.
  for (const auto& each : FSheets) each->Settings.SetSheetSelected(each.get() == &selected);
  Globals.SetSelectedSheet(sheet);
}

void TWorkbook::InsertSheets(int copyFrom, int before, int count) {
  CheckSheetList();
  if (copyFrom >= 0) CheckSheetNumber(copyFrom, -1, SheetCount() - 1);
  CheckSheetNumber(before, 0, SheetCount());
  if (count <= 0) return;
  // The sum is made in 64 bits, so a huge count cannot overflow before it is compared.
  CheckedEntries(int64_t{SheetCount()} + count, kMaxSheets);

  // The sheets are made first, since a copy can be refused.
  std::vector<std::unique_ptr<TSheet>> added;
  while (std::ssize(added) < count)
    added.push_back(copyFrom >= 0 ? FSheets[copyFrom]->CloneSheet() : TWorkSheet::NewEmptyWorksheet(Globals));

  const Shift shift{before, count};
  Globals.KeptRecords.Set(TWindow1Record::ActiveSheet, shift.Moved(ActiveSheetIndex()));
  FSheets.insert(FSheets.begin() + before, std::move_iterator(added.begin()),
                 std::move_iterator(added.end()));
  Globals.InsertSheetEntries(copyFrom, before, count);
  if (copyFrom < 0) return;
  // The source may have moved too. Copying sheet 3 twice to before sheet 1 puts the copies at 1
  // and 2 and the source at 5.
  for (int copy = before; copy < before + count; ++copy)
    FSheets[copy]->FixCopiedSheetRefs(Globals.CopyChange(copy, shift.Moved(copyFrom)));
}

void TWorkbook::DeleteSheets(int first, int count) {
  CheckSheetList();
  if (count >= SheetCount()) Fail(msg::kNoVisibleSheet);
  CheckSheetNumber(first, 0, SheetCount());
  count = std::min(count, SheetCount() - first);
  if (count <= 0) return;

  // Read before the entries go, because the result depends on the selected tab and the sheet
  // count.
  const int active = ActiveSheetIndex();
  const TSheetChange change = Globals.DeleteSheetEntries(first, count);
  for (int sheet = first; sheet < first + count; ++sheet) {
    if (TWorkSheet* worksheet = WorksheetAt(sheet)) worksheet->Drawing.Clear();
  }
  FSheets.erase(FSheets.begin() + first, FSheets.begin() + first + count);
  FollowDeletedNames(change);

  if (const Shift shift{first, -count}; shift.Deletes(active)) {
    // The lists are already shortened here, so `first` now names the sheet that followed the
    // deleted ones.
    SelectSheet(VisibleSheetNear(first));
  } else {
    Globals.KeptRecords.Set(TWindow1Record::ActiveSheet, shift.Moved(active));
  }
}

/// The first visible sheet from this one on, or else the last one before it.
int TWorkbook::VisibleSheetNear(int sheet) const {
  int found = 0;
  for (int each = 0; each < SheetCount(); ++each) {
    if (Globals.SheetList.SheetVisibility(each) != TXlsSheetVisible::Visible) continue;
    found = each;
    if (each >= sheet) break;
  }
  return found;
}

void TWorkbook::ResetWorksheet(int sheet) {
  TWorkSheet& old = *WorksheetAt(sheet);
  std::unique_ptr<TSheet> empty = TWorkSheet::NewEmptyWorksheet(Globals);
  if (const std::u16string name = old.CodeNameText(); !name.empty()) empty->SetCodeNameText(name);
  old.Drawing.Clear();
  // This destroys the sheet that `old` refers to, so its code name and drawing are dealt with
  // before.
  FSheets[sheet] = std::move(empty);
}

void TWorkbook::DeleteDefinedName(int index) { FollowDeletedNames(Globals.DeleteDefinedName(index)); }

void TWorkbook::FollowDeletedNames(const TSheetChange& change) {
  if (change.DeletedNames.empty()) return;
  for (const auto& sheet : FSheets) sheet->FixCopiedSheetRefs(change);
}

void TWorkbook::ApplyTracedEdits(int sheet, const TEditPlan& plan, const TShapePaths& paths) {
  WorksheetAt(sheet)->ApplyTracedEdits(plan, paths, Globals.EditChange(sheet, sheet));
  FollowEditsElsewhere(sheet, plan);
}

void TWorkbook::FollowEditsElsewhere(int sheet, const TEditPlan& plan) {
  for (int other = 0; other < SheetCount(); ++other) {
    if (other != sheet) FSheets[other]->ShiftForOtherSheet(plan, Globals.EditChange(sheet, other));
  }
  Globals.DefinedNames.ApplyEdits(plan, Globals.EditChange(sheet, kWorkbookScope));
}

}  // namespace vantrel
