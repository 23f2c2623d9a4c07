// The file is laid out before a byte is written: the header, the large streams, the mini stream, the mini
// FAT, the directory, the FAT and the DIFAT, each in one piece.
#include <algorithm>
#include <bit>
#include <utility>

#include <fmt/format.h>

#include "platform/core/text.h"
#include "platform/storage/layout.h"
#include "platform/storage/storage.h"

namespace vantrel {
namespace {

using namespace cfb;

constexpr size_t kSectorSize = 1 << kSmallSectorShift;
constexpr size_t kNumbersPerSector = kSectorSize / kSectorNumberSize;
// The last number of a DIFAT sector links to the next one, which leaves 127 of 128.
constexpr size_t kFatsPerDifat = kNumbersPerSector - 1;
constexpr size_t kMaxStreamSize = 0x80000000;
constexpr uint16_t kMinorVersion = 0x3E;
constexpr uint16_t kMajorVersion = 3;
constexpr uint16_t kLittleEndian = 0xFFFE;

// `name` and `data` are views, so what is being saved must stay unchanged until the file is
// written.
struct TEntry {
  std::u16string_view name;
  entry::TType type = entry::kUnused;
  ByteView data;
  TClassId classId{};
  bool black = false;
  uint32_t left = entry::kNone;
  uint32_t right = entry::kNone;
  uint32_t child = entry::kNone;
  uint32_t start = 0;
};

// The entries, with the children of each storage in a red-black tree as low as can be.
class TDirectory {
 public:
  TDirectory(const TXlsStorage& root, const std::optional<TStreamView>& extra) {
    // The root has to be entry 0: the Adopt below and PlaceStreams count on it, and readers start
    // there.
    Add({.name = u"Root Entry", .type = entry::kRoot, .classId = root.ClassId, .black = true});
    std::vector<uint32_t> children = AddAll(root.Children);
    if (extra) children.push_back(Add({.name = extra->name, .type = entry::kStream, .data = extra->bytes}));
    Adopt(0, std::move(children));
  }

  std::vector<TEntry> Release() && { return std::move(FEntries); }

 private:
  uint32_t Add(const TEntry& element) {
    // 31 units leave room for the closing zero in the 64 bytes of the name field.
    if (element.name.size() > entry::kMaxNameLength || element.data.size() > kMaxStreamSize) {
      throw Exception(
          fmt::format("\"{}\" is too large for a compound file, or its name too long", ToUtf8(element.name)));
    }
    FEntries.push_back(element);
    return static_cast<uint32_t>(FEntries.size() - 1);
  }

  std::vector<uint32_t> AddAll(const TXlsStorageList& elements) {
    std::vector<uint32_t> ids;
    for (const TXlsStorage& element : elements) {
      if (element.Kind == TXlsStorage::TKind::Stream) {
        ids.push_back(Add({.name = element.Name, .type = entry::kStream, .data = element.Data}));
      } else {
        ids.push_back(Add({.name = element.Name, .type = entry::kStorage, .classId = element.ClassId}));
        Adopt(ids.back(), AddAll(element.Children));
      }
    }
    return ids;
  }

  void Adopt(uint32_t parent, std::vector<uint32_t> children) {
    // The format orders siblings by length first and then by upper-case name, so "Z" comes before
    // "AA"; readers that search the tree depend on it.
    std::ranges::stable_sort(children, {}, [&](uint32_t id) {
      return std::pair(FEntries[id].name.size(), UpperCaseWide(FEntries[id].name));
    });
    // Six children give bit_width(7) - 1 = 2 full levels and a partial third; seven give 3 and no
    // partial level.
    const int fullLevels = static_cast<int>(std::bit_width(children.size() + 1)) - 1;
    FEntries[parent].child = Link(children, fullLevels);
  }

  // The full levels are black and the last, partial one red, so every path has as many black entries.
  uint32_t Link(std::span<const uint32_t> sorted, int fullLevels) {
    // Of six entries the fourth becomes the top, with three on its left and two on its right. The
    // reference stays valid because nothing is added to FEntries while linking.
    if (sorted.empty()) return entry::kNone;
    const size_t middle = sorted.size() / 2;
    TEntry& top = FEntries[sorted[middle]];
    top.black = fullLevels > 0;
    top.left = Link(sorted.first(middle), fullLevels - 1);
    top.right = Link(sorted.subspan(middle + 1), fullLevels - 1);
    return sorted[middle];
  }

  std::vector<TEntry> FEntries;
};

void Serialize(const TEntry& element, MutableByteView fields) {
  fields.SetBytes(entry::kName, AsBytes(element.name));
  // The size counts the closing zero, so "ab" gives 6.
  if (element.type != entry::kUnused)
    fields.SetU16(entry::kNameSize, AsBytes(element.name).size() + sizeof(char16_t));
  fields.SetU8(entry::kType, element.type);
  fields.SetU8(entry::kColor, element.black);
  fields.SetU32(entry::kLeft, element.left);
  fields.SetU32(entry::kRight, element.right);
  fields.SetU32(entry::kChild, element.child);
  fields.SetBytes(entry::kClassId, element.classId);
  fields.SetU32(entry::kStart, element.start);
  fields.SetU64(entry::kStreamSize, element.data.size());
}

// An allocation table that hands out its sectors in order.
class TTable {
 public:
  uint32_t Count() const { return static_cast<uint32_t>(FNext.Size() / kSectorNumberSize); }

  // With 5 sectors taken, Allocate(3) returns 5 and writes 6, 7 and the end mark into places 5 to
  // 7. Chains are consecutive, so blocks must be written in the order in which they were
  // allocated.
  uint32_t Allocate(size_t count) {
    if (count == 0) return kEndOfChain;
    const uint32_t start = Count();
    for (uint32_t next = start + 1; next < start + count; ++next) FNext.U32(next);
    FNext.U32(kEndOfChain);
    return start;
  }

  void Mark(size_t count, uint32_t mark) {
    for (; count > 0; --count) FNext.U32(mark);
  }

  // Fills up the last sector with free marks. An empty table stays empty and so takes no sector.
  TBytes Release() {
    while (Count() % kNumbersPerSector != 0) FNext.U32(kFreeSector);
    return FNext.Release();
  }

 private:
  ByteWriter FNext;
};

class TFileLayout {
 public:
  // Each step needs the one before: the directory records the starts that PlaceStreams sets, and
  // the FAT can be sized only when everything else has its sectors.
  explicit TFileLayout(std::vector<TEntry> entries) {
    PlaceStreams(entries);
    PlaceDirectory(entries);
    PlaceFat();
  }

  void Write(const TByteSink& sink) const {
    static constexpr std::array<uint8_t, kSectorSize> kPadding{};
    sink(FHeaderBytes);
    for (const ByteView block : FBlocks) {
      sink(block);
      // A block of 1000 bytes leaves 488 in its second sector, so 24 bytes of padding follow. The
      // FAT and the DIFAT are whole sectors already.
      if (const size_t used = block.size() % kSectorSize) sink(ByteView(kPadding).From(used));
    }
    sink(FFatBytes);
    if (!FDifat.empty()) sink(FDifat);
  }

 private:
  MutableByteView Header() { return FHeaderBytes; }

  uint32_t Place(ByteView block) {
    // An empty block takes no sector, and its start is kEndOfChain.
    if (!block.empty()) FBlocks.push_back(block);
    return FFat.Allocate(UnitsFor(block.size(), kSectorSize));
  }

  void PlaceStreams(std::vector<TEntry>& entries) {
    TTable miniFat;
    for (TEntry& stream : entries) {
      if (stream.type != entry::kStream) continue;
      if (stream.data.size() >= kMiniStreamCutoff) {
        stream.start = Place(stream.data);
      } else {
        // A stream of 100 bytes takes 2 mini sectors, so the mini stream grows by 128.
        const size_t sectors = UnitsFor(stream.data.size(), kMiniSectorSize);
        stream.start = miniFat.Allocate(sectors);
        FMiniStream.Extend(sectors * kMiniSectorSize).SetBytes(0, stream.data);
      }
    }
    // The root entry stands for the mini stream. Its view is taken after the loop, when the mini
    // stream has its final size.
    TEntry& root = entries.front();
    root.data = FMiniStream.Bytes();
    root.start = Place(root.data);
    FMiniFat = miniFat.Release();
    Header().SetU32(header::kMiniFatStart, Place(FMiniFat));
    Header().SetU32(header::kMiniFatSectors, FMiniFat.size() / kSectorSize);
  }

  void PlaceDirectory(const std::vector<TEntry>& entries) {
    // A sector holds four entries; unused ones fill up the last sector.
    for (const TEntry& element : entries) Serialize(element, FDirectory.Extend(entry::kSize));
    while (FDirectory.Size() % kSectorSize != 0) Serialize({}, FDirectory.Extend(entry::kSize));
    Header().SetU32(header::kDirectoryStart, Place(FDirectory.Bytes()));
  }

  // The FAT also covers its own sectors and those of the DIFAT, which lists it.
  void PlaceFat() {
    // The header lists 109 FAT sectors by itself: 109 give 0, 110 to 236 give 1, and 237 give 2.
    // The min keeps the unsigned subtraction from wrapping.
    const auto difatFor = [](size_t fats) {
      return UnitsFor(fats - std::min(fats, header::kDifatEntries), kFatsPerDifat);
    };
    const uint32_t first = FFat.Count();
    // Each added FAT sector needs a number itself. With 128 sectors placed, one FAT sector holds
    // 128 numbers but 129 are needed; two hold 256 for 130, and the loop ends.
    size_t fats = UnitsFor(first, kNumbersPerSector);
    while (fats * kNumbersPerSector < first + fats + difatFor(fats)) ++fats;
    // The same order as in Write, so that each mark stands at its sector's own number.
    FFat.Mark(fats, kFatSector);
    FFat.Mark(difatFor(fats), kDifatSector);
    FFatBytes = FFat.Release();
    ListFat(first, fats, difatFor(fats));
  }

  void ListFat(uint32_t first, size_t fats, size_t difats) {
    const auto end = static_cast<uint32_t>(first + fats);
    // Shared by both loops below: the header takes the first 109 numbers, the DIFAT carries on
    // from there, and spare slots are marked free.
    const auto nextFat = [&] { return first < end ? first++ : kFreeSector; };
    // The DIFAT follows the FAT directly, so it starts at `end`. The index past the last gives the
    // end mark, which closes the final sector's link and also serves a file without a DIFAT.
    const auto difatSector = [&](size_t index) { return index < difats ? end + index : kEndOfChain; };
    for (size_t slot = 0; slot < header::kDifatEntries; ++slot) {
      Header().SetU32(header::kDifat + slot * kSectorNumberSize, nextFat());
    }
    ByteWriter difat;
    for (size_t index = 0; index < difats; ++index) {
      for (size_t slot = 0; slot < kFatsPerDifat; ++slot) difat.U32(nextFat());
      difat.U32(difatSector(index + 1));
    }
    FDifat = difat.Release();
    Header().SetU32(header::kFatSectors, fats);
    Header().SetU32(header::kDifatStart, difatSector(0));
    Header().SetU32(header::kDifatSectors, difats);
  }

  static TBytes NewHeader() {
    TBytes bytes(header::kSize);
    const MutableByteView fields = bytes;
    fields.SetU64(header::kSignatureAt, kSignature);
    fields.SetU16(header::kMinorVersion, kMinorVersion);
    fields.SetU16(header::kMajorVersion, kMajorVersion);
    fields.SetU16(header::kByteOrder, kLittleEndian);
    fields.SetU16(header::kSectorShift, kSmallSectorShift);
    fields.SetU16(header::kMiniShift, kMiniSectorShift);
    fields.SetU32(header::kCutoff, kMiniStreamCutoff);
    return bytes;
  }

  // Initialised before the constructor's body runs, so the Place methods only fill in what depends
  // on the content.
  TBytes FHeaderBytes = NewHeader();
  TTable FFat;
  std::vector<ByteView> FBlocks;  // the caller's streams, and the next three members
  ByteWriter FMiniStream;
  TBytes FMiniFat;
  ByteWriter FDirectory;
  TBytes FFatBytes;
  TBytes FDifat;
};

}  // namespace

void SaveStorageTree(const TXlsStorage& root, const TByteSink& sink,
                     const std::optional<TStreamView>& extra) {
  // The layout is complete before Write starts, so an oversized element throws before the sink
  // gets a byte. The views it holds of large streams point into `root` and `extra`, which outlive
  // this statement.
  TFileLayout(TDirectory(root, extra).Release()).Write(sink);
}

}  // namespace vantrel
