// Writing a stream of records, with data that does not fit one record carried on in CONTINUEs.
#pragma once

#include <algorithm>

#include "workbook/records/record.h"

namespace vantrel {

/// Builds a stream of records in one buffer. Its size is the stream position of the next record.
class TRecordWriter : public ByteWriter {
 public:
  /// Data beyond kMaxRecordDataSize goes into CONTINUE records.
  void Write(uint16_t id, ByteView data) {
    do {
      const size_t size = std::min(data.size(), kMaxRecordDataSize);
      Header(id, size).Append(data.Sub(0, size));
      data = data.From(size);
      id = rec::kContinue;
    } while (!data.empty());
  }

  /// Writes a record as it was read.
  void Write(const TRecordView& record) {
    Header(record.id, record.data.size()).Append(record.data).Append(record.continues);
  }
  void Write(const TBaseRecord& record) { Write(record.View()); }
  void Write(const TBaseRecordList& records) {
    for (const TBaseRecord& record : records) Write(record);
  }

  /// Starts a record whose `size` bytes of data the caller appends.
  ByteWriter& Header(uint16_t id, size_t size) { return U32(id | static_cast<uint32_t>(size) << 16); }

  /// Adds a record of `size` zero bytes and returns them to be filled in, valid until the next write.
  MutableByteView Add(uint16_t id, size_t size) {
    const MutableByteView record = Extend(kRecordHeaderSize + size);
    record.SetU32(0, id | static_cast<uint32_t>(size) << 16);
    return record.From(kRecordHeaderSize);
  }
};

}  // namespace vantrel
