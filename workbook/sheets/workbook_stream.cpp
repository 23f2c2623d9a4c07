// Reading and writing the "Workbook" stream.
#include <algorithm>
#include <set>

#include "workbook/sheets/other_sheets.h"
#include "workbook/sheets/workbook.h"

namespace vantrel {
namespace {

constexpr size_t kGlobalsSizeHint = 64 << 10;

uint16_t SheetTypeOf(const TRecordView& bof) {
  if (bof.id != rec::kBof) Fail(msg::kRecordsInvalid);
  if (bof.data.U16(TBOFRecord::kVersion) != TBOFRecord::kBiff8) Fail(msg::kInvalidVersion);
  return bof.data.U16(TBOFRecord::kSheetType);
}

/// Fills in a BOUNDSHEET's field for the sheet that is written next.
void MarkSheetStart(TRecordWriter& out, size_t field) {
  if (out.Size() > UINT32_MAX) Fail(msg::kWriteError);
  out.Bytes().SetU32(field, static_cast<uint32_t>(out.Size()));
}

/// The sheet's name, with the number at its end counted up until the name is not among `used`.
std::u16string FreeCodeName(const std::u16string& sheetName, const std::set<std::u16string>& used) {
  const std::u16string base = sheetName.substr(0, sheetName.find_last_not_of(u"0123456789") + 1);
  auto number = static_cast<uint64_t>(TryStrToInt(ToUtf8(sheetName.substr(base.size()))).value_or(0));
  std::u16string name = sheetName;
  while (used.contains(UpperCaseWide(name))) name = base + ToUtf16(std::to_string(++number));
  return name;
}

}  // namespace

void TWorkbook::LoadWorkbookStream(ByteView stream) {
  TRecordReader reader(stream);
  const TRecordView first = reader.LoadRecord();
  if (SheetTypeOf(first) != TBOFRecord::kGlobals) Fail(msg::kRecordsInvalid);
  Globals.LoadSection(reader, first);

  std::vector<size_t> positions;
  while (const uint16_t id = reader.PeekId().value_or(0)) {
    // Some writers pad the stream with whatever their buffer held.
    if (id != rec::kBof && SheetCount() >= Globals.SheetCount()) break;
    const size_t position = reader.Position();
    const TRecordView record = reader.LoadRecord();
    if (id == rec::kEof) continue;
    FSheets.emplace_back(NewSheet(SheetTypeOf(record)))
        ->LoadSection(reader, record, TSectionEnd::EofOrStreamEnd);
    positions.push_back(position);
  }
  OrderSheetsAsTabs(positions);
}

std::unique_ptr<TSheet> TWorkbook::NewSheet(uint16_t sheetType) {
  switch (sheetType) {
    case TBOFRecord::kGlobals:
      Fail(msg::kRecordsInvalid);
    case TBOFRecord::kWorksheet:
      return std::make_unique<TWorkSheet>(Globals);
    case TBOFRecord::kChart:
      return std::make_unique<TChartSheet>(Globals);
    default:
      return std::make_unique<TUnsupportedSheet>(Globals);
  }
}

/// The sections may lie in another order than the tabs. The tabs' positions are trusted only when each names
/// a section of its own; `positions` has those of the sections.
void TWorkbook::OrderSheetsAsTabs(const std::vector<size_t>& positions) {
  std::vector<size_t> wanted;
  wanted.reserve(Globals.SheetCount());
  for (int tab = 0; tab < Globals.SheetCount(); ++tab)
    wanted.push_back(Globals.SheetList.LoadedPosition(tab));
  std::vector<size_t> sorted = wanted;
  std::ranges::sort(sorted);
  if (sorted != positions) return;

  std::vector<std::unique_ptr<TSheet>> ordered;
  ordered.reserve(wanted.size());
  for (const size_t position : wanted)
    ordered.push_back(std::move(FSheets[std::ranges::lower_bound(positions, position) - positions.begin()]));
  FSheets = std::move(ordered);
}

TBytes TWorkbook::SaveWorkbookStream(bool clearCachedResults) {
  CheckSheetList();
  AssignCodeNames();
  Globals.KeptRecords.Set(TWindow1Record::FirstVisibleTab, FirstVisibleSheet());
  Globals.SharedStrings.ResetReferences();
  size_t sizeHint = kGlobalsSizeHint + Globals.SharedStrings.ByteSize();
  for (const auto& sheet : FSheets) {
    sheet->AddStringReferences();
    if (TWorkSheet* worksheet = sheet->AsWorksheet()) {
      worksheet->UpdateOutlineGutters();
      sizeHint += worksheet->Cells.SavedSizeHint();
    }
  }

  TRecordWriter out;
  // A large stream is then not copied over and over as its buffer grows.
  out.Reserve(sizeHint);
  const std::vector<size_t> positionFields = Globals.SaveSection(out);
  for (int sheet = 0; sheet < SheetCount(); ++sheet) {
    MarkSheetStart(out, positionFields[sheet]);
    FSheets[sheet]->SaveSection(out, clearCachedResults);
  }
  return out.Release();
}

TBytes TWorkbook::SaveWorkbookRange(int sheet, bool clearCachedResults, const TArea& range) {
  CheckSheetList();
  AssignCodeNames();
  TWorkSheet& worksheet = *WorksheetAt(sheet);
  Globals.SharedStrings.ResetReferences();
  worksheet.AddStringReferences();

  TRecordWriter out;
  MarkSheetStart(out, Globals.SaveSectionRange(out, sheet));
  worksheet.SaveSectionRange(out, clearCachedResults, range);
  return out.Release();
}

/// Fails on a workbook that Excel could not show.
int TWorkbook::FirstVisibleSheet() const {
  std::optional<int> first;
  for (int sheet = SheetCount() - 1; sheet >= 0; --sheet) {
    if (Globals.SheetList.SheetVisibility(sheet) == TXlsSheetVisible::Visible) {
      first = sheet;
    } else if (FSheets[sheet]->Settings.IsSheetSelected()) {
      Fail(msg::kHiddenSheetSelected);
    }
  }
  if (!first) Fail(msg::kNoVisibleSheet);
  return *first;
}

/// A macro project needs a code name for every sheet.
void TWorkbook::AssignCodeNames() {
  if (!Globals.MacroProjectSeen()) return;
  std::set<std::u16string> used = {UpperCaseWide(Globals.KeptRecords.Get(TCodeNameRecord::CodeName))};
  for (const auto& sheet : FSheets) used.insert(UpperCaseWide(sheet->CodeNameText()));
  for (int sheet = 0; sheet < SheetCount(); ++sheet) {
    if (!FSheets[sheet]->CodeNameText().empty()) continue;
    const std::u16string name = FreeCodeName(Globals.SheetName(sheet), used);
    FSheets[sheet]->SetCodeNameText(name);
    used.insert(UpperCaseWide(name));
  }
}

}  // namespace vantrel
