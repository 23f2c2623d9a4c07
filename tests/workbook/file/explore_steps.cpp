#include "tests/workbook/file/explore_steps.h"

#include <fmt/format.h>

#include "platform/core/text.h"
#include "tests/workbook/file/explore_checks.h"
#include "workbook/text_routines.h"

namespace vantrel::test {
namespace {

constexpr int kRows = 30, kCols = 8;  // where most things happen
constexpr int kMostSheets = 6;
constexpr int kDefaultCellXF = 15;

bool OnSheet(TSpot spot) {
  return spot.Row() >= 1 && spot.Row() <= kSheetRows && spot.Col() >= 1 && spot.Col() <= kSheetCols;
}

std::string Describe(const TXlsCellRange& range) {
  return fmt::format("R{}C{}:R{}C{}", range.Top, range.Left, range.Bottom, range.Right);
}

bool Overlap(const TXlsCellRange& a, const TXlsCellRange& b) {
  return std::max(a.Top, b.Top) <= std::min(a.Bottom, b.Bottom) &&
         std::max(a.Left, b.Left) <= std::min(a.Right, b.Right);
}

/// Merges the area as MergeCells promises: it grows over every merged range that it overlaps.
void MergeInto(std::vector<TXlsCellRange>& merges, TXlsCellRange area) {
  if (area.Top == area.Bottom && area.Left == area.Right) return;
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

TOutcome FailsUnless(bool succeeds) { return succeeds ? TOutcome::Succeeds : TOutcome::Fails; }

}  // namespace

TStep TStepMaker::Next(TExcelFile& book) {
  const int pick = Between(0, 29);
  if (pick < 6) return Value();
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
  if (mayLeave && OneIn(25))
    return OneIn(2) ? TSpot{OneIn(2) ? 0 : kSheetRows + 1, Between(1, kCols)}
                    : TSpot{Between(1, kRows), OneIn(2) ? 0 : kSheetCols + 1};
  if (OneIn(10)) return {Between(kSheetRows - 3, kSheetRows), Between(kSheetCols - 2, kSheetCols)};
  return {Between(1, kRows), Between(1, kCols)};
}

TXlsCellRange TStepMaker::Area() {
  const int top = Between(1, kRows), left = Between(1, kCols);
  return {left, top, left + Between(0, 2), top + Between(0, 2)};
}

TStep TStepMaker::Value() {
  const TSpot spot = Spot(true);
  const TVariant value =
      OneIn(2) ? TVariant(Between(-999, 999)) : TVariant(fmt::format("text {}", ++FSerial));
  return {fmt::format("SetCellValue({}, {}, {})", spot.Row(), spot.Col(), value.AsText()),
          [=](TExcelFile& book) { book.SetCellValue(spot.Row(), spot.Col(), value); },
          [=](TModelBook& model) {
            model.Active().values[spot] = value;
            return FailsUnless(OnSheet(spot));
          }};
}

TStep TStepMaker::Format(const TExcelFile& current) {
  const TSpot spot = Spot(true);
  const int formats = current.GetFormatCount(), xf = Between(0, formats);
  return {fmt::format("SetCellFormat({}, {}, {})", spot.Row(), spot.Col(), xf),
          [=](TExcelFile& book) { book.SetCellFormat(spot.Row(), spot.Col(), xf); },
          [=](TModelBook& model) {
            TModelSheet& sheet = model.Active();
            // A missing cell is made only when the format is not the one it would have anyway.
            if (xf != kDefaultCellXF || sheet.values.contains(spot) || sheet.formats.contains(spot))
              sheet.formats[spot] = xf;
            return FailsUnless(OnSheet(spot) && xf < formats);
          }};
}

TStep TStepMaker::LineEdit() {
  for (int attempt = 0;; ++attempt) {
    TLineEdit edit{.axis = Between(0, 1), .insert = !OneIn(3), .count = Between(1, 3)};
    const int end = kLastLine[edit.axis];
    edit.first = OneIn(10) ? Between(end - 4, end) : Between(1, 35);
    edit.last = std::min(end, edit.first + Between(0, 2));
    edit.dest = OneIn(10) ? Between(end - 3, end) : Between(1, 40);
    if (edit.dest > edit.first && edit.dest <= edit.last) edit.dest = edit.last + 1;
    edit.onlyFormulas = OneIn(4);
    TModelBook trial = FModel;
    const TFit fit = ApplyToSheet(edit, trial.Active());
    const bool namesFit = ApplyToNames(edit, trial.active, trial.names);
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
              const TFit fitted = ApplyToSheet(edit, model.Active());
              const bool named = ApplyToNames(edit, model.active, model.names);
              if (!copiesFit) return TOutcome::Fails;
              if (endsOnLastLine) return TOutcome::Either;
              if (beyond || !(fitted.others && named)) return TOutcome::Either;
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
  const TXlsCellRange area =
      merges.empty() || OneIn(4) ? Area() : merges[Between(0, static_cast<int>(merges.size()) - 1)];
  return {fmt::format("UnMergeCells({})", Describe(area)),
          [=](TExcelFile& book) { book.UnMergeCells(area.Top, area.Left, area.Bottom, area.Right); },
          [=](TModelBook& model) {
            std::erase(model.Active().merges, area);
            return TOutcome::Succeeds;
          }};
}

TStep TStepMaker::AddName(TExcelFile& current) {
  const int sheet = Between(1, static_cast<int>(FModel.sheets.size()));
  current.SetActiveSheet(sheet);
  const std::u16string sheetName = current.GetActiveSheetName();
  current.SetActiveSheet(FModel.active);
  const TXlsCellRange cells = Area();
  const std::u16string name = ToUtf16(fmt::format("name{}", ++FSerial));
  const std::u16string formula =
      ToUtf16(fmt::format("='{}'!${}${}:${}${}", ToUtf8(sheetName), ColumnLetters(cells.Left), cells.Top,
                          ColumnLetters(cells.Right), cells.Bottom));
  return {fmt::format("AddRange({}, {})", ToUtf8(name), ToUtf8(formula)),
          [=](TExcelFile& book) {
            book.AddRange({name, formula});
          },
          [=](TModelBook& model) {
            model.names.push_back({name, sheet, cells});
            return TOutcome::Succeeds;
          }};
}

TStep TStepMaker::NameBound() {
  const int count = static_cast<int>(FModel.names.size()), index = Between(0, count + 1);
  const int bound = Between(0, 3);
  const bool valid = index >= 1 && index <= count;
  TSpan span{1, kRows};
  if (valid) span = SpanOf(FModel.names[index - 1].cells, bound / 2 == 0 ? 0 : 1);
  const int value = bound % 2 == 0 ? Between(1, span.last) : Between(span.first, span.first + 10);
  static constexpr const char* kSetters[] = {"SetRangeR1", "SetRangeR2", "SetRangeC1", "SetRangeC2"};
  static constexpr void (TExcelFile::*kSet[])(int, int) = {&TExcelFile::SetRangeR1, &TExcelFile::SetRangeR2,
                                                           &TExcelFile::SetRangeC1, &TExcelFile::SetRangeC2};
  return {fmt::format("{}({}, {})", kSetters[bound], index, value),
          [=](TExcelFile& book) { (book.*kSet[bound])(index, value); },
          [=](TModelBook& model) {
            if (!valid) return TOutcome::Fails;
            TModelName& name = model.names[index - 1];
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
            model.names.erase(model.names.begin() + index - 1);
            return TOutcome::Succeeds;
          }};
}

TStep TStepMaker::AddLink() {
  const TSpot spot = Spot(false);
  const std::u16string text = ToUtf16(fmt::format("https://example.org/{}", ++FSerial));
  return {fmt::format("AddHyperLink(R{}C{}, {})", spot.Row(), spot.Col(), ToUtf8(text)),
          [=](TExcelFile& book) {
            book.AddHyperLink({spot.Col(), spot.Row(), spot.Col(), spot.Row()}, {.Text = text});
          },
          [=](TModelBook& model) {
            model.Active().links.emplace(spot, text);
            return TOutcome::Succeeds;
          }};
}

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
            if (const auto found = links.find(*link); found != links.end()) links.erase(found);
            return TOutcome::Succeeds;
          }};
}

TStep TStepMaker::Break() {
  const int axis = Between(0, 1), at = Between(1, 40);
  const bool add = !OneIn(3);
  static constexpr void (TExcelFile::*kChange[2][2])(int) = {
      {&TExcelFile::DeleteHPageBreak, &TExcelFile::AddHPageBreak},
      {&TExcelFile::DeleteVPageBreak, &TExcelFile::AddVPageBreak}};
  return {fmt::format("{}{}PageBreak({})", add ? "Add" : "Delete", axis == 0 ? "H" : "V", at),
          [=](TExcelFile& book) { (book.*kChange[axis][add])(at); },
          [=](TModelBook& model) {
            std::set<int>& breaks = model.Active().breaks[axis];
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
            model.Active().pictures.insert(spot);
            return TOutcome::Succeeds;
          }};
}

TStep TStepMaker::DeleteOrClearPicture(const TExcelFile& current) {
  const int count = current.GetPicturesCount(0), index = Between(-1, count);
  const bool clear = OneIn(3), valid = index >= 0 && index < count;
  TSpot spot;
  if (valid) spot = {current.GetPicture(0, index).Anchor.Row1, current.GetPicture(0, index).Anchor.Col1};
  if (valid && spot.Row() == 0 && !TKnownOpen::kPictureInTheLastRow) spot.at[0] = kSheetRows;
  return {fmt::format("{}Image({})", clear ? "Clear" : "Delete", index),
          [=](TExcelFile& book) { clear ? book.ClearImage(index) : book.DeleteImage(index); },
          [=](TModelBook& model) {
            if (!valid) return TOutcome::Fails;
            auto& pictures = model.Active().pictures;
            if (const auto found = pictures.find(spot); !clear && found != pictures.end())
              pictures.erase(found);
            return TOutcome::Succeeds;
          }};
}

TStep TStepMaker::InsertSheets() {
  const int sheets = static_cast<int>(FModel.sheets.size());
  int copyFrom = OneIn(2) ? 0 : Between(1, sheets);
  const int before = Between(1, sheets + 1);
  // Whether a name whose cells were deleted goes with a copy of its sheet, the model cannot say.
  if (std::ranges::any_of(FModel.names, [&](const TModelName& name) {
        return !name.known && !name.sheetGone && name.sheet == copyFrom;
      }))
    copyFrom = 0;
  const int count = Between(1, 2);
  if (sheets + count > kMostSheets) return Activate();
  return {fmt::format("InsertSheets({}, {}, {})", copyFrom, before, count),
          [=](TExcelFile& book) { book.InsertSheets(copyFrom, before, count); },
          [=](TModelBook& model) {
            const TModelSheet copied = copyFrom >= 1 ? model.sheets[copyFrom - 1] : TModelSheet{};
            model.sheets.insert(model.sheets.begin() + before - 1, count, copied);
            // A name of the copied sheet gets a copy on each new sheet, which belongs to that sheet.
            std::vector<TModelName> copies;
            for (int copy = 0; copyFrom >= 1 && copy < count; ++copy) {
              for (const TModelName& name : model.names) {
                if (!name.known || name.sheet != copyFrom) continue;
                copies.push_back(name);
                copies.back().sheet = before + copy;
                copies.back().local = true;
              }
            }
            for (TModelName& name : model.names) {
              if (name.sheet >= before) name.sheet += count;
            }
            model.names.insert(model.names.end(), copies.begin(), copies.end());
            return TOutcome::Succeeds;
          }};
}

TStep TStepMaker::DeleteSheets() {
  const int sheets = static_cast<int>(FModel.sheets.size()), active = FModel.active;
  const int count = OneIn(5) ? sheets : Between(1, sheets - active + 1);
  return {fmt::format("DeleteSheet({}) from sheet {}", count, active),
          [=](TExcelFile& book) { book.DeleteSheet(count); },
          [=](TModelBook& model) {
            if (count >= sheets) return TOutcome::Fails;
            model.sheets.erase(model.sheets.begin() + active - 1, model.sheets.begin() + active - 1 + count);
            const auto deleted = [&](const TModelName& name) {
              return name.sheet >= active && name.sheet < active + count;
            };
            std::erase_if(model.names, [&](const TModelName& name) { return name.local && deleted(name); });
            for (TModelName& name : model.names) {
              if (deleted(name)) name.known = false, name.sheetGone = true;  // it refers to an error now
              if (name.sheet >= active + count) name.sheet -= count;
            }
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
  const int setter = which - 2;
  const int highest[] = {400, 99, 9};
  const bool bad = OneIn(8);
  const int value = bad ? (OneIn(2) ? -1 : 65536) : Between(setter == 0 ? 10 : 1, highest[setter]);
  static constexpr const char* kNames[] = {"SetPrintScale", "SetPrintCopies", "SetPrintPaperSize"};
  static constexpr void (TExcelFile::*kSet[])(int) = {&TExcelFile::SetPrintScale, &TExcelFile::SetPrintCopies,
                                                      &TExcelFile::SetPrintPaperSize};
  return {fmt::format("{}({})", kNames[setter], value),
          [=](TExcelFile& book) { (book.*kSet[setter])(value); },
          [=](TModelBook& model) {
            if (bad) return TOutcome::Fails;
            model.Active().printer[setter] = value;
            return TOutcome::Succeeds;
          }};
}

}  // namespace vantrel::test
