// Drawing data is one stream of bytes, cut into BIFF8 records wherever they are full and wherever a
// shape's client data stands. These routines put it together and cut it up again.
#pragma once

#include <functional>
#include <vector>

#include "workbook/drawing/escher_record.h"

namespace vantrel {

/// Reads the tree that begins in `first` and goes on in the stream's records of the same id.
/// Without `loadChart` no client data is expected.
TEscherRecord LoadEscherTree(TRecordReader& stream, const TRecordView& first, const TChartLoader& loadChart);

class TEscherWriter {
 public:
  /// Brings the written copy of an atom's body up to date.
  using TPatch = std::function<void(const TEscherRecord& atom, MutableByteView body)>;

  /// The record must live until SaveToStream.
  void Write(const TEscherRecord& record, const TPatch& patch = {});

  /// Writes a record whose children are what `writeChildren` writes.
  template <class WriteChildren>
  void WriteContainer(TEscherHeader header, const WriteChildren& writeChildren) {
    const size_t start = FData.Size();
    header.Write(FData, 0);
    writeChildren();
    FData.Bytes().SetU32(start + TEscherHeader::kLengthAt, FData.Size() - start - TEscherHeader::kSize);
  }

  /// Writes all of it as BIFF8 records with this id.
  void SaveToStream(TRecordWriter& out, uint16_t id);

 private:
  /// A place where the drawing data is interrupted by a record's client data.
  struct TBreak {
    size_t position;
    const TEscherRecord* owner;
  };
  using TBreakList = std::vector<TBreak>;

  ByteWriter FData;
  TBreakList FBreaks;
};

}  // namespace vantrel
