// workbook/records frames the "Workbook" stream: a record is a 4-byte header (id, size) and its data,
// which may go on in CONTINUE records. What the data means is the business of the rooms above.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/bytes.h"
#include "workbook/records/record_id.h"

namespace vantrel {

inline constexpr size_t kRecordHeaderSize = 4;
inline constexpr size_t kMaxRecordDataSize = 8224;

/// A record where it lies, in the loaded stream or in a TBaseRecord.
struct TRecordView {
  uint16_t id = 0;
  ByteView data;
  ByteView continues;  ///< the CONTINUE records that follow it, with their headers

  /// The data, failing with kRecordInvalid when it is shorter than the record's layout.
  ByteView Require(size_t size) const {
    if (data.size() < size) FailInvalid();
    return data;
  }
  /// The data of the record and of its CONTINUEs as one block.
  TBytes Joined() const;

  [[noreturn]] void FailInvalid() const;
};

/// A record that owns its bytes, and is written back as it was read unless they are changed.
class TBaseRecord {
 public:
  explicit TBaseRecord(const TRecordView& record)
      : FId(record.id), FData(record.data.Copy()), FContinues(record.continues.Copy()) {}
  /// Data beyond kMaxRecordDataSize goes into CONTINUE records.
  TBaseRecord(uint16_t id, TBytes data) : FId(id) { SetData(std::move(data)); }

  uint16_t Id() const { return FId; }
  ByteView Bytes() const { return FData; }
  MutableByteView Bytes() { return FData; }
  TRecordView View() const { return {FId, FData, FContinues}; }

  /// Replaces the data and the CONTINUEs.
  void SetData(TBytes data);

 private:
  uint16_t FId;
  TBytes FData;
  TBytes FContinues;
};

using TBaseRecordList = std::vector<TBaseRecord>;

}  // namespace vantrel
