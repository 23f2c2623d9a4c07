// Writes the shared string table as SST and CONTINUE records, with its index EXTSST.
#pragma once

#include "workbook/records/record_writer.h"

namespace vantrel {

/// Lays strings out over an SST record and its CONTINUEs, and follows them with their index, EXTSST.
class TSSTWriter {
 public:
  TSSTWriter(TRecordWriter& out, uint32_t referenceCount, uint32_t stringCount);

  /// Takes a BIFF8 string with a 16-bit length.
  void Add(ByteView string);
  void Finish();

 private:
  size_t Room() const { return FRecordStart + kRecordHeaderSize + kMaxRecordDataSize - FOut.Size(); }
  void CloseRecord();
  void StartContinue();
  void AddChars(ByteView chars, bool wide, size_t flagsAt);
  /// Writes as many characters as fit the record, in the width that fits more. Returns the bytes used.
  size_t AddSomeWideChars(ByteView chars, size_t flagsAt);
  void AddBlock(ByteView bytes);

  TRecordWriter& FOut;
  size_t FRecordStart;
  uint32_t FBucketSize;
  uint32_t FAdded = 0;
  ByteWriter FExtSst;
};

}  // namespace vantrel
