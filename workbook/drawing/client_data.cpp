/*
 * Separates the OBJ and TXO records of shapes from the drawing data that may follow them in
 * CONTINUEs, and builds and writes such records. Loading works on views: the helpers walk the
 * chain of CONTINUEs as far as the client's own data reaches, and Without cuts the rest, handed
 * back as `trailing`, off the record to be kept. With a chart or an image, that rest hangs on the
 * last record of the object and not on the OBJ. Saving writes the kept records first and the chart
 * after them, the order in which loading expects them.
 */
#include "workbook/drawing/client_data.h"

#include <algorithm>

#include "workbook/formulas/embedded_formulas.h"
#include "workbook/strings/excel_string.h"

namespace vantrel {
namespace {

// The sub-records of an OBJ ([MS-XLS] 2.4.181)
constexpr size_t kSubRecordHeaderSize = 4;
constexpr uint16_t kFtEnd = 0x00;
constexpr uint16_t kFtPictureFormula = 0x09;
constexpr uint16_t kFtCommon = 0x15;
constexpr size_t kObjectKindAt = 4;
constexpr size_t kObjectIdAt = 6;
constexpr uint16_t kChartObject = 5;
constexpr uint16_t kPictureObject = 8;

// clang-format off
constexpr uint8_t kPictureObj[] = {
    0x15, 0, 18, 0,  8, 0, 1, 0, 0x11, 0x60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // common data
    0x07, 0,  2, 0,  0xFF, 0xFF,                                                  // clipboard format
    0x08, 0,  2, 0,  1, 0,                                                        // picture options
    0, 0, 0, 0};
constexpr uint8_t kCommentObj[] = {
    0x15, 0, 18, 0,  0x19, 0, 1, 0, 0x11, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // common data
    0x0D, 0, 22, 0,  0x00, 0x12, 0x23, 0x8C, 0x6C, 0x50, 0x8B, 0x4D,                 // note
                     0xA8, 0xC5, 0x7B, 0x64, 0xFF, 0xA8, 0xC5, 0xA3, 0, 0, 0x10, 0, 0, 0,
    0, 0, 0, 0};
// clang-format on

// IMDATA
constexpr size_t kImageSizeAt = 4;
constexpr size_t kImageAt = 8;

// TXO ([MS-XLS] 2.4.329)
constexpr size_t kTxoSize = 18;
constexpr uint16_t kLeftTopLocked = 0x0212;
constexpr size_t kTextLengthAt = 10;
constexpr size_t kRunsSizeAt = 12;
constexpr size_t kRunSize = 8;
constexpr size_t kMaxTextLength = 32767;

TRecordView LoadClientRecord(TRecordReader& stream, uint16_t id) {
  const TRecordView record = stream.LoadRecord();
  if (record.id != id) Fail(msg::kUnsupportedDrawing);
  return record;
}

// `trailing` must be the tail of the record's own CONTINUEs, since only its length is used to cut
// them. An empty one keeps them all.
TRecordView Without(TRecordView record, ByteView trailing) {
  record.continues = record.continues.Sub(0, record.continues.size() - trailing.size());
  return record;
}

/// Takes the CONTINUEs that hold the next `size` bytes, as far as there are any.
void SkipBytes(ByteReader& chain, int64_t size) {
  while (size > 0 && !chain.AtEnd()) size -= std::ssize(TakeRecordData(chain));
}

struct TSubRecordWalk {
  bool hasPictureFormula = false;
  ByteView trailing;
};

// Looks for a picture formula and for the point where the object's own data stops. The CONTINUEs
// not yet taken at that point are the trailing ones.
TSubRecordWalk WalkSubRecords(const TRecordView& obj) {
  TSubRecordWalk walk;
  ByteReader chain(obj.continues);
  for (ByteReader piece(obj.data);;) {
    // Sub-records may go on in a CONTINUE, so the next one is opened when a piece is used up
    // exactly.
    if (piece.AtEnd() && !chain.AtEnd()) piece = ByteReader(TakeRecordData(chain));
    // Too little is left for a header and no end was seen, so `trailing` stays empty and every
    // CONTINUE remains with the object.
    if (piece.Rest().size() < kSubRecordHeaderSize) return walk;
    const uint16_t type = piece.U16();
    const uint16_t size = piece.U16();
    walk.hasPictureFormula |= type == kFtPictureFormula;
    // The data of a list box comes last, and declares a size that means nothing.
    if (type == kFtEnd || size > piece.Rest().size()) break;
    piece.Take(size);
  }
  walk.trailing = chain.Rest();
  return walk;
}

/// The records of a chart, from its BOF to the EOF that matches it.
TBytes TakeChartRecords(TRecordReader& stream, ByteView& trailing) {
  if (stream.PeekId() != rec::kBof) Fail(msg::kRecordsInvalid);
  TRecordWriter chart;
  // A chart may hold further BOF and EOF pairs, so depth is counted: BOF, BOF, EOF, EOF gives 1,
  // 2, 1, 0, and only the last EOF ends it. The first record is known to be a BOF, so depth cannot
  // fall below 1 before that.
  for (int depth = 0;;) {
    const TRecordView record = stream.LoadRecord();
    if (record.id == rec::kBof) ++depth;
    if (record.id == rec::kEof && --depth == 0) {
      // CONTINUEs after the closing EOF are drawing data, so the EOF is kept without them.
      trailing = record.continues;
      chart.Write(Without(record, trailing));
      return chart.Release();
    }
    chart.Write(record);
  }
}

TRecordView TakeImage(const TRecordView& image, ByteView& trailing) {
  ByteReader chain(image.continues);
  // The bytes still to come are the declared size plus the 8 before the image, less what the
  // record itself holds: a size of 10000 with 8224 bytes in the record leaves 1784 for the
  // CONTINUEs. Zero or less takes none.
  SkipBytes(chain, int64_t{image.Require(kImageAt).U32(kImageSizeAt)} + kImageAt - image.data.size());
  trailing = chain.Rest();
  return Without(image, trailing);
}

/// Each CONTINUE of a text opens with the width of its characters.
std::u16string TakeText(ByteReader& chain, size_t length) {
  std::u16string text;
  if (chain.AtEnd()) return text;
  while (text.size() < length) {
    // The width is read anew for each piece, as one text may mix narrow and wide CONTINUEs.
    ByteReader piece(TakeRecordData(chain));
    const bool wide = piece.U8() & TExcelString::kWide;
    const size_t width = wide ? sizeof(char16_t) : 1;
    // Stops at the declared length or at the last whole character of the piece, whichever comes
    // first.
    const ByteView characters =
        piece.Take(std::min(length - text.size(), piece.Rest().size() / width) * width);
    text += wide ? WideFromBytes(characters) : CompressedToWide(characters);
  }
  return text;
}

void WriteText(TRecordWriter& out, std::u16string_view text) {
  const bool wide = IsWide(text);
  const size_t width = wide ? sizeof(char16_t) : 1;
  while (!text.empty()) {
    // One byte of each record goes to the width flag. With a limit of 8224 bytes, wide text would
    // get 8223 / 2 = 4111 characters a record.
    size_t count = std::min(text.size(), (kMaxRecordDataSize - 1) / width);
    // Leaves a high surrogate to the next record, so that a pair is not split between two.
    if (count < text.size() && IsHighSurrogate(text[count - 1])) --count;
    out.Header(rec::kContinue, 1 + count * width).U8(wide ? TExcelString::kWide : 0);
    if (wide) {
      out.Append(AsBytes(text.substr(0, count)));
    } else {
      WideToCompressedBytes(text.substr(0, count), out);
    }
    text.remove_prefix(count);
  }
}

}  // namespace

TMsObj TMsObj::CreatePictureObj() { return TMsObj({rec::kObj, kPictureObj}); }

TMsObj TMsObj::CreateCommentObj() { return TMsObj({rec::kObj, kCommentObj}); }

// Needs 8 bytes of OBJ data, enough for the kind and the id. An OBJ that does not open with the
// common data gets kind 0, and so neither image nor chart.
TMsObj TMsObj::LoadFromStream(TRecordReader& stream, const TChartLoader& loadChart, ByteView& trailing) {
  const TRecordView obj = LoadClientRecord(stream, rec::kObj);
  const ByteView data = obj.Require(kObjectIdAt + sizeof(uint16_t));
  const uint16_t kind = data.U16(0) == kFtCommon ? data.U16(kObjectKindAt) : 0;
  const bool hasImage = kind == kPictureObject && stream.PeekId() == rec::kImData;
  const TSubRecordWalk walk = WalkSubRecords(obj);
  // When an image or a chart follows, the OBJ keeps all its CONTINUEs, and `trailing` is set
  // further down from the later record.
  trailing = kind == kChartObject || hasImage ? ByteView() : walk.trailing;

  TMsObj object(Without(obj, trailing));
  object.FHasPictureFormula = walk.hasPictureFormula;
  if (hasImage) object.FRecords.emplace_back(TakeImage(stream.LoadRecord(), trailing));
  if (kind == kChartObject) {
    const TBytes records = TakeChartRecords(stream, trailing);
    TRecordReader chart(records);
    object.FChart = loadChart(chart);
  }
  return object;
}

void TMsObj::CheckCopyable() const {
  if (FHasPictureFormula) Fail(msg::kCantCopyOleObjects);
}

// FHasPictureFormula is not copied and stays false, which is right for any copy that passes the
// check.
TMsObj::TMsObj(const TMsObj& other)
    : FRecords(other.FRecords), FChart(other.FChart ? other.FChart->CloneChart() : nullptr) {
  other.CheckCopyable();
}

// The OBJ is the first in FRecords, ahead of any IMDATA, and the id lies at byte 6 of it.
uint16_t TMsObj::ObjectId() const { return FRecords.front().Bytes().U16(kObjectIdAt); }

void TMsObj::SetObjectId(uint16_t id) { FRecords.front().Bytes().SetU16(kObjectIdAt, id); }

void TMsObj::FixCopiedSheetRefs(const TSheetChange& change) {
  RepointKeptRecord(FRecords.front(), change);
  if (FChart) FChart->FixCopiedSheetRefs(change);
}

void TMsObj::SaveToStream(TRecordWriter& out) const {
  out.Write(FRecords);
  if (FChart) FChart->SaveChart(out);
}

// Starts from a body of zeros with only the options set; SetText then fills in both sizes and the
// CONTINUEs.
TTXO TTXO::CreateNew(std::u16string_view text) {
  std::array<uint8_t, kTxoSize> data{};
  MutableByteView(data).SetU16(0, kLeftTopLocked);
  TTXO txo({rec::kTxo, data});
  txo.SetText(text);
  return txo;
}

TTXO TTXO::LoadFromStream(TRecordReader& stream, ByteView& trailing) {
  const TRecordView txo = LoadClientRecord(stream, rec::kTxo);
  const ByteView data = txo.Require(kRunsSizeAt + sizeof(uint16_t));
  ByteReader chain(txo.continues);
  // Without text there are no runs to skip, and a CONTINUE that follows is left as drawing data.
  if (!TakeText(chain, data.U16(kTextLengthAt)).empty()) SkipBytes(chain, data.U16(kRunsSizeAt));
  trailing = chain.Rest();
  return TTXO(Without(txo, trailing));
}

std::u16string TTXO::GetText() const {
  ByteReader chain(FRecord.View().continues);
  return TakeText(chain, FRecord.Bytes().U16(kTextLengthAt));
}

// Replaces all CONTINUEs of the record. "Hello" gets one with the width byte and the text, then
// one of 16 bytes for two runs; the length becomes 5 and the runs' size 16. Empty text gets no
// CONTINUE, and both sizes are 0.
void TTXO::SetText(std::u16string_view text) {
  if (text.size() > kMaxTextLength) Fail(msg::kInvalidString);
  // One run for the text, and the one that marks its end.
  const size_t runsSize = text.empty() ? 0 : 2 * kRunSize;
  TRecordWriter chain;
  WriteText(chain, text);
  // The first run stays all zeros and so starts at character 0; the second holds the text's length
  // as its position.
  if (runsSize > 0) chain.Add(rec::kContinue, runsSize).SetU16(kRunSize, text.size());

  // The sizes are written after the rebuild, into the new record, because the body is carried over
  // with the old ones.
  FRecord = TBaseRecord({rec::kTxo, FRecord.Bytes(), chain.Bytes()});
  FRecord.Bytes().SetU16(kTextLengthAt, text.size());
  FRecord.Bytes().SetU16(kRunsSizeAt, runsSize);
}

}  // namespace vantrel
