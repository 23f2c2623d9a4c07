#include "workbook/sheets/sheet.h"

#include <algorithm>

namespace vantrel {
namespace {

TSpan LinesUpTo(uint32_t first, uint32_t afterLast, TAxis axis) {
  const auto onSheet = [&](uint32_t line) { return static_cast<int>(std::min<uint32_t>(line, MaxLine(axis) + 1)); };
  return {onSheet(first), onSheet(afterLast) - 1};
}

TArea ReadDimensions(ByteView data) {
  using R = TDimensionsRecord;
  return {LinesUpTo(data.U32(R::kFirstRow), data.U32(R::kRowAfterLast), TAxis::Rows),
          LinesUpTo(data.U16(R::kFirstCol), data.U16(R::kColAfterLast), TAxis::Cols)};
}

}  // namespace

TSheet::TSheet(const TSheet& source) : TBaseSection(source), Settings(source.Settings), FGlobals(source.FGlobals) {
  Settings.SetSheetSelected(false);
}

void TSheet::TakeRecord(const TRecordView& record, TRecordReader&) {
  switch (record.id) {
    case rec::kBof:
      Fail(msg::kRecordsInvalid);
    case rec::kDimensions:
      // Some writers give it the shorter layout of Excel 95. A save works out a new one anyway.
      if (record.data.size() >= TDimensionsRecord::kSize) FLoadedDimensions = ReadDimensions(record.data);
      break;
    case rec::kCodeName:
      FCodeName.emplace(record);
      break;
    default:
      Settings.Add(record);
  }
}

void TSheet::SaveCodeNameAndEof(TRecordWriter& out) const {
  if (FCodeName) out.Write(*FCodeName);
  SaveEof(out);
}

std::u16string TSheet::CodeNameText() const {
  return FCodeName ? TextOf(*FCodeName) : u"";
}

void TSheet::SetCodeNameText(std::u16string_view text) { FCodeName = TextRecord(rec::kCodeName, text); }

}  // namespace vantrel
