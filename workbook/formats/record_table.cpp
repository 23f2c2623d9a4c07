/*
 * Keeps records in order and maps the leading bytes of each to the first position that has them,
 * so that equal records can be reused.
 */
#include "workbook/formats/record_table.h"

#include "workbook/messages.h"

namespace vantrel {

int TRecordTable::Find(ByteView data) const {
  const auto found = FFirstWithKey.find(Key(data));
  return found == FFirstWithKey.end() ? -1 : found->second;
}

int TRecordTable::FindOrAdd(ByteView data) {
  if (const int found = Find(data); found >= 0) return found;
  // Checked before appending, so the table stays as it was if the limit is exceeded.
  CheckedEntries(Count() + 1, UINT16_MAX);
  Append({FId, data.Copy()});
  return Count() - 1;
}

void TRecordTable::Append(TBaseRecord record) {
  FRecords.push_back(std::move(record));
  Index(Count() - 1);
}

void TRecordTable::Replace(int position, ByteView data) {
  if (!Has(position)) Fail(msg::kSectionNotLoaded);
  FRecords[position].SetData(data.Copy());
  // The map is rebuilt because the old record may have been the first of several equal ones. With
  // A, B, A, replacing position 0 must make a search for A give 2.
  FFirstWithKey.clear();
  for (int each = 0; each < Count(); ++each) Index(each);
}

// emplace leaves an existing key alone, so positions must be indexed in rising order for the first
// one to win.
void TRecordTable::Index(int position) { FFirstWithKey.emplace(Key(FRecords[position].Bytes()), position); }

}  // namespace vantrel
