/*
 * Turns the bytes of a compound file into a tree of elements whose pieces are views of those
 * bytes. The TReader constructor checks the header, loads the allocation table and then follows
 * the directory's chain; Root walks the directory tree and resolves each stream through a
 * TSectors, one for ordinary sectors and one for mini sectors. Faults found on the way end in
 * EInvalidStorage. Marks on sectors and entries, and a budget of bytes, keep loops and shared
 * sectors from making the work unbounded.
 */
#include "platform/storage/reader.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/storage/layout.h"

namespace vantrel::cfb {
namespace {

constexpr int kMaxNesting = 64;

void Check(bool sound, const char* fault) {
  if (!sound) throw EInvalidStorage(std::string("Invalid compound file: ") + fault);
}

// Sectors of one size, and the table that links them into chains.
class TSectors {
 public:
  // The last sector may be short: not every writer fills it up.
  TSectors(std::span<const ByteView> blocks, size_t sectorSize) : FSectorSize(sectorSize) {
    FSectors.reserve(blocks.empty() ? 0 : blocks.size() * UnitsFor(blocks.front().size(), sectorSize));
    for (const ByteView block : blocks) {
      for (size_t at = 0; at < block.size(); at += sectorSize) {
        FSectors.push_back(block.Sub(at, std::min(sectorSize, block.size() - at)));
      }
    }
    FLastWalk.resize(FSectors.size());
  }

  size_t Count() const { return FSectors.size(); }
  size_t SectorSize() const { return FSectorSize; }
  bool IsTableComplete() const { return FNext.size() >= Count(); }

  ByteView At(uint32_t sector) const {
    Check(sector < Count(), "a sector lies beyond the end");
    return FSectors[sector];
  }

  void ExtendTable(ByteView part) {
    for (size_t at = 0; at + kSectorNumberSize <= part.size(); at += kSectorNumberSize) {
      FNext.push_back(part.U32(at));
    }
  }

  // Ends at the first number that is no sector, as writers differ in how they mark the end.
  std::vector<ByteView> Chain(uint32_t sector, uint64_t limit = std::numeric_limits<uint64_t>::max()) {
    std::vector<ByteView> chain;
    // A new number makes the marks of earlier walks stale without clearing them, so a walk costs
    // only its own length. The first walk is number 1, which no untouched mark of 0 equals.
    ++FWalk;
    for (; sector < Count() && chain.size() < limit;
         sector = sector < FNext.size() ? FNext[sector] : kEndOfChain) {
      Check(std::exchange(FLastWalk[sector], FWalk) != FWalk, "a chain of sectors loops");
      chain.push_back(FSectors[sector]);
    }
    return chain;
  }

  // A stream of 1000 bytes in 512-byte sectors takes 512 and 488 bytes from two of them, which
  // become one piece of 1000 if the sectors are neighbours. For size 0 the chain's limit is 0, so
  // `start` is not looked at.
  std::vector<ByteView> Stream(uint32_t start, uint64_t size) {
    std::vector<ByteView> pieces;
    for (ByteView sector : Chain(start, UnitsFor(size, FSectorSize))) {
      sector = sector.Sub(0, std::min<uint64_t>(size, sector.size()));
      size -= sector.size();
      if (!pieces.empty() && std::to_address(pieces.back().end()) == sector.data()) {
        pieces.back() = {pieces.back().data(), pieces.back().size() + sector.size()};
      } else {
        pieces.push_back(sector);
      }
    }
    Check(size == 0, "a stream is shorter than its size");
    return pieces;
  }

 private:
  size_t FSectorSize;
  std::vector<ByteView> FSectors;
  std::vector<uint32_t> FNext;
  std::vector<uint32_t> FLastWalk;  // per sector, the last walk that came through it
  uint32_t FWalk = 0;
};

TSectors SectorsOf(ByteView file) {
  Check(file.size() >= header::kSize && file.U64(header::kSignatureAt) == kSignature, "no signature");
  const int shift = file.U16(header::kSectorShift);
  Check(shift == kSmallSectorShift || shift == kLargeSectorShift, "unknown sector size");
  const size_t sectorSize = size_t{1} << shift;
  // The header takes up a whole sector, so with 4096-byte sectors number 0 begins at offset 4096,
  // not 512. The min leaves a file that ends before that with no sectors.
  const ByteView body = file.From(std::min(sectorSize, file.size()));
  return {{&body, 1}, sectorSize};
}

std::u16string NameOf(ByteView fields) {
  // The stored size is in bytes and includes the closing zero: "ab" has 6, which gives 3 units,
  // and the search for the zero below cuts them to 2. The cap keeps a wrong size from reading
  // beyond the name.
  const size_t length =
      std::min<size_t>(fields.U16(entry::kNameSize) / sizeof(char16_t), entry::kMaxNameLength);
  std::u16string name(length, u'\0');
  for (size_t at = 0; at < length; ++at)
    name[at] = static_cast<char16_t>(fields.U16(entry::kName + at * sizeof(char16_t)));
  name.resize(std::min(name.find(u'\0'), length));
  return name;
}

class TReader {
 public:
  explicit TReader(ByteView file) : FFile(file), FSectors(SectorsOf(file)), FUnclaimed(file.size()) {
    // Chain follows the table, so the table must be loaded before the directory is read. An
    // entry's place in FEntries is the id by which other entries refer to it.
    LoadFat();
    const std::vector<ByteView> directory = FSectors.Chain(file.U32(header::kDirectoryStart));
    for (const ByteView sector : directory) {
      for (size_t at = 0; at + entry::kSize <= sector.size(); at += entry::kSize) {
        FEntries.push_back(sector.Sub(at, entry::kSize));
      }
    }
    FVisited.resize(FEntries.size());
  }

  // Works once per reader, as Visit refuses an entry that was visited before.
  TElement Root() { return Storage(Visit(0), 0); }

 private:
  // Reads no more of the table than the file has sectors for, which also ends a DIFAT chain that loops.
  void LoadFat() {
    ByteReader difat(FFile.Sub(header::kDifat, header::kDifatEntries * kSectorNumberSize));
    uint32_t nextDifat = FFile.U32(header::kDifatStart);
    std::vector<bool> isFat(FSectors.Count());
    for (uint32_t left = FFile.U32(header::kFatSectors); left > 0 && !FSectors.IsTableComplete(); --left) {
      if (difat.AtEnd()) {
        const ByteView sector = FSectors.At(nextDifat);
        Check(sector.size() == FSectors.SectorSize(), "the list of FAT sectors is cut short");
        // The last number of a DIFAT sector is the link to the next one, not a FAT sector.
        difat = ByteReader(sector.Sub(0, sector.size() - kSectorNumberSize));
        nextDifat = sector.U32(sector.size() - kSectorNumberSize);
      }
      const uint32_t sector = difat.U32();
      if (sector >= kEndOfChain) break;
      FSectors.ExtendTable(FSectors.At(sector));
      // At has checked the range by now, which the index into isFat relies on.
      Check(!isFat[sector], "a FAT sector is listed twice");
      isFat[sector] = true;
    }
  }

  // Made on demand: files without small streams often have nonsense where these chains would start.
  TSectors& MiniSectors() {
    if (!FMiniSectors) {
      FMiniSectors.emplace(FSectors.Chain(FEntries.front().U32(entry::kStart)), kMiniSectorSize);
      for (const ByteView part : FSectors.Chain(FFile.U32(header::kMiniFatStart)))
        FMiniSectors->ExtendTable(part);
    }
    return *FMiniSectors;
  }

  // Each entry can be reached only once, which stops loops and bounds the whole walk by the number
  // of entries.
  ByteView Visit(uint32_t id) {
    Check(id < FEntries.size(), "a directory entry is missing");
    Check(!FVisited[id], "the directory loops");
    FVisited[id] = true;
    return FEntries[id];
  }

  // In the order of their tree, which may be as deep as it is long.
  std::vector<ByteView> Siblings(uint32_t id) {
    // `pending` holds the entries whose left side is being walked. With B on top, A on its left
    // and C on its right, B and A are pushed, A and B come off, then C follows. An explicit stack
    // keeps a long one-sided tree from exhausting the call stack.
    std::vector<ByteView> inOrder;
    std::vector<ByteView> pending;
    for (;;) {
      while (id != entry::kNone) {
        const ByteView fields = Visit(id);
        // An unused entry counts as no child, and the walk goes on with what is pending.
        if (fields.U8(entry::kType) == entry::kUnused) break;
        pending.push_back(fields);
        id = fields.U32(entry::kLeft);
      }
      if (pending.empty()) return inOrder;
      inOrder.push_back(pending.back());
      pending.pop_back();
      id = inOrder.back().U32(entry::kRight);
    }
  }

  TElement Storage(ByteView fields, int depth) {
    // Unlike Siblings this recurses, so the depth needs a bound.
    Check(depth <= kMaxNesting, "storages are nested too deeply");
    TElement storage{.name = depth == 0 ? u"" : NameOf(fields)};
    std::ranges::copy(fields.Sub(entry::kClassId, storage.classId.size()), storage.classId.begin());
    for (const ByteView child : Siblings(fields.U32(entry::kChild))) {
      if (child.U8(entry::kType) == entry::kStorage) storage.children.push_back(Storage(child, depth + 1));
      if (child.U8(entry::kType) == entry::kStream) storage.children.push_back(Stream(child));
    }
    return storage;
  }

  TElement Stream(ByteView fields) {
    // Writers of version 3 may leave anything in the upper half of the size.
    const bool large = FSectors.SectorSize() == 1 << kLargeSectorShift;
    const uint64_t size = large ? fields.U64(entry::kStreamSize) : fields.U32(entry::kStreamSize);
    // In a file of 10000 bytes a stream of 6000 leaves 4000, and a further one of 5000 is refused.
    Check(size <= FUnclaimed, "the streams are larger than the file");
    FUnclaimed -= size;
    // 4095 bytes lie in the mini stream, 4096 in ordinary sectors. An empty stream must not call
    // for MiniSectors, whose chains may be nonsense.
    TSectors& sectors = size > 0 && size < kMiniStreamCutoff ? MiniSectors() : FSectors;
    return {.name = NameOf(fields),
            .kind = TXlsStorage::TKind::Stream,
            .pieces = sectors.Stream(fields.U32(entry::kStart), size)};
  }

  ByteView FFile;
  TSectors FSectors;
  std::optional<TSectors> FMiniSectors;
  std::vector<ByteView> FEntries;
  std::vector<bool> FVisited;
  uint64_t FUnclaimed;  // keeps streams that share sectors from multiplying the file
};

}  // namespace

// The reader is gone on return, but the pieces point into `file`, not into the reader.
TElement ReadRoot(ByteView file) { return TReader(file).Root(); }

}  // namespace vantrel::cfb
