/*
 * Writes encoded strings straight into the output, cut into an SST record and as many CONTINUEs as
 * they need. Each header goes out with size 0 and gets its size when the record closes, so nothing
 * else may write to the output between the constructor and Finish. The positions for EXTSST are
 * collected as strings are added and written last.
 */
#include "workbook/strings/sst_writer.h"

#include "platform/core/text.h"
#include "workbook/strings/excel_string.h"

namespace vantrel {
namespace {

constexpr size_t kSizeInHeader = 2;
constexpr size_t kRoomToStartString = 32;  // so that a string's header is never split
constexpr uint32_t kMinBucketSize = 8;
constexpr uint32_t kBuckets = 128;

}  // namespace

// 10000 strings give buckets of 79 and so 127 index entries; there are never more than 128.
TSSTWriter::TSSTWriter(TRecordWriter& out, uint32_t referenceCount, uint32_t stringCount)
    : FOut(out), FRecordStart(out.Size()), FBucketSize(std::max(kMinBucketSize, stringCount / kBuckets + 1)) {
  FOut.Header(rec::kSst, 0).U32(referenceCount).U32(stringCount);
  FExtSst.U16(FBucketSize);
}

void TSSTWriter::Add(ByteView string) {
  if (Room() < kRoomToStartString) StartContinue();
  // Comes after StartContinue, so that the index points into the record that holds the string.
  if (FAdded++ % FBucketSize == 0) FExtSst.U32(FOut.Size()).U16(FOut.Size() - FRecordStart).U16(0);

  ByteReader parts(string);
  const size_t charCount = parts.U16();
  const uint8_t flags = parts.U8();
  const size_t runCount = flags & TExcelString::kHasRuns ? parts.U16() : 0;
  if (flags & TExcelString::kHasPhonetics) parts.U32();
  const bool wide = flags & TExcelString::kWide;

  const size_t flagsAt = FOut.Size() + sizeof(uint16_t);
  FOut.Append(string.Sub(0, string.size() - parts.Rest().size()));
  AddChars(parts.Take(charCount * (wide ? 2 : 1)), wide, flagsAt);
  AddBlock(parts.Take(runCount * TExcelString::kRunSize));
  AddBlock(parts.Rest());
}

void TSSTWriter::Finish() {
  // Room measures from the end of the output, so the record must be closed before EXTSST is
  // appended.
  CloseRecord();
  FOut.Write(rec::kExtSst, FExtSst.Bytes());
}

void TSSTWriter::CloseRecord() {
  FOut.Bytes().SetU16(FRecordStart + kSizeInHeader, kMaxRecordDataSize - Room());
}

void TSSTWriter::StartContinue() {
  CloseRecord();
  FRecordStart = FOut.Size();
  FOut.Header(rec::kContinue, 0);
}

void TSSTWriter::AddChars(ByteView chars, bool wide, size_t flagsAt) {
  while (!chars.empty()) {
    const size_t used = wide ? AddSomeWideChars(chars, flagsAt) : std::min(chars.size(), Room());
    if (!wide) FOut.Append(chars.Sub(0, used));
    chars = chars.From(used);
    if (chars.empty()) return;
    StartContinue();
    // Characters carried into a CONTINUE start with a flags byte of their own; runs and phonetic
    // data get none.
    flagsAt = FOut.Size();
    FOut.U8(0);
  }
}

size_t TSSTWriter::AddSomeWideChars(ByteView chars, size_t flagsAt) {
  const size_t left = chars.size() / 2;
  size_t narrowCount = 0;
  while (narrowCount < std::min(left, Room()) && chars.U16(2 * narrowCount) <= UINT8_MAX) ++narrowCount;
  size_t wideCount = std::min(left, Room() / 2);

  // With room for 100 bytes, 80 narrow characters all go in as bytes; if only the first 10 of them
  // are narrow, 50 go in as 16-bit.
  const bool narrow = narrowCount >= wideCount;
  const uint8_t flags = FOut.Bytes().U8(flagsAt);
  FOut.Bytes().SetU8(flagsAt, narrow ? flags & ~TExcelString::kWide : flags | TExcelString::kWide);
  if (narrow) {
    for (size_t i = 0; i < narrowCount; ++i) FOut.U8(chars.U8(2 * i));
    return 2 * narrowCount;
  }
  // Some readers decode each CONTINUE alone, so a surrogate pair is never cut in two.
  if (wideCount < left && IsHighSurrogate(chars.U16(2 * wideCount - 2))) --wideCount;
  FOut.Append(chars.Sub(0, 2 * wideCount));
  return 2 * wideCount;
}

void TSSTWriter::AddBlock(ByteView bytes) {
  while (!bytes.empty()) {
    // Rounded down so that no run is split: with 10 bytes of room and 12 left, 8 go here and 4
    // into the next record.
    const size_t size = std::min(bytes.size(), Room() / TExcelString::kRunSize * TExcelString::kRunSize);
    FOut.Append(bytes.Sub(0, size));
    bytes = bytes.From(size);
    if (!bytes.empty()) StartContinue();
  }
}

}  // namespace vantrel
