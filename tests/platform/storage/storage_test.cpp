/*
 * Checks that a tree of storages and streams written as an OLE2 compound file reads back the same,
 * and that damaged files are refused. Save gathers the pieces that SaveStorageTree hands out, and
 * TOle2Storage opens the resulting bytes. Sector, Entry and Link find their places through the
 * file's own header, so that a test can inspect or damage a saved file. They count in 512-byte
 * sectors, so the version 4 test lays out its file by offsets of its own.
 */
#include "platform/storage/storage.h"

#include <algorithm>
#include <functional>

#include <gmock/gmock.h>

#include "platform/core/text.h"
#include "platform/storage/layout.h"
#include "tests/support/failure.h"

namespace vantrel::test {
namespace {

using namespace cfb;
using testing::HasSubstr;

constexpr size_t kSector = 512;

// The period of 251 does not divide the sector size, so a sector read in place of its neighbour
// shows. Adding the size sets streams apart: 20 bytes begin with 20, 64 bytes with 64.
TBytes Pattern(size_t size) {
  TBytes bytes(size);
  for (size_t at = 0; at < size; ++at) bytes[at] = static_cast<uint8_t>(at % 251 + size);
  return bytes;
}

TXlsStorage Stream(std::u16string name, size_t size) {
  return {.Name = std::move(name), .Kind = TXlsStorage::TKind::Stream, .Data = Pattern(size)};
}

TBytes Save(const TXlsStorage& root, const std::optional<TStreamView>& extra = std::nullopt) {
  ByteWriter out;
  SaveStorageTree(
      root, [&](ByteView piece) { out.Append(piece); }, extra);
  return out.Release();
}

// The parts of a file as it was written, where the directory and the FAT each lie in one piece.
MutableByteView Sector(MutableByteView file, uint32_t number) { return file.From((number + 1) * kSector); }
MutableByteView Entry(MutableByteView file, uint32_t id) {
  return Sector(file, file.U32(header::kDirectoryStart)).Sub(id * entry::kSize, entry::kSize);
}
// The FAT holds one number for each sector, the next one in its chain or a mark. The first DIFAT
// number in the header says where the FAT itself starts.
void Link(MutableByteView file, uint32_t sector, uint32_t next) {
  Sector(file, file.U32(header::kDifat)).SetU32(sector * kSectorNumberSize, next);
}

TEST(Storage, KeepsNamesNestingBytesAndClassIds) {
  const TXlsStorage object{
      .Name = u"MBD0001", .Children = {Stream(u"\1Ole", 20), Stream(u"Workbook", 4096)}, .ClassId = {1, 2}};
  // The sizes lie around the limits of the format: 64 bytes fill one mini sector, 4095 is the
  // largest stream kept in mini sectors, and 4096 takes ordinary ones. The children stand in
  // directory order, shorter names first and then without regard to case, since the comparison
  // below includes their order.
  const TXlsStorage root{.Children = {Stream(u"A", 0),
                                      Stream(u"b", 64),
                                      Stream(u"C", 4095),
                                      {.Name = u"空的", .ClassId = {3}},
                                      object},
                         .ClassId = {0x20, 8, 2}};
  const TBytes workbook = Pattern(5000);
  const TBytes file = Save(root, TStreamView{u"WORKBOOK", workbook});

  const TOle2Storage storage(file);
  // Leaves out the extra stream at the root, whatever the case of its name, but keeps the stream
  // of the same name inside the object.
  EXPECT_EQ(storage.LoadStorageTree(u"Workbook"), root);
  EXPECT_EQ(storage.OpenStream(u"Workbook")->Bytes().Copy(), workbook);
  // A storage is not a stream, even when the name matches.
  EXPECT_FALSE(storage.OpenStream(u"MBD0001"));
  // A directory entry has room for 31 characters and a terminating zero.
  EXPECT_THROW(Save({.Children = {Stream(std::u16string(32, u'x'), 1)}}), Exception);
}

TEST(Storage, ReadsLargeStreamsInPlaceAroundEachGrowthOfTheTables) {
  // A FAT sector describes 128 sectors, itself included. With one directory sector, 126 + 1 + 1 =
  // 128 just fits one FAT sector, and 127 needs a second. The header lists 109 FAT sectors, so 109
  // * 127 sectors need a first DIFAT sector; that one lists 127 more, so 236 * 127 need a second.
  for (const size_t sectors : {126, 127, 109 * 127 - 1, 109 * 127, 236 * 127 - 2, 236 * 127}) {
    const TBytes content = Pattern(sectors * kSector - 1);
    const TBytes file = Save({}, TStreamView{u"s", content});
    const std::optional<TOle2Stream> stream = TOle2Storage(file).OpenStream(u"s");
    EXPECT_TRUE(std::ranges::equal(stream->Bytes(), content)) << sectors;
    // The view points into the file, right behind the header, so nothing was copied and the file
    // must outlive it.
    EXPECT_EQ(stream->Bytes().data(), file.data() + kSector);
  }
}

TEST(Storage, WritesAnOrderedRedBlackTree) {
  for (TXlsStorage root; root.Children.size() < 20;) {
    // Gives distinct names in mixed order, such as 0, 37, 74, 10. Shorter names sort first, so the
    // order of the directory is that of the numbers: 3 comes before 10.
    root.Children.push_back(Stream(ToUtf16(std::to_string(root.Children.size() * 37 % 101)), 0));
    TBytes file = Save(root);
    // Returns the number of black entries on a way down, which must be the same on both sides of
    // each entry.
    const std::function<int(uint32_t, bool)> blackHeight = [&](uint32_t id, bool underRed) {
      if (id == entry::kNone) return 0;
      const bool red = Entry(file, id).U8(entry::kColor) == 0;
      EXPECT_FALSE(red && underRed);
      const int left = blackHeight(Entry(file, id).U32(entry::kLeft), red);
      EXPECT_EQ(left, blackHeight(Entry(file, id).U32(entry::kRight), red));
      return left + !red;
    };
    // Passing true makes a red entry at the top fail as well.
    blackHeight(Entry(file, 0).U32(entry::kChild), true);
    EXPECT_TRUE(std::ranges::is_sorted(TOle2Storage(file).LoadStorageTree().Children, {},
                                       [](const TXlsStorage& each) { return std::stoi(ToUtf8(each.Name)); }));
  }
}

TEST(Storage, ReadsVersion4WithScatteredSectorsAndAShortLastOne) {
  constexpr size_t kLarge = 4096;
  const TBytes content = Pattern(kLarge + 10);
  // Saved with small sectors only to borrow its header and its two directory entries.
  TBytes small = Save({.Children = {Stream(u"s", content.size())}});
  // The sectors: the FAT, the directory, the stream's head, a free one and the stream's tail.
  TBytes bytes(5 * kLarge + 10);
  const MutableByteView file = bytes;
  file.SetBytes(0, ByteView(small).Sub(0, header::kSize));
  file.SetU16(header::kSectorShift, kLargeSectorShift);
  file.SetU32(header::kDifat, 0);
  file.SetU32(header::kDirectoryStart, 1);
  ByteWriter fat;
  file.SetBytes(kLarge,
                fat.U32(kFatSector).U32(kEndOfChain).U32(4).U32(kFreeSector).U32(kEndOfChain).Bytes());
  // The stream's head moves to sector 2, from where the FAT above leads to sector 4.
  Entry(small, 1).SetU32(entry::kStart, 2);
  for (const uint32_t id : {0, 1}) file.SetBytes(2 * kLarge + id * entry::kSize, Entry(small, id));
  file.SetBytes(3 * kLarge, ByteView(content).Sub(0, kLarge));
  file.SetBytes(5 * kLarge, ByteView(content).From(kLarge));

  EXPECT_EQ(TOle2Storage(bytes).OpenStream(u"s")->Bytes().Copy(), content);
}

TEST(Storage, RefusesDamageButToleratesSloppiness) {
  // Entry 1 has sectors 0 to 19; entry 2, its parent in the tree, has mini sectors 0 and 1.
  const TBytes sound = Save({.Children = {Stream(u"big", 20 * kSector), Stream(u"small", 100)}});
  using F = MutableByteView;
  // Small edits, each with the failure it must give. A size of 200 needs four mini sectors where
  // the chain has two. An entry whose right side leads to its own parent closes a loop. The last
  // four are tolerated: a value in the upper half of a size, a chain that ends in a free mark, a
  // wrong count of FAT sectors and a root size of 0.
  const struct {
    const char* failure;
    void (*damage)(F);
  } cases[] = {
      {"no signature", [](F f) { f.SetU8(0, 'P'); }},
      {"sector size", [](F f) { f.SetU16(header::kSectorShift, 40); }},
      {"beyond the end", [](F f) { f.SetU32(header::kDifat, 999); }},
      {"chain of sectors loops", [](F f) { Link(f, 5, 2); }},
      {"chain of sectors loops",
       [](F f) { Link(f, f.U32(header::kDirectoryStart), f.U32(header::kDirectoryStart)); }},
      {"chain of sectors loops", [](F f) { Sector(f, f.U32(header::kMiniFatStart)).SetU32(0, 0); }},
      {"shorter than its size", [](F f) { Link(f, 5, kEndOfChain); }},
      {"shorter than its size", [](F f) { Entry(f, 2).SetU32(entry::kStreamSize, 200); }},
      {"larger than the file", [](F f) { Entry(f, 1).SetU32(entry::kStreamSize, 0xFFFFFFF0); }},
      {"larger than the file", [](F f) { Entry(f, 2).SetU32(entry::kStreamSize, 20 * kSector); }},
      {"directory loops", [](F f) { Entry(f, 1).SetU32(entry::kRight, 2); }},
      {"entry is missing", [](F f) { Entry(f, 1).SetU32(entry::kLeft, 77); }},
      {"(no failure)", [](F f) { Entry(f, 1).SetU32(entry::kStreamSize + 4, 0xBAD); }},
      {"(no failure)", [](F f) { Link(f, 19, kFreeSector); }},
      {"(no failure)", [](F f) { f.SetU32(header::kFatSectors, 0x7FFFFFFF); }},
      {"(no failure)", [](F f) { Entry(f, 0).SetU32(entry::kStreamSize, 0); }},
  };
  for (const auto& each : cases) {
    TBytes file = sound;
    each.damage(file);
    // Opening alone must find the damage, as no stream is read here. The index tells apart the
    // cases that share a text.
    EXPECT_THAT(FailureOf([&] { TOle2Storage{file}; }), HasSubstr(each.failure)) << &each - cases;
  }
}

TEST(Storage, RefusesDeepNesting) {
  TXlsStorage root;
  TXlsStorage* innermost = &root;
  // Each list gets a single child, so no later growth moves the storage that the pointer refers
  // to.
  for (int depth = 0; depth < 100; ++depth)
    innermost = &innermost->Children.emplace_back(TXlsStorage{.Name = u"d"});
  EXPECT_THAT(FailureOf([&] { TOle2Storage{Save(root)}; }), HasSubstr("nested too deeply"));
}

}  // namespace
}  // namespace vantrel::test
