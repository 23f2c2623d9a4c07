/*
 * Turns Office Drawing bytes spread over BIFF8 records into a tree of TEscherRecord, and a tree
 * back into records. Reading recurses between LoadRecord and LoadChildren, while Take draws bytes
 * across record borders and counts them, so container lengths are measured in drawing bytes alone.
 * Client data stands in records of its own between the pieces and is read as soon as its atom is.
 * The writer gathers all drawing bytes first, noting where client data interrupts them, and
 * SaveToStream then cuts them at those places.
 */
#include "workbook/drawing/escher_stream.h"

#include "platform/core/overloaded.h"

namespace vantrel {
namespace {

/// Far deeper than groups are ever nested, and shallow enough for every recursion over a tree.
constexpr int kMaxDepth = 128;

class TEscherReader {
 public:
  TEscherReader(TRecordReader& stream, const TRecordView& first, const TChartLoader& loadChart)
      : FStream(stream), FId(first.id), FPiece(first.data), FChain(first.continues), FLoadChart(loadChart) {}

  TEscherRecord LoadRecord(int depth) {
    if (depth > kMaxDepth) Fail(msg::kEscherLoad);
    const TBytes header = Take(TEscherHeader::kSize);
    const size_t length = ByteView(header).U32(TEscherHeader::kLengthAt);
    TEscherRecord record{TEscherHeader::Read(header)};
    if (record.Is(escher::kAlignRule)) Fail(msg::kNotImplemented, "Align Rule");
    // The root is read as a container whatever its version says.
    if (record.IsContainer() || depth == 0) {
      LoadChildren(record, length, depth);
    } else {
      record.data = Take(length);
      if (FLoadChart) LoadClientData(record);
    }
    return record;
  }

 private:
  void LoadChildren(TEscherRecord& container, size_t length, int depth) {
    const size_t end = FTaken + length;
    while (FTaken < end) container.children.push_back(LoadRecord(depth + 1));
    if (FTaken > end) Fail(msg::kLogicalError);
  }

  void LoadClientData(TEscherRecord& record) {
    if (!record.Is(escher::kClientData) && !record.Is(escher::kClientTextBox)) return;
    // Client data starts a record of its own, so no drawing byte may be left over from the current
    // one.
    if (!FPiece.AtEnd() || !FChain.AtEnd()) Fail(msg::kRecordsInvalid);
    ByteView trailing;
    if (record.Is(escher::kClientData)) {
      record.clientData = TMsObj::LoadFromStream(FStream, FLoadChart, trailing);
    } else {
      record.clientData = TTXO::LoadFromStream(FStream, trailing);
    }
    // Drawing data may go on in the records that trail the client data; NextPiece takes these
    // before it asks the stream for more.
    FChain = ByteReader(trailing);
  }

  /// Grows with the bytes that are there, whatever `count` claims.
  TBytes Take(size_t count) {
    ByteWriter bytes;
    // A count of 0 fetches no piece, so after an empty atom the stream still stands at its client
    // data.
    while (bytes.Size() < count) {
      if (FPiece.AtEnd()) NextPiece();
      bytes.Append(FPiece.Take(std::min(count - bytes.Size(), FPiece.Rest().size())));
    }
    FTaken += count;
    return bytes.Release();
  }

  void NextPiece() {
    if (!FChain.AtEnd()) {
      FPiece = ByteReader(TakeRecordData(FChain));
      return;
    }
    const TRecordView next = FStream.LoadRecord();
    if (next.id != FId) Fail(msg::kRecordsInvalid);
    FPiece = ByteReader(next.data);
    FChain = ByteReader(next.continues);
  }

  TRecordReader& FStream;
  uint16_t FId;
  ByteReader FPiece;
  ByteReader FChain;
  const TChartLoader& FLoadChart;
  size_t FTaken = 0;
};

}  // namespace

TEscherRecord LoadEscherTree(TRecordReader& stream, const TRecordView& first, const TChartLoader& loadChart) {
  return TEscherReader(stream, first, loadChart).LoadRecord(0);
}

void TEscherWriter::Write(const TEscherRecord& record, const TPatch& patch) {
  if (record.IsContainer()) {
    WriteContainer(record.header, [&] {
      for (const TEscherRecord& child : record.children) Write(child, patch);
    });
    return;
  }
  record.header.Write(FData, record.data.size());
  FData.Append(record.data);
  if (patch) patch(record, FData.Bytes().From(FData.Size() - record.data.size()));
  if (!std::holds_alternative<std::monostate>(record.clientData)) FBreaks.push_back({FData.Size(), &record});
}

void TEscherWriter::SaveToStream(TRecordWriter& out, uint16_t id) {
  const ByteView data = FData.Bytes();
  size_t written = 0;
  // With 200 bytes and breaks at 80 and 150, this writes bytes 0 to 79, the first client data, 80
  // to 149 and the second; bytes 150 to 199 follow after the loop.
  for (const auto& [position, owner] : FBreaks) {
    out.Write(id, data.Sub(written, position - written));
    written = position;
    std::visit(Overloaded{[](std::monostate) {}, [&](const auto& client) { client.SaveToStream(out); }},
               owner->clientData);
  }
  if (written < data.size()) out.Write(id, data.From(written));
}

}  // namespace vantrel
