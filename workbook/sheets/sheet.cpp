/*
 * Splits a sheet's records on load: the code name is held apart and the rest go to Settings. On
 * save the code name goes out last, just before the EOF. A BOF is refused here, so a kind of sheet
 * that allows inner sections must take it first.
 */
#include "workbook/sheets/sheet.h"

namespace vantrel {

TSheet::TSheet(const TSheet& source)
    : TBaseSection(source), Settings(source.Settings), FGlobals(source.FGlobals) {
  Settings.SetSheetSelected(false);
}

void TSheet::TakeRecord(const TRecordView& record, TRecordReader&) {
  if (record.id == rec::kBof) Fail(msg::kRecordsInvalid);
  if (record.id == rec::kCodeName) {
    FCodeName.emplace(record);
  } else {
    Settings.Add(record);
  }
}

void TSheet::SaveCodeNameAndEof(TRecordWriter& out) const {
  if (FCodeName) out.Write(*FCodeName);
  SaveEof(out);
}

std::u16string TSheet::CodeNameText() const { return FCodeName ? TextOf(*FCodeName) : u""; }

void TSheet::SetCodeNameText(std::u16string_view text) { FCodeName = TextRecord(rec::kCodeName, text); }

}  // namespace vantrel
