#include "workbook/records/record_reader.h"

#include <algorithm>

#include "workbook/messages.h"

namespace vantrel {
namespace {

constexpr size_t kSizeInHeader = 2;

}  // namespace

ByteView TakeRecordData(ByteReader& records) {
  return records.Take(records.Take(kRecordHeaderSize).U16(kSizeInHeader));
}

TRecordReader::TRecordReader(ByteView stream)
    : FStream(stream),
      FZerosFrom(stream.rend() -
                 std::find_if(stream.rbegin(), stream.rend(), [](uint8_t b) { return b != 0; })) {}

TRecordView TRecordReader::LoadRecord() {
  const std::optional<uint16_t> id = PeekId();
  if (!id) Fail(msg::kRecordsInvalid);
  if (id == rec::kFilePass) Fail(msg::kPasswordProtected);
  const ByteView data = TakeData();
  const size_t chain = FPosition;
  while (PeekId() == rec::kContinue) TakeData();
  return {*id, data, FStream.Sub(chain, FPosition - chain)};
}

std::optional<TRecordView> TRecordReader::LoadIf(uint16_t id) {
  return PeekId() == id ? std::optional(LoadRecord()) : std::nullopt;
}

ByteView TRecordReader::TakeData() {
  const size_t size = FStream.U16(FPosition + kSizeInHeader);
  const size_t start = FPosition + kRecordHeaderSize;
  if (size > FStream.size() - start) Fail(msg::kRecordsInvalid);
  FPosition = start + size;
  return FStream.Sub(start, size);
}

TRecordCursor::TRecordCursor(const TRecordView& record, size_t offset)
    : FPiece(record.data), FContinues(record.continues) {
  for (ByteReader chain = FContinues; !chain.AtEnd();) FLater += TakeRecordData(chain).size();
  Skip(offset);
}

void TRecordCursor::NextPiece() {
  FPiece = TakeRecordData(FContinues);
  FLater -= FPiece.size();
}

ByteView TRecordCursor::TakeSome(size_t count) {
  if (FPiece.empty()) NextPiece();
  const ByteView taken = FPiece.Sub(0, std::min(count, FPiece.size()));
  FPiece = FPiece.From(taken.size());
  return taken;
}

TBytes TRecordCursor::Take(size_t count) {
  if (count > Remaining()) Fail(msg::kReadingRecord);
  TBytes bytes(count);
  ReadAcrossContinue(bytes);
  return bytes;
}

void TRecordCursor::Skip(size_t count) {
  while (count > 0) count -= TakeSome(count).size();
}

void TRecordCursor::ReadAcrossContinue(MutableByteView destination) {
  for (size_t done = 0; done < destination.size();) {
    const ByteView piece = TakeSome(destination.size() - done);
    destination.SetBytes(done, piece);
    done += piece.size();
  }
}

bool TRecordCursor::ReadCharsAcrossContinue(size_t count, bool wide, std::u16string& text) {
  if (count > Remaining()) Fail(msg::kReadingRecord);
  bool anyWide = wide;
  size_t at = text.size();
  text.resize(at + count);
  while (at < text.size()) {
    if (FPiece.empty()) {
      wide = U8() & 1;
      anyWide |= wide;
      continue;
    }
    const ByteView piece = TakeSome((text.size() - at) * (wide ? 2 : 1));
    if (wide) {
      for (size_t i = 0; i < piece.size(); i += 2) text[at++] = piece.U16(i);
    } else {
      at = std::ranges::copy(piece, text.data() + at).out - text.data();
    }
  }
  return anyWide;
}

}  // namespace vantrel
