#include "workbook/sheets/section.h"

#include "workbook/messages.h"

namespace vantrel {

void TBaseSection::LoadSection(TRecordReader& reader, const TRecordView& bof) {
  for (TRecordView record = reader.LoadRecord(); record.id != rec::kEof; record = reader.LoadRecord()) {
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
