#include "workbook/sheets/globals.h"

#include <algorithm>
#include <numeric>

#include "workbook/formats/palette.h"

namespace vantrel {
namespace {

/// The ids of the records that later versions of Excel added begin here.
constexpr uint16_t kFirstFutureRecord = 0x0800;

bool IsFormatList(uint16_t id) { return id == rec::kXF || id == rec::kFont || id == rec::kFormat; }

}  // namespace

void TWorkbookGlobals::TakeRecord(const TRecordView& record, TRecordReader& reader) {
  switch (record.id) {
    case rec::kBof:
      Fail(msg::kRecordsInvalid);
    case rec::kXF:
    case rec::kFont:
    case rec::kFormat:
      if (Formats.Records(record.id).empty()) KeptRecords.Add({.id = record.id});
      return Formats.Load(record);
    case rec::kBoundSheet:
      return SheetList.Add(record);
    case rec::kSupBook:
      return ExternalRefs.AddSupBook(record);
    case rec::kExternName:
    case rec::kExternName2:
      return ExternalRefs.AddExternName(record);
    case rec::kExternSheet:
      return ExternalRefs.AddExternSheet(record);
    case rec::kName:
      return DefinedNames.Load(record, reader);
    case rec::kMsoDrawingGroup:
      return DrawingGroup.LoadFromStream(reader, record);
    case rec::kSst:
      FSharedStringsSeen = true;
      return SharedStrings.LoadSSTRecord(record);
    default:
      return Keep(record);
  }
}

void TWorkbookGlobals::Keep(const TRecordView& record) {
  // Excel looks for the theme and its like at the end of the section ([MS-XLS] 2.1.7.20.3).
  if (FSharedStringsSeen && record.id >= kFirstFutureRecord) {
    FAfterSharedStrings.emplace_back(record);
  } else {
    KeptRecords.Add(record);
  }
}

void TWorkbookGlobals::AfterLoad() {
  // A list that the file lacks needs a place too, for what is added to it later.
  size_t position = KeptRecords.Count();
  for (const uint16_t id : {rec::kXF, rec::kFormat, rec::kFont}) {
    if (!KeptRecords.Find(id)) KeptRecords.Insert(position, {id, {}});
    position = KeptRecords.FirstOf({id});
  }
}

std::vector<size_t> TWorkbookGlobals::SaveSection(TRecordWriter& out) {
  SaveHead(out);
  std::vector<size_t> positions;
  positions.reserve(SheetCount());
  for (int sheet = 0; sheet < SheetCount(); ++sheet) positions.push_back(SheetList.Save(out, sheet));
  SaveNames(out);
  DrawingGroup.SaveToStream(out);
  SaveTail(out);
  return positions;
}

size_t TWorkbookGlobals::SaveSectionRange(TRecordWriter& out, int sheet) {
  SaveHead(out);
  const size_t position = SheetList.Save(out, sheet);
  SaveNames(out);
  SaveTail(out);
  return position;
}

void TWorkbookGlobals::SaveHead(TRecordWriter& out) const {
  SaveBof(out);
  for (const TBaseRecord& record : KeptRecords.All()) {
    if (IsFormatList(record.Id())) {
      out.Write(Formats.Records(record.Id()));
    } else {
      out.Write(record);
    }
  }
}

void TWorkbookGlobals::SaveNames(TRecordWriter& out) const {
  ExternalRefs.SaveReferences(out);
  DefinedNames.SaveToStream(out);
}

void TWorkbookGlobals::SaveTail(TRecordWriter& out) {
  SharedStrings.SaveToStream(out);
  out.Write(FAfterSharedStrings);
  SaveEof(out);
}

void TWorkbookGlobals::InsertSheetEntries(int copyFrom, int before, int count) {
  ShiftTabIds({before, count});
  SheetList.Insert(before, count, copyFrom >= 0 ? SheetList.SheetOptions(copyFrom) : 0);
  FollowInsertedSheets(copyFrom, before, count);
}

TSheetChange TWorkbookGlobals::DeleteSheetEntries(int first, int count) {
  if (MacroProjectSeen()) Fail(msg::kCantDeleteSheetWithMacros);
  ShiftTabIds({first, -count});
  SheetList.Delete(first, count);
  return FollowDeletedSheets(first, count);
}

/// TABID gives each sheet a number that stays with it. Excel expects as many of them as there are sheets.
void TWorkbookGlobals::ShiftTabIds(Shift sheets) {
  TBaseRecord* record = KeptRecords.Find(rec::kTabId);
  if (!record || record->Bytes().size() != SheetCount() * sizeof(uint16_t)) return;
  std::u16string ids = WideFromBytes(record->Bytes());
  if (sheets.count < 0) {
    ids.erase(sheets.at, -sheets.count);
  } else {
    std::u16string added(sheets.count, 0);
    std::iota(added.begin(), added.end(), ids.empty() ? 1 : std::ranges::max(ids) + 1);
    ids.insert(sheets.at, added);
  }
  if (AsBytes(ids).size() > kMaxRecordDataSize) return KeptRecords.Remove(rec::kTabId);
  record->SetData(AsBytes(ids).Copy());
}

void TWorkbookGlobals::SetSelectedSheet(int sheet) {
  KeptRecords.Set(TWindow1Record::ActiveSheet, sheet);
  KeptRecords.Set(TWindow1Record::FirstVisibleTab, 0);
  KeptRecords.Set(TWindow1Record::SelectedSheets, 1);
}

uint32_t TWorkbookGlobals::PaletteColor(int index) const {
  const TBaseRecord* palette = KeptRecords.Find(rec::kPalette);
  return palette ? GetPaletteColor(*palette, index) : DefaultColor(index);
}

void TWorkbookGlobals::SetPaletteColor(int index, uint32_t color) {
  if (TBaseRecord* palette = KeptRecords.Find(rec::kPalette))
    return vantrel::SetPaletteColor(*palette, index, color);
  TBaseRecord palette = CreatePaletteRecord();
  vantrel::SetPaletteColor(palette, index, color);
  KeptRecords.Insert(KeptRecords.AfterLastOf({rec::kXF, rec::kStyle, rec::kStyleExt}, KeptRecords.Count()),
                     std::move(palette));
}

void TWorkbookGlobals::AddRange(const TXlsNamedRange& range) {
  const bool builtIn = AddDefinedName(range);
  if (builtIn) KeptRecords.Remove(rec::kCountry);
}

}  // namespace vantrel
