/*
 * Loads, saves and edits one worksheet by handing each part of it to the member that holds it.
 * While loading, a record is offered to the cell loader first, then to the drawing, ranges, links
 * and page breaks, and what remains goes to TSheet. AfterLoad ends that phase and drops the
 * loader. Saving writes the parts back in a fixed order, with the kept settings split around the
 * cells.
 */
#include "workbook/sheets/worksheet.h"

#include <algorithm>

#include "workbook/formulas/embedded_formulas.h"
#include "workbook/ranges/kept_ranges.h"
#include "workbook/sheets/empty_workbook.h"
#include "workbook/sheets/other_sheets.h"

namespace vantrel {
namespace {

// Turns a first line and the line after the last into an inclusive span. Both are cut to the sheet
// while still unsigned, so a huge value cannot become negative. 0 and 5 give 0 to 4, and equal
// values give an empty span whose last line is one below its first.
TSpan LinesUpTo(uint32_t first, uint32_t afterLast, TAxis axis) {
  const auto onSheet = [&](uint32_t line) {
    return static_cast<int>(std::min<uint32_t>(line, MaxLine(axis) + 1));
  };
  return {onSheet(first), onSheet(afterLast) - 1};
}

TArea ReadDimensions(ByteView data) {
  using R = TDimensionsRecord;
  return {LinesUpTo(data.U32(R::kFirstRow), data.U32(R::kRowAfterLast), TAxis::Rows),
          LinesUpTo(data.U16(R::kFirstCol), data.U16(R::kColAfterLast), TAxis::Cols)};
}

/// Newer conditional formats refer to the older ones, so they must come after them.
bool ExtendsCondFmt(uint16_t id) { return id == rec::kCondFmt12 || id == rec::kCF12 || id == rec::kCFEx; }

/// Writes the records that extend conditional formats, or all the others.
void SaveKept(TRecordWriter& out, std::span<const TBaseRecord> records, bool condFmtExtensions) {
  bool extension = false;
  for (const TBaseRecord& record : records) {
    // A continuation belongs to the record before it, so it leaves the flag alone and is written
    // in the same pass as that record.
    if (record.Id() != rec::kContinueFrt12) extension = ExtendsCondFmt(record.Id());
    if (extension == condFmtExtensions) out.Write(record);
  }
}

}  // namespace

TWorkSheet::TWorkSheet(TWorkbookGlobals& globals)
    : TSheet(globals),
      Cells(globals.SharedStrings),
      Drawing(globals.DrawingGroup, *this),
      FCellLoader(Cells) {}

// The drawing is not copied in the list like the other members: it must be tied to this sheet, not
// to the source, and takes over the contents once the rest is in place. A copy has no cell loader,
// so it cannot be loaded into.
TWorkSheet::TWorkSheet(const TWorkSheet& source)
    : TSheet(source),
      ISheetGeometry(),
      Cells(source.Cells),
      Ranges(source.Ranges),
      HLinks(source.HLinks),
      HPageBreaks(source.HPageBreaks),
      VPageBreaks(source.VPageBreaks),
      Drawing(FGlobals.DrawingGroup, *this),
      FDefaultRowHeight(source.FDefaultRowHeight),
      FDefaultColWidth(source.FDefaultColWidth),
      FOutlineLevelsChanged(source.FOutlineLevelsChanged) {
  Drawing.CopyFrom(source.Drawing);
}

// A blank sheet is made by loading a ready set of records, so it passes through the same steps as
// a sheet from a file, AfterLoad included.
std::unique_ptr<TWorkSheet> TWorkSheet::NewEmptyWorksheet(TWorkbookGlobals& globals) {
  const TBytes records = EmptyWorksheet();
  TRecordReader reader(records);
  auto sheet = std::make_unique<TWorkSheet>(globals);
  sheet->LoadSection(reader, reader.LoadRecord());
  return sheet;
}

void TWorkSheet::TakeRecord(const TRecordView& record, TRecordReader& reader) {
  // The loader must come first: it takes the cell records, and may read on in the stream for those
  // that belong together.
  if (FCellLoader->Load(record, reader)) return;
  switch (record.id) {
    case rec::kMsoDrawing:
      return Drawing.LoadFromStream(reader, record, [this](TRecordReader& chart) {
        return TChartSheet::LoadEmbedded(FGlobals, chart);
      });
    case rec::kNote:
      return Drawing.Notes().AddRecord(record);
    case rec::kMergedCells:
      return Ranges.LoadMergedCells(record);
    case rec::kCondFmt:
      return Ranges.LoadCondFmt(record, reader);
    case rec::kHLink:
      return HLinks.Load(record, reader);
    case rec::kHPageBreaks:
      return HPageBreaks.LoadBreaks(record);
    case rec::kVPageBreaks:
      return VPageBreaks.LoadBreaks(record);
    case rec::kCustomViewBegin:
      return KeepCustomView(record, reader);
    case rec::kDimensions:
      // Some writers give it the shorter layout of Excel 95. A save works out a new one anyway.
      if (record.data.size() >= TDimensionsRecord::kSize) FLoadedDimensions = ReadDimensions(record.data);
      return;
    case rec::kHLinkTooltip:
      Fail(msg::kRecordsInvalid);  // it belongs after an HLINK
    default:
      return TSheet::TakeRecord(record, reader);
  }
}

/// The page breaks of a custom view are its own, not the sheet's.
void TWorkSheet::KeepCustomView(const TRecordView& begin, TRecordReader& reader) {
  Settings.Add(begin);
  // These records go straight to TSheet, past the switch above, or the view's page breaks would
  // end up in HPageBreaks and VPageBreaks. The end record is left in the reader for the normal
  // loop. Reaching an EOF first is an error, as the view would otherwise run on into the next
  // section.
  while (reader.PeekId() != rec::kCustomViewEnd) {
    const TRecordView record = reader.LoadRecord();
    if (record.id == rec::kEof) Fail(msg::kRecordsInvalid);
    TSheet::TakeRecord(record, reader);
  }
}

void TWorkSheet::AfterLoad() {
  // The order matters: the loader completes the cells, the default sizes are read next, and the
  // drawing comes last because it measures itself by this sheet's rows and columns.
  FCellLoader->Finish();
  FCellLoader.reset();
  ReadDefaultSizes();
  Drawing.AfterLoad();
}

/// DEFCOLWIDTH counts whole characters. While it has its usual value, the finer STANDARDWIDTH holds.
void TWorkSheet::ReadDefaultSizes() {
  constexpr int kUsualCharacters = 8;
  constexpr int kWidthPerCharacter = 293;
  FDefaultRowHeight = Settings.Get(TDefRowHeightRecord::Height);
  const TBaseRecord* standard = Settings.Find(rec::kStandardWidth);
  const TBaseRecord* characters = Settings.Find(rec::kDefColWidth);
  // With 8 characters and a STANDARDWIDTH of 2400 the width is 2400. With 10 characters it is 10 *
  // 293 = 2930, whatever STANDARDWIDTH says. With neither record the member keeps its initial
  // value.
  if (standard && (!characters || characters->Bytes().U16(0) == kUsualCharacters)) {
    FDefaultColWidth = standard->Bytes().U16(0);
  } else if (characters) {
    FDefaultColWidth = characters->Bytes().U16(0) * kWidthPerCharacter;
  }
}

void TWorkSheet::AddStringReferences() {
  Cells.AddStringReferences();
  Drawing.AddStringReferences();
}

void TWorkSheet::SaveSection(TRecordWriter& out, bool clearCachedResults) const {
  SaveBeforeCells(out, kWholeSheet);
  Cells.SaveCells(out, clearCachedResults);
  Drawing.SaveToStream(out);
  Drawing.Notes().SaveToStream(out);
  SaveAfterNotes(out, kWholeSheet);
}

// Notes are written here even though the drawing is left out, and each part is limited to the
// range by its own writer.
void TWorkSheet::SaveSectionRange(TRecordWriter& out, bool clearCachedResults, const TArea& range) const {
  SaveBeforeCells(out, range);
  Cells.SaveCellBlocks(out, range, clearCachedResults);
  Drawing.Notes().SaveToStream(out, range);
  SaveAfterNotes(out, range);
}

void TWorkSheet::SaveBeforeCells(TRecordWriter& out, const TArea& range) const {
  SaveBof(out);
  // Settings up to the end of the page setup go before the cells. SaveAfterNotes writes the rest
  // from the same split point, so no kept record is lost or written twice.
  for (const TBaseRecord& record : Settings.All().first(Settings.EndOfPageSetup())) out.Write(record);
  HPageBreaks.SaveBreaksInRange(out, range);
  VPageBreaks.SaveBreaksInRange(out, range);
  if (range == kWholeSheet) return Cells.ColInfos().SaveToStream(out);
  Cells.ColInfos().SaveRangeToStream(out, range.cols);
}

void TWorkSheet::SaveAfterNotes(TRecordWriter& out, const TArea& range) const {
  const std::span<const TBaseRecord> kept = Settings.All().subspan(Settings.EndOfPageSetup());
  // The kept records are written in two passes around the ranges, which hold the older conditional
  // formats. Each pass keeps the records' own order.
  SaveKept(out, kept, false);
  Ranges.SaveRange(out, range);
  SaveKept(out, kept, true);
  HLinks.SaveLinksInRange(out, range);
  SaveCodeNameAndEof(out);
}

void TWorkSheet::ApplyTracedEdits(const TEditPlan& plan, const TShapePaths& paths,
                                  const TSheetChange& change) {
  Cells.ApplyEdits(plan, change);
  Ranges.ApplyEdits(plan, change);
  // MoveKeptRanges works on the kept records and gives back which ones to drop, so the removal has
  // to wait until it is done.
  Settings.RemoveAt(MoveKeptRanges(Settings.All(), plan, change));
  HPageBreaks.ApplyEdits(plan);
  VPageBreaks.ApplyEdits(plan);
  HLinks.ApplyEdits(plan);
  Drawing.ApplyEdits(plan, paths, change);
}

int TWorkSheet::LastHeldLine(TAxis axis) const {
  int notes = -1;
  for (const auto& [cell, note] : Drawing.Notes().Items()) notes = std::max(notes, cell.Along(axis));
  const TPageBreakList& breaks = axis == TAxis::Rows ? HPageBreaks : VPageBreaks;
  return std::max({Cells.LastHeldLine(axis), HLinks.LastHeldLine(axis), breaks.LastLine(), notes});
}

// The edit is on another sheet, so the lines here stay where they are and page breaks need no
// change; what follows is references to the edited sheet.
void TWorkSheet::ShiftForOtherSheet(const TEditPlan& plan, const TSheetChange& change) {
  Cells.ShiftForOtherSheet(plan, change);
  MoveKeptReferences(Settings.All(), plan, change);
  Drawing.ShiftForOtherSheet(plan, change);
}

// Serves more than copies: TWorkbook also calls it on the remaining sheets after defined names
// were deleted.
void TWorkSheet::FixCopiedSheetRefs(const TSheetChange& change) {
  Cells.RepointSheets(change);
  Ranges.RepointSheets(change);
  Drawing.FixCopiedSheetRefs(change);
  for (TBaseRecord& record : Settings.All()) RepointKeptRecord(record, change);
}

}  // namespace vantrel
