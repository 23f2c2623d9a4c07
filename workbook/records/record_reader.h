// Reading a stream of records, and the data of a record across its CONTINUEs.
#pragma once

#include <optional>
#include <string>

#include "workbook/records/record.h"

namespace vantrel {

/// Takes one record off a chain of CONTINUEs, and gives its data.
ByteView TakeRecordData(ByteReader& records);

/// Walks a stream of records, copying nothing. The stream must outlive the views.
class TRecordReader {
 public:
  explicit TRecordReader(ByteView stream);

  /// The next record with its CONTINUEs. Fails at the end of the stream, on a record that is cut
  /// short, and on the record that opens an encrypted workbook.
  TRecordView LoadRecord();
  /// The next record when it has this id.
  std::optional<TRecordView> LoadIf(uint16_t id);
  /// None when not even a header is left.
  std::optional<uint16_t> PeekId() const {
    if (FStream.size() - FPosition < kRecordHeaderSize) return std::nullopt;
    return FStream.U16(FPosition);
  }

  /// Not even a header is left, or only the zeros with which some writers fill the stream's last sector.
  bool AtStreamEnd() const {
    return FStream.size() - FPosition < kRecordHeaderSize || FPosition >= FZerosFrom;
  }

  size_t Position() const { return FPosition; }

 private:
  ByteView TakeData();

  ByteView FStream;
  size_t FPosition = 0;
  size_t FZerosFrom;  // where the zeros at the end of the stream begin
};

/// Reads a record's data from front to back, across its CONTINUEs. Reading past the end fails with
/// kReadingRecord, before anything is allocated.
class TRecordCursor {
 public:
  explicit TRecordCursor(const TRecordView& record, size_t offset = 0);
  explicit TRecordCursor(ByteView data) : TRecordCursor({.data = data}, 0) {}

  uint8_t U8() { return Read<uint8_t>(); }
  uint16_t U16() { return Read<uint16_t>(); }
  uint32_t U32() { return Read<uint32_t>(); }
  TBytes Take(size_t count);
  void Skip(size_t count);
  void ReadAcrossContinue(MutableByteView destination);

  /// Appends the characters of a string. Where they cross into a CONTINUE, its first byte gives their
  /// width afresh. Returns whether any part was 16-bit.
  bool ReadCharsAcrossContinue(size_t count, bool wide, std::u16string& text);

  /// What is left of the record, or of the CONTINUE being read: bytes that may be taken as they are.
  ByteView Piece() const { return FPiece; }
  size_t Remaining() const { return FPiece.size() + FLater; }
  bool AtEnd() const { return Remaining() == 0; }

 private:
  template <class T>
  T Read() {
    std::array<uint8_t, sizeof(T)> bytes{};
    ReadAcrossContinue(bytes);
    return std::bit_cast<T>(bytes);
  }

  /// Up to `count` bytes, all of one piece.
  ByteView TakeSome(size_t count);
  void NextPiece();

  ByteView FPiece;
  ByteReader FContinues;
  size_t FLater = 0;  // data bytes in FContinues
};

}  // namespace vantrel
