#include "workbook/sheets/kept_records.h"

#include <algorithm>
#include <ranges>
#include <utility>

#include "workbook/messages.h"
#include "workbook/strings/excel_string.h"

namespace vantrel {
namespace {

bool IsOneOf(const TBaseRecord& record, TKeptRecords::TIds ids) {
  return std::ranges::find(ids, record.Id()) != ids.end();
}

}  // namespace

TBaseRecord TextRecord(uint16_t id, std::u16string_view text) {
  ByteWriter data;
  TExcelString::CreateFromText(text).SaveToStream(data, TStrLenLength::Word);
  if (data.Size() > kMaxRecordDataSize) Fail(msg::kInvalidString);
  return {id, data.Release()};
}

std::u16string TextOf(const TBaseRecord& record) {
  return record.Bytes().empty() ? u"" : ReadStr(TStrLenLength::Word, record.Bytes(), 0);
}

void TKeptRecords::Insert(size_t position, TBaseRecord record) {
  FRecords.insert(FRecords.begin() + position, std::move(record));
}

void TKeptRecords::Remove(uint16_t id) {
  if (const TBaseRecord* record = Find(id)) FRecords.erase(FRecords.begin() + (record - FRecords.data()));
}

void TKeptRecords::RemoveAt(std::span<const size_t> positions) {
  for (const size_t position : std::views::reverse(positions)) FRecords.erase(FRecords.begin() + position);
}

const TBaseRecord* TKeptRecords::Find(uint16_t id) const {
  const TBaseRecord* found = nullptr;
  bool inCustomView = false;
  for (const TBaseRecord& record : FRecords) {
    if (record.Id() == rec::kCustomViewBegin) inCustomView = true;
    if (record.Id() == rec::kCustomViewEnd) inCustomView = false;
    if (record.Id() == id && !inCustomView) found = &record;
  }
  return found;
}

TBaseRecord* TKeptRecords::Find(uint16_t id) {
  return const_cast<TBaseRecord*>(std::as_const(*this).Find(id));
}

size_t TKeptRecords::FirstOf(TIds ids, size_t from) const {
  while (from < Count() && !IsOneOf(FRecords[from], ids)) ++from;
  return from;
}

size_t TKeptRecords::AfterLastOf(TIds ids, size_t end) const {
  for (size_t after = end; after > 0; --after) {
    if (IsOneOf(FRecords[after - 1], ids)) return after;
  }
  return end;
}

bool TKeptRecords::Get(TFlagField field) const {
  const TBaseRecord* record = Find(field.id);
  return record ? ((record->Bytes().U16(0) & field.mask) != 0) != field.inverted : field.whenAbsent;
}

int TKeptRecords::Get(TWordField field) const {
  const TBaseRecord* record = Find(field.id);
  return record ? record->Bytes().U16(field.offset) : field.whenAbsent;
}

double TKeptRecords::Get(TDoubleField field) const {
  const TBaseRecord* record = Find(field.id);
  return record ? record->Bytes().F64(field.offset) : field.whenAbsent;
}

std::u16string TKeptRecords::Get(TTextField field) const {
  const TBaseRecord* record = Find(field.id);
  return record ? TextOf(*record) : u"";
}

void TKeptRecords::Set(TFlagField field, bool value) {
  if (TBaseRecord* record = Find(field.id)) record->Bytes().SetFlag16(0, field.mask, value != field.inverted);
}

void TKeptRecords::Set(TWordField field, int value) {
  if (TBaseRecord* record = Find(field.id))
    record->Bytes().SetU16(field.offset, static_cast<uint16_t>(value));
}

void TKeptRecords::Set(TDoubleField field, double value) {
  if (TBaseRecord* record = Find(field.id)) record->Bytes().SetF64(field.offset, value);
}

void TKeptRecords::Set(TTextField field, std::u16string_view value) {
  if (TBaseRecord* record = Find(field.id)) *record = TextRecord(field.id, value);
}

}  // namespace vantrel
