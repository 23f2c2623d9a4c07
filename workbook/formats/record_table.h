// A list of records that are referred to by position, in which equal records are shared.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "workbook/records/record.h"

namespace vantrel {

/// Records that others refer to by position, and that are reused when their bytes are equal.
class TRecordTable {
 public:
  /// Only the first `keySize` bytes of a record count when it is looked for.
  explicit TRecordTable(uint16_t id, size_t keySize = kMaxRecordDataSize) : FId(id), FKeySize(keySize) {}

  const TBaseRecordList& Records() const { return FRecords; }
  int Count() const { return static_cast<int>(FRecords.size()); }
  bool Has(int position) const { return position >= 0 && position < Count(); }

  /// The position of the first equal record, or -1.
  int Find(ByteView data) const;
  int FindOrAdd(ByteView data);
  void Append(TBaseRecord record);
  void Replace(int position, ByteView data);

 private:
  struct THash : std::hash<std::string_view> {
    using is_transparent = void;
  };

  std::string_view Key(ByteView data) const { return data.Chars().substr(0, FKeySize); }
  void Index(int position);

  uint16_t FId;
  size_t FKeySize;
  TBaseRecordList FRecords;
  std::unordered_map<std::string, int, THash, std::equal_to<>> FFirstWithKey;
};

}  // namespace vantrel
