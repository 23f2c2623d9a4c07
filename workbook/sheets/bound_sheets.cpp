#include "workbook/sheets/bound_sheets.h"

#include "workbook/messages.h"

namespace vantrel {
namespace {

constexpr uint16_t kVisibilityMask = 0x0003;

}  // namespace

void CheckSheetNumber(int sheet, int low, int high) {
  if (sheet < low || sheet > high) Fail(msg::kInvalidSheetNumber, sheet, low, high);
}

const TBoundSheetList::TBoundSheetRecord& TBoundSheetList::At(int index) const {
  CheckSheetNumber(index, 0, Count() - 1);
  return FSheets[index];
}

void TBoundSheetList::Add(const TRecordView& record) {
  TRecordCursor cursor(record);
  TBoundSheetRecord sheet{cursor.U32(), cursor.U16(),
                          TExcelString::CreateFromRecordEnd(TStrLenLength::Byte, cursor)};
  FSortedNames.Add(sheet.name.Value);
  FSheets.push_back(std::move(sheet));
}

void TBoundSheetList::Insert(int before, int count, uint16_t options) {
  std::vector<TBoundSheetRecord> added;
  for (const std::u16string& name : FSortedNames.AddUnique(ToUtf16(msg::kBaseSheetName), count))
    added.push_back({0, options, TExcelString::CreateFromText(name)});
  FSheets.insert(FSheets.begin() + before, added.begin(), added.end());
}

void TBoundSheetList::Delete(int index, int count) {
  for (int sheet = index; sheet < index + count; ++sheet) FSortedNames.Delete(SheetName(sheet));
  FSheets.erase(FSheets.begin() + index, FSheets.begin() + index + count);
}

void TBoundSheetList::RenameSheet(int index, std::u16string_view name) {
  const std::u16string valid = TSheetNameList::MakeValidSheetName(FromCodePage(ToCodePage(name)));
  if (valid.empty()) return;
  FSortedNames.Rename(SheetName(index), valid);
  FSheets[index].name = TExcelString::CreateFromText(valid);
}

TXlsSheetVisible TBoundSheetList::SheetVisibility(int index) const {
  const auto value = static_cast<TXlsSheetVisible>(SheetOptions(index) & kVisibilityMask);
  return value <= TXlsSheetVisible::VeryHidden ? value : TXlsSheetVisible::Visible;
}

void TBoundSheetList::SetSheetVisibility(int index, TXlsSheetVisible value) {
  const uint16_t others = SheetOptions(index) & ~kVisibilityMask;
  FSheets[index].options =
      others | (value <= TXlsSheetVisible::VeryHidden ? static_cast<uint16_t>(value) : 0);
}

size_t TBoundSheetList::Save(TRecordWriter& out, int index) const {
  ByteWriter data;
  data.U32(0).U16(SheetOptions(index));
  At(index).name.SaveToStream(data, TStrLenLength::Byte);
  const size_t position = out.Size() + kRecordHeaderSize;
  out.Write(rec::kBoundSheet, data.Bytes());
  return position;
}

}  // namespace vantrel
