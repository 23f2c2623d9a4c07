// The steps of the exploring test that concern names, links, breaks, comments, pictures, sheets and their
// settings.
#include <fmt/format.h>

#include "platform/core/text.h"
#include "tests/workbook/file/explore_checks.h"
#include "tests/workbook/file/explore_steps.h"
#include "workbook/text_routines.h"

namespace vantrel::test {

// Draws its values first and returns them as a step in three parts: a description, the change to
// the workbook, and the same change to the model with the outcome to expect. The lambdas capture
// copies, so both sides work with the same numbers however late they run. The other makers here
// follow the same pattern.
TStep TStepMaker::AddName(TExcelFile& current) {
  const int sheet = Between(1, static_cast<int>(FModel.sheets.size()));
  // The sheet's name is read from the active sheet, so the drawn sheet is made active for a
  // moment. Without the return to FModel.active, the workbook would start the step on another
  // sheet than the model.
  current.SetActiveSheet(sheet);
  const std::u16string sheetName = current.GetActiveSheetName();
  current.SetActiveSheet(FModel.active);
  const TXlsCellRange cells = Area();
  const std::u16string name = ToUtf16(fmt::format("name{}", ++FSerial));
  // The reference is absolute and carries the quoted sheet name: columns 2 to 4 and rows 3 to 5 of
  // a sheet Data give ='Data'!$B$3:$D$5.
  const std::u16string formula =
      ToUtf16(fmt::format("='{}'!${}${}:${}${}", ToUtf8(sheetName), ColumnLetters(cells.Left), cells.Top,
                          ColumnLetters(cells.Right), cells.Bottom));
  return {fmt::format("AddRange({}, {})", ToUtf8(name), ToUtf8(formula)),
          [=](TExcelFile& book) {
            book.AddRange({name, formula});
          },
          [=](TModelBook& model) {
            // The new name goes to the end because ExpectNames compares names by position, not by
            // looking them up.
            model.names.push_back({name, sheet, cells});
            return TOutcome::Succeeds;
          }};
}

TStep TStepMaker::NameBound() {
  // The index counts from 1 and is drawn one past either end: three names give 0 to 4, of which 0
  // and 4 must fail. With no names, both 0 and 1 are invalid.
  const int count = static_cast<int>(FModel.names.size()), index = Between(0, count + 1);
  // The bound encodes two choices: bound / 2 is the axis (0 rows, 1 columns) and bound % 2 is the
  // end (0 first, 1 last). So 3 is the last column. The setter tables and the bounds array below
  // are indexed by it and must keep this order.
  const int bound = Between(0, 3);
  const bool valid = index >= 1 && index <= count;
  TSpan span{1, kRows};
  if (valid) span = SpanOf(FModel.names[index - 1].cells, bound / 2 == 0 ? 0 : 1);
  // The drawn value keeps the first bound from passing the last. For a name on rows 4 to 9,
  // SetRangeR1 gets 1 to 9 and SetRangeR2 gets 4 to 14.
  const int value = bound % 2 == 0 ? Between(1, span.last) : Between(span.first, span.first + 10);
  static constexpr const char* kSetters[] = {"SetRangeR1", "SetRangeR2", "SetRangeC1", "SetRangeC2"};
  static constexpr void (TExcelFile::*kSet[])(int, int) = {&TExcelFile::SetRangeR1, &TExcelFile::SetRangeR2,
                                                           &TExcelFile::SetRangeC1, &TExcelFile::SetRangeC2};
  return {fmt::format("{}({}, {})", kSetters[bound], index, value),
          [=](TExcelFile& book) { (book.*kSet[bound])(index, value); },
          [=](TModelBook& model) {
            // Validity was settled when the step was made, so the step has to be applied before
            // the list of names changes.
            if (!valid) return TOutcome::Fails;
            TModelName& name = model.names[index - 1];
            // A name that is not known has no cells to compare with, so either result is accepted
            // and its stored cells stay as they are.
            if (!name.known) return TOutcome::Either;
            int* bounds[] = {&name.cells.Top, &name.cells.Bottom, &name.cells.Left, &name.cells.Right};
            *bounds[bound] = value;
            return TOutcome::Succeeds;
          }};
}

TStep TStepMaker::DeleteName() {
  const int count = static_cast<int>(FModel.names.size()), index = Between(0, count + 1);
  return {fmt::format("DeleteRange({})", index), [=](TExcelFile& book) { book.DeleteRange(index); },
          [=](TModelBook& model) {
            if (index < 1 || index > count) return TOutcome::Fails;
            // Later names move down by one, so their positions again serve as their numbers: after
            // deleting 2 of 3, the third is number 2.
            model.names.erase(model.names.begin() + index - 1);
            return TOutcome::Succeeds;
          }};
}

TStep TStepMaker::AddLink() {
  const TSpot spot = Spot(false);
  const std::u16string text = ToUtf16(fmt::format("https://example.org/{}", ++FSerial));
  return {fmt::format("AddHyperLink(R{}C{}, {})", spot.Row(), spot.Col(), ToUtf8(text)),
          [=](TExcelFile& book) {
            // A cell range lists column before row, while TSpot takes the row first. Swapping them
            // would still compile.
            book.AddHyperLink({spot.Col(), spot.Row(), spot.Col(), spot.Row()}, {.Text = text});
          },
          [=](TModelBook& model) {
            // The links form a multiset, so a second link on the same cell is added beside the
            // first and does not replace it.
            model.Active().links.emplace(spot, text);
            return TOutcome::Succeeds;
          }};
}

// The model keeps links without the workbook's numbering. The link behind the index is therefore
// read from the workbook while the step is made, before the deletion, and the model finds it by
// cell and text.
TStep TStepMaker::DeleteLink(const TExcelFile& current) {
  const int count = current.GetHyperLinkCount(), index = Between(0, count + 1);
  std::optional<std::pair<TSpot, std::u16string>> link;
  if (index >= 1 && index <= count) {
    const TXlsCellRange range = current.GetHyperLinkCellRange(index);
    link.emplace(TSpot{range.Top, range.Left}, current.GetHyperLink(index).Text);
  }
  return {fmt::format("DeleteHyperLink({})", index), [=](TExcelFile& book) { book.DeleteHyperLink(index); },
          [=](TModelBook& model) {
            if (!link) return TOutcome::Fails;
            auto& links = model.Active().links;
            // Erasing through the iterator removes one entry; erasing by value would take out
            // equal ones as well.
            if (const auto found = links.find(*link); found != links.end()) links.erase(found);
            return TOutcome::Succeeds;
          }};
}

TStep TStepMaker::Break() {
  const int axis = Between(0, 1), at = Between(1, 40);
  const bool add = !OneIn(3);
  // The table is indexed by axis and then by add, where false is 0, so the deleting method stands
  // first in each row.
  static constexpr void (TExcelFile::*kChange[2][2])(int) = {
      {&TExcelFile::DeleteHPageBreak, &TExcelFile::AddHPageBreak},
      {&TExcelFile::DeleteVPageBreak, &TExcelFile::AddVPageBreak}};
  return {fmt::format("{}{}PageBreak({})", add ? "Add" : "Delete", axis == 0 ? "H" : "V", at),
          [=](TExcelFile& book) { (book.*kChange[axis][add])(at); },
          [=](TModelBook& model) {
            std::set<int>& breaks = model.Active().breaks[axis];
            // Adding a break that exists or deleting one that does not leaves the set as it was
            // and still counts as success. The casts to void give both branches one type, since
            // insert and erase return different ones.
            add ? void(breaks.insert(at)) : void(breaks.erase(at));
            return TOutcome::Succeeds;
          }};
}

TStep TStepMaker::Comment() {
  const TSpot spot = Spot(false);
  const std::u16string text = OneIn(4) ? u"" : ToUtf16(fmt::format("note {}", ++FSerial));
  const TImageProperties box{.Col1 = spot.Col(), .Row1 = spot.Row(), .Col2 = spot.Col(), .Row2 = spot.Row()};
  return {fmt::format("SetCellComment({}, {}, \"{}\")", spot.Row(), spot.Col(), ToUtf8(text)),
          [=](TExcelFile& book) { book.SetCellComment(spot.Row(), spot.Col(), text, box); },
          [=](TModelBook& model) {
            // An empty text, drawn on purpose above, stands for removal. It is expected to succeed
            // even where the cell has no comment.
            if (text.empty()) {
              model.Active().comments.erase(spot);
            } else {
              model.Active().comments[spot] = text;
            }
            return TOutcome::Succeeds;
          }};
}

TStep TStepMaker::AddPicture() {
  TSpot spot = Spot(false);
  const std::string data = fmt::format("picture {}", ++FSerial);
  const TImageProperties place{
      .Col1 = spot.Col(), .Row1 = spot.Row(), .Col2 = spot.Col(), .Row2 = spot.Row()};
  return {fmt::format("AddImage(R{}C{})", spot.Row(), spot.Col()),
          [=](TExcelFile& book) { book.AddImage(AsBytes(data), imgPng, place, {}); },
          [=](TModelBook& model) {
            // The model records where the picture is but not its bytes, and two pictures on one
            // cell count twice.
            model.Active().pictures.insert(spot);
            return TOutcome::Succeeds;
          }};
}

TStep TStepMaker::DeleteOrClearPicture(const TExcelFile& current) {
  // Pictures count from 0, unlike names and links, so the draw runs from -1 to count: with two
  // pictures, -1 and 2 must fail.
  const int count = current.GetPicturesCount(0), index = Between(-1, count);
  const bool clear = OneIn(3), valid = index >= 0 && index < count;
  TSpot spot;
  if (valid) spot = {current.GetPicture(0, index).Anchor.Row1, current.GetPicture(0, index).Anchor.Col1};
  // With the flag off, a row read as 0 is taken for the last row, as in ExpectLinksAndPictures;
  // otherwise the model would find no picture to erase.
  if (valid && spot.Row() == 0 && !TKnownOpen::kPictureInTheLastRow) spot.at[0] = kSheetRows;
  return {fmt::format("{}Image({})", clear ? "Clear" : "Delete", index),
          [=](TExcelFile& book) { clear ? book.ClearImage(index) : book.DeleteImage(index); },
          [=](TModelBook& model) {
            if (!valid) return TOutcome::Fails;
            auto& pictures = model.Active().pictures;
            // Clearing leaves the picture in place, so the model changes for a deletion alone.
            if (const auto found = pictures.find(spot); !clear && found != pictures.end())
              pictures.erase(found);
            return TOutcome::Succeeds;
          }};
}

TStep TStepMaker::InsertSheets() {
  const int sheets = static_cast<int>(FModel.sheets.size());
  // Zero stands for inserting blank sheets. The position may be one past the last sheet, which
  // appends.
  int copyFrom = OneIn(2) ? 0 : Between(1, sheets);
  const int before = Between(1, sheets + 1);
  // Whether a name whose cells were deleted goes with a copy of its sheet, the model cannot say.
  if (std::ranges::any_of(FModel.names, [&](const TModelName& name) {
        return !name.known && !name.sheetGone && name.sheet == copyFrom;
      }))
    copyFrom = 0;
  const int count = Between(1, 2);
  // Past the limit on sheets the step becomes an activation, so the caller still receives a usable
  // step.
  if (sheets + count > kMostSheets) return Activate();
  return {fmt::format("InsertSheets({}, {}, {})", copyFrom, before, count),
          [=](TExcelFile& book) { book.InsertSheets(copyFrom, before, count); },
          [=](TModelBook& model) {
            // The source is copied by value because the insertion shifts the elements of the
            // vector, and may move them to new storage.
            const TModelSheet copied = copyFrom >= 1 ? model.sheets[copyFrom - 1] : TModelSheet{};
            model.sheets.insert(model.sheets.begin() + before - 1, count, copied);
            // A name of the copied sheet gets a copy on each new sheet, which belongs to that sheet.
            std::vector<TModelName> copies;
            for (int copy = 0; copyFrom >= 1 && copy < count; ++copy) {
              for (const TModelName& name : model.names) {
                if (!name.known || name.sheet != copyFrom) continue;
                copies.push_back(name);
                // These are final sheet numbers, so the copies wait in their own list until the
                // renumbering below is done. Copying sheet 1 twice before sheet 2 puts them on
                // sheets 2 and 3, while a name from sheet 2 moves to 4.
                copies.back().sheet = before + copy;
                copies.back().local = true;
              }
            }
            for (TModelName& name : model.names) {
              if (name.sheet >= before) name.sheet += count;
            }
            for (TModelSheet& sheet : model.sheets) {
              for (auto& [spot, formula] : sheet.formulas) {
                // A formula with sheet 0 refers to its own sheet. As before is at least 1, it is
                // not renumbered, and in a copied sheet it refers to the copy.
                if (formula.sheet >= before) formula.sheet += count;
              }
            }
            model.names.insert(model.names.end(), copies.begin(), copies.end());
            return TOutcome::Succeeds;
          }};
}

TStep TStepMaker::DeleteSheets() {
  const int sheets = static_cast<int>(FModel.sheets.size()), active = FModel.active;
  // Deletion starts at the active sheet. The usual draw stays within the sheets from there on; one
  // that covers the whole workbook must fail, since one sheet has to remain.
  const int count = OneIn(5) ? sheets : Between(1, sheets - active + 1);
  return {fmt::format("DeleteSheet({}) from sheet {}", count, active),
          [=](TExcelFile& book) { book.DeleteSheet(count); },
          [=](TModelBook& model) {
            if (count >= sheets) return TOutcome::Fails;
            model.sheets.erase(model.sheets.begin() + active - 1, model.sheets.begin() + active - 1 + count);
            const auto deleted = [&](const TModelName& name) {
              return name.sheet >= active && name.sheet < active + count;
            };
            // Names that belong to a deleted sheet go with it and must be removed before the loop
            // below renumbers sheets; other names stay in the list as errors.
            std::erase_if(model.names, [&](const TModelName& name) { return name.local && deleted(name); });
            for (TModelName& name : model.names) {
              // The stale sheet number may later match another sheet, so sheetGone tells
              // InsertSheets to disregard it.
              if (deleted(name)) name.known = false, name.sheetGone = true;  // it refers to an error now
              if (name.sheet >= active + count) name.sheet -= count;
            }
            for (TModelSheet& sheet : model.sheets) {
              for (auto& [spot, formula] : sheet.formulas) {
                // With active 2 and count 2, formulas on sheets 2 and 3 lose their cells and sheet
                // 4 becomes 2. Sheet 0, the formula's own, matches neither test.
                if (formula.sheet >= active && formula.sheet < active + count) formula.known = false;
                if (formula.sheet >= active + count) formula.sheet -= count;
              }
            }
            // The number stays unless it now lies past the end: deleting two of four sheets from
            // sheet 3 leaves sheet 2 active.
            model.active = std::min(active, sheets - count);
            return TOutcome::Succeeds;
          }};
}

TStep TStepMaker::Activate() {
  const int sheet = Between(1, static_cast<int>(FModel.sheets.size()));
  return {fmt::format("SetActiveSheet({})", sheet), [=](TExcelFile& book) { book.SetActiveSheet(sheet); },
          [=](TModelBook& model) {
            model.active = sheet;
            return TOutcome::Succeeds;
          }};
}

TStep TStepMaker::SheetSetting() {
  const int which = Between(0, 4);
  if (which == 0) {
    const int zoom = Between(10, 400);
    return {fmt::format("SetSheetZoom({})", zoom), [=](TExcelFile& book) { book.SetSheetZoom(zoom); },
            [=](TModelBook& model) {
              model.Active().zoom = zoom;
              return TOutcome::Succeeds;
            }};
  }
  if (which == 1) {
    const std::u16string header = ToUtf16(fmt::format("&Cpage {}", ++FSerial));
    return {fmt::format("SetPageHeader({})", ToUtf8(header)),
            [=](TExcelFile& book) { book.SetPageHeader(header); },
            [=](TModelBook& model) {
              model.Active().header = header;
              return TOutcome::Succeeds;
            }};
  }
  // Choices 2 to 4 become setters 0 to 2, the keys that ReadPrinterValue and the model's printer
  // map use.
  const int setter = which - 2;
  const int highest[] = {400, 99, 9};
  const bool bad = OneIn(8);
  // The bad values lie just outside what 16 unsigned bits hold, 0 to 65535. A scale starts at 10,
  // the other two at 1.
  const int value = bad ? (OneIn(2) ? -1 : 65536) : Between(setter == 0 ? 10 : 1, highest[setter]);
  static constexpr const char* kNames[] = {"SetPrintScale", "SetPrintCopies", "SetPrintPaperSize"};
  static constexpr void (TExcelFile::*kSet[])(int) = {&TExcelFile::SetPrintScale, &TExcelFile::SetPrintCopies,
                                                      &TExcelFile::SetPrintPaperSize};
  return {fmt::format("{}({})", kNames[setter], value),
          [=](TExcelFile& book) { (book.*kSet[setter])(value); },
          [=](TModelBook& model) {
            // A refused value leaves no entry, so ExpectSettings goes on treating the setter as
            // never set.
            if (bad) return TOutcome::Fails;
            model.Active().printer[setter] = value;
            return TOutcome::Succeeds;
          }};
}

}  // namespace vantrel::test
