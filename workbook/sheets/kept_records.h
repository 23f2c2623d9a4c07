// The records of a section that no other room models, kept in file order and changed field by field.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "workbook/records/record.h"
#include "workbook/sheets/small_records.h"

namespace vantrel {

/// A record that is one string, and the text of such a record.
TBaseRecord TextRecord(uint16_t id, std::u16string_view text);
std::u16string TextOf(const TBaseRecord& record);

/// The records of a section that no other room models, in file order. Their fields are changed in place;
/// a setter does nothing when the section lacks the record.
class TKeptRecords {
 public:
  using TIds = std::initializer_list<uint16_t>;

  std::span<const TBaseRecord> All() const { return FRecords; }
  std::span<TBaseRecord> All() { return FRecords; }
  size_t Count() const { return FRecords.size(); }

  void Add(const TRecordView& record) { FRecords.emplace_back(record); }
  void Insert(size_t position, TBaseRecord record);
  /// Removes the record that Find gives.
  void Remove(uint16_t id);
  /// Removes the records at these positions, which ascend.
  void RemoveAt(std::span<const size_t> positions);

  /// The last record with this id, or null. Custom views have settings of their own, and are passed over.
  const TBaseRecord* Find(uint16_t id) const;
  TBaseRecord* Find(uint16_t id);

  /// The position of the first record from `from` on that has one of the ids, or Count().
  size_t FirstOf(TIds ids, size_t from = 0) const;
  /// The position after the last record before `end` that has one of the ids, or `end`.
  size_t AfterLastOf(TIds ids, size_t end) const;

  bool Get(TFlagField field) const;
  int Get(TWordField field) const;
  double Get(TDoubleField field) const;
  std::u16string Get(TTextField field) const;
  void Set(TFlagField field, bool value);
  /// Stores the low 16 bits.
  void Set(TWordField field, int value);
  void Set(TDoubleField field, double value);
  void Set(TTextField field, std::u16string_view value);

 private:
  TBaseRecordList FRecords;
};

}  // namespace vantrel
