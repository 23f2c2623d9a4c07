/*
 * Draws random operations and hands each back as a step of three parts: its text for the log, a
 * function that runs it on the workbook, and one that makes the same change to a model and says
 * whether the workbook may refuse it. The random arguments are drawn while the step is built and
 * captured by value, so both functions work with the same ones. The draws look at the model and
 * the workbook as they stand, so a step is to be run before another is asked for. The model
 * function may leave a change behind even when it predicts a failure; the test gives it a copy and
 * keeps that only if the operation succeeds.
 */
#include "tests/workbook/file/explore_steps.h"

#include <fmt/format.h>

#include "platform/core/text.h"
#include "tests/workbook/file/explore_checks.h"
#include "workbook/text_routines.h"

namespace vantrel::test {
namespace {

// Setting this format on a spot without a value, formula or format leaves the model without an
// entry there.
constexpr int kDefaultCellXF = 15;

bool OnSheet(TSpot spot) {
  return spot.Row() >= 1 && spot.Row() <= kSheetRows && spot.Col() >= 1 && spot.Col() <= kSheetCols;
}

std::string Describe(const TXlsCellRange& range) {
  return fmt::format("R{}C{}:R{}C{}", range.Top, range.Left, range.Bottom, range.Right);
}

// The bounds are inclusive, so one shared cell is an overlap, while neighbours are not: for rows
// 1-2 and 3-4 the later top, 3, lies below the earlier bottom, 2.
bool Overlap(const TXlsCellRange& a, const TXlsCellRange& b) {
  return std::max(a.Top, b.Top) <= std::min(a.Bottom, b.Bottom) &&
         std::max(a.Left, b.Left) <= std::min(a.Right, b.Right);
}

/// Merges the area as MergeCells promises: it grows over every merged range that it overlaps.
void MergeInto(std::vector<TXlsCellRange>& merges, TXlsCellRange area) {
  // A single cell makes no merge, and a merged range that holds it stays as it is.
  if (area.Top == area.Bottom && area.Left == area.Right) return;
  // One sweep is not enough, for the area may grow into a range already passed. With R1C4:R1C5 and
  // R2C2:R2C4 merged, R1C1:R2C2 misses the first, takes in the second and becomes R1C1:R2C4; the
  // next sweep then takes the first and ends at R1C1:R2C5.
  for (bool grown = true; grown;) {
    grown = false;
    std::erase_if(merges, [&](const TXlsCellRange& other) {
      if (!Overlap(area, other)) return false;
      area = {std::min(area.Left, other.Left), std::min(area.Top, other.Top),
              std::max(area.Right, other.Right), std::max(area.Bottom, other.Bottom)};
      grown = true;
      return true;
    });
  }
  merges.push_back(area);
}

}  // namespace

TStep TStepMaker::Next(TExcelFile& book) {
  const int pick = Between(0, 29);
  if (pick < 4) return Value();
  if (pick < 6) return Formula(book);
  if (pick < 11) return LineEdit();
  switch (pick) {
    case 11:
      return Format(book);
    case 12:
      return Size();
    case 13:
      return Merge();
    case 14:
      return Unmerge();
    case 15:
      return AddName(book);
    case 16:
      return NameBound();
    case 17:
      return DeleteName();
    case 18:
      return AddLink();
    case 19:
      return DeleteLink(book);
    case 20:
      return Break();
    case 21:
      return Comment();
    case 22:
      return AddPicture();
    case 23:
      return DeleteOrClearPicture(book);
    case 24:
      return InsertSheets();
    case 25:
      return DeleteSheets();
    case 26:
      return Activate();
    default:
      return SheetSetting();
  }
}

TSpot TStepMaker::Spot(bool mayLeave) {
  // One line of the spot leaves the sheet, the other stays near the start. When the spot may not
  // leave, no die is thrown here.
  if (mayLeave && OneIn(25))
    return OneIn(2) ? TSpot{OneIn(2) ? 0 : kSheetRows + 1, Between(1, kCols)}
                    : TSpot{Between(1, kRows), OneIn(2) ? 0 : kSheetCols + 1};
  if (OneIn(10)) return {Between(kSheetRows - 3, kSheetRows), Between(kSheetCols - 2, kSheetCols)};
  return {Between(1, kRows), Between(1, kCols)};
}

TXlsCellRange TStepMaker::Area() {
  const int top = Between(1, kRows), left = Between(1, kCols);
  // A range is filled in the order left, top, right, bottom, while the workbook's calls take the
  // row first. The area is one to three lines each way.
  return {left, top, left + Between(0, 2), top + Between(0, 2)};
}

TStep TStepMaker::Value() {
  const TSpot spot = Spot(true);
  const TVariant value =
      OneIn(2) ? TVariant(Between(-999, 999)) : TVariant(fmt::format("text {}", ++FSerial));
  return {fmt::format("SetCellValue({}, {}, {})", spot.Row(), spot.Col(), value.AsText()),
          [=](TExcelFile& book) { book.SetCellValue(spot.Row(), spot.Col(), value); },
          [=](TModelBook& model) {
            // A spot off the sheet is entered here too, but then the outcome is a failure and this
            // model is dropped.
            model.Active().values[spot] = value;
            model.Active().formulas.erase(spot);
            model.Active().rowRecords.insert(spot.Row());
            return FailsUnless(OnSheet(spot));
          }};
}

TStep TStepMaker::Formula(TExcelFile& current) {
  const TSpot spot = Spot(false);
  const int sheets = static_cast<int>(FModel.sheets.size());
  const int other = OneIn(3) && sheets > 1 ? Between(1, sheets) : 0;
  // 0 stands for the formula's own sheet. With sheet 2 active, drawing 2 gives 0 and a reference
  // without a prefix; drawing 3 gives 3.
  const int target = other == FModel.active ? 0 : other;
  // Mostly near the first cells, at times on the last rows and columns.
  TXlsCellRange cells = Area();
  if (OneIn(5)) {
    const TSpot far = Spot(false);
    cells = {far.Col(), far.Row(), std::min(far.Col() + Between(0, 1), kSheetCols),
             std::min(far.Row() + Between(0, 1), kSheetRows)};
  }
  if (OneIn(3)) cells.Right = cells.Left, cells.Bottom = cells.Top;
  std::string prefix;
  if (target) {
    // The name is read by making the sheet active for a moment. Without the way back, the step
    // would write its formula to the wrong sheet.
    current.SetActiveSheet(target);
    prefix = fmt::format("'{}'!", ToUtf8(current.GetActiveSheetName()));
    current.SetActiveSheet(FModel.active);
  }
  // Taken from the final cells, so an area drawn as one cell is also written as a single
  // reference.
  const bool area = cells.Left != cells.Right || cells.Top != cells.Bottom;
  const std::u16string text = ToUtf16(fmt::format("=SUM({}{})", prefix, AbsoluteText(cells, area)));
  return {fmt::format("SetCellFormula({}, {}, {})", spot.Row(), spot.Col(), ToUtf8(text)),
          [=](TExcelFile& book) { book.SetCellFormula(spot.Row(), spot.Col(), text); },
          [=](TModelBook& model) {
            TModelSheet& sheet = model.Active();
            sheet.values.erase(spot);
            sheet.formulas[spot] = {target, cells, true, area};
            sheet.rowRecords.insert(spot.Row());
            return TOutcome::Succeeds;
          }};
}

TStep TStepMaker::Format(const TExcelFile& current) {
  const TSpot spot = Spot(true);
  // The draw includes the count itself, one past the last index, which must be refused.
  const int formats = current.GetFormatCount(), xf = Between(0, formats);
  return {fmt::format("SetCellFormat({}, {}, {})", spot.Row(), spot.Col(), xf),
          [=](TExcelFile& book) { book.SetCellFormat(spot.Row(), spot.Col(), xf); },
          [=](TModelBook& model) {
            TModelSheet& sheet = model.Active();
            // A missing cell is made only when the format is not the one it would have anyway.
            if (xf != kDefaultCellXF || sheet.values.contains(spot) || sheet.formats.contains(spot) ||
                sheet.formulas.contains(spot))
              sheet.formats[spot] = xf, sheet.rowRecords.insert(spot.Row());
            return FailsUnless(OnSheet(spot) && xf < formats);
          }};
}

TStep TStepMaker::LineEdit() {
  // Each edit is tried on a copy of the model, and drawn again if the cells fit but something else
  // does not. After 21 such draws a value is written instead.
  for (int attempt = 0;; ++attempt) {
    TLineEdit edit{.axis = Between(0, 1), .insert = !OneIn(3), .count = Between(1, 3)};
    const int end = kLastLine[edit.axis];
    edit.first = OneIn(10) ? Between(end - 4, end) : Between(1, 35);
    edit.last = std::min(end, edit.first + Between(0, 2));
    edit.dest = OneIn(10) ? Between(end - 3, end) : Between(1, 40);
    if (edit.dest > edit.first && edit.dest <= edit.last) edit.dest = edit.last + 1;
    edit.onlyFormulas = OneIn(4);
    TModelBook trial = FModel;
    const bool formulasFit = ApplyToFormulas(edit, trial.active, trial.sheets);
    const TFit fit = ApplyToSheet(edit, trial.Active());
    const bool namesFit = ApplyToNames(edit, trial.active, trial.names) && formulasFit;
    if (!(fit.others && namesFit) && fit.cells) {  // the model cannot say what becomes of them
      if (attempt < 20) continue;
      return Value();
    }
    const char* what = edit.axis == 0 ? "Rows" : "Cols";
    const std::string description = edit.insert
                                        ? fmt::format("InsertAndCopy{}({}, {}, {}, {}, {})", what, edit.first,
                                                      edit.last, edit.dest, edit.count, edit.onlyFormulas)
                                        : fmt::format("Delete{}({}, {})", what, edit.first, edit.count);
    const bool beyond = !edit.insert && edit.first + edit.count - 1 > end;
    // Three copies of a block of two lines, inserted at 10, end on 15.
    const int lastCopied = edit.dest + edit.count * edit.Height() - 1;
    const bool copiesFit = !edit.insert || lastCopied <= end;
    const bool endsOnLastLine =
        edit.insert && lastCopied == end && !TKnownOpen::kInsertionEndingOnTheLastLine;
    return {description,
            [=](TExcelFile& book) {
              if (edit.insert) {
                (book.*(edit.axis == 0 ? &TExcelFile::InsertAndCopyRows : &TExcelFile::InsertAndCopyCols))(
                    edit.first, edit.last, edit.dest, edit.count, edit.onlyFormulas);
              } else {
                (book.*(edit.axis == 0 ? &TExcelFile::DeleteRows : &TExcelFile::DeleteCols))(edit.first,
                                                                                             edit.count);
              }
            },
            [=](TModelBook& model) {
              const bool formulasFitted = ApplyToFormulas(edit, model.active, model.sheets);
              const TFit fitted = ApplyToSheet(edit, model.Active());
              // ApplyToNames stands before the && so that it runs even if the formulas did not
              // fit; the names of a model that is kept must have moved.
              const bool named = ApplyToNames(edit, model.active, model.names) && formulasFitted;
              // Copies past the last line are a sure failure, so this comes before the cases that
              // leave the outcome open.
              if (!copiesFit) return TOutcome::Fails;
              if (endsOnLastLine) return TOutcome::Either;
              if (beyond || !(fitted.others && named)) return TOutcome::Either;
              if (fitted.cells && !fitted.rowRecords) {
                // A row with a height of its own is refused; while that fault is open, an empty one too.
                if (!fitted.sizes || !TKnownOpen::kEmptyRowsMayLeave) return TOutcome::Either;
              }
              return FailsUnless(fitted.cells && copiesFit);
            }};
  }
}

TStep TStepMaker::Size() {
  const int axis = Between(0, 1), line = Between(1, kRows);
  const int value = axis == 0 ? Between(200, 600) : Between(1000, 5000);
  return {fmt::format("Set{}({}, {})", axis == 0 ? "RowHeight" : "ColumnWidth", line, value),
          [=](TExcelFile& book) {
            (book.*(axis == 0 ? &TExcelFile::SetRowHeight : &TExcelFile::SetColumnWidth))(line, value);
          },
          [=](TModelBook& model) {
            model.Active().sizes[axis][line] = value;
            // A height makes a row record, a width does not.
            if (axis == 0) model.Active().rowRecords.insert(line);
            return TOutcome::Succeeds;
          }};
}

TStep TStepMaker::Merge() {
  TXlsCellRange area = Area();
  const bool beyond = OneIn(20);
  if (beyond) area.Bottom = kSheetRows + 1;
  return {fmt::format("MergeCells({})", Describe(area)),
          [=](TExcelFile& book) { book.MergeCells(area.Top, area.Left, area.Bottom, area.Right); },
          [=](TModelBook& model) {
            if (beyond) return TKnownOpen::kMergeBeyondTheSheetRefused ? TOutcome::Fails : TOutcome::Either;
            MergeInto(model.Active().merges, area);
            return TOutcome::Succeeds;
          }};
}

TStep TStepMaker::Unmerge() {
  const std::vector<TXlsCellRange>& merges = FModel.sheets[FModel.active - 1].merges;
  // Three times in four an existing merge is picked, if there is one, since a random area would
  // seldom match.
  const TXlsCellRange area =
      merges.empty() || OneIn(4) ? Area() : merges[Between(0, static_cast<int>(merges.size()) - 1)];
  return {fmt::format("UnMergeCells({})", Describe(area)),
          [=](TExcelFile& book) { book.UnMergeCells(area.Top, area.Left, area.Bottom, area.Right); },
          [=](TModelBook& model) {
            // Only a range with exactly these bounds is split; one that merely overlaps stays, and
            // the call still succeeds.
            std::erase(model.Active().merges, area);
            return TOutcome::Succeeds;
          }};
}

}  // namespace vantrel::test
