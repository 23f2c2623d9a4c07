/*
 * Feeds the records after a BOF to the subclass's TakeRecord until the EOF. FBof is set only after
 * the loop, so SaveBof refuses a section whose load broke off.
 */
#include "workbook/sheets/section.h"

#include "workbook/messages.h"

namespace vantrel {

void TBaseSection::LoadSection(TRecordReader& reader, const TRecordView& bof, TSectionEnd end) {
  while (end == TSectionEnd::Eof || !reader.AtStreamEnd()) {
    const TRecordView record = reader.LoadRecord();
    if (record.id == rec::kEof) break;
    if (!rec::IsIgnored(record.id)) TakeRecord(record, reader);
  }
  FBof.emplace(bof);
  AfterLoad();
}

void TBaseSection::SaveBof(TRecordWriter& out) const {
  if (!FBof) Fail(msg::kSectionNotLoaded);
  out.Write(*FBof);
}

}  // namespace vantrel
