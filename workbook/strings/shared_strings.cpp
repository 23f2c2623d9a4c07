/*
 * Keeps cell texts as encoded BIFF8 strings, packed one after another in one buffer, with an
 * entry's position in the table as its id. Loading appends entries in file order without looking
 * for equal ones, so the ids match the indexes that cells store. AddString finds equal texts
 * through a hash table, built on its first call and brought up to date on later ones. Saving sorts
 * the entries that have references and notes where each went, so the counts must be complete
 * before it.
 */
#include "workbook/strings/shared_strings.h"

#include <algorithm>
#include <bit>
#include <numeric>

#include "workbook/messages.h"
#include "workbook/strings/excel_string.h"
#include "workbook/strings/sst_writer.h"

namespace vantrel {
namespace {

constexpr size_t kSstDistinctCount = 4;
constexpr size_t kStringFlags = 2;
constexpr size_t kStringHeaderSize = 3;
constexpr size_t kRunFont = 2;
constexpr size_t kReadAhead = 8;

uint32_t HashOf(ByteView bytes) { return std::hash<std::string_view>()(bytes.Chars()); }

// Lays out the length, the flags, the run count if there are runs, the characters and then the
// runs. For "ab" with one run, the characters start at 5, the run at 7, and the entry takes 11
// bytes. Equal texts must give equal bytes, since AddString compares nothing else.
void Encode(std::u16string_view text, std::span<const TRTFRun> runs, TBytes& bytes) {
  const bool wide = IsWide(text);
  const size_t chars = kStringHeaderSize + (runs.empty() ? 0 : sizeof(uint16_t));
  size_t run = chars + text.size() * (wide ? 2 : 1);
  bytes.resize(run + runs.size() * TExcelString::kRunSize);

  const MutableByteView string(bytes);
  string.SetU16(0, text.size());
  string.SetU8(kStringFlags, (wide ? TExcelString::kWide : 0) | (runs.empty() ? 0 : TExcelString::kHasRuns));
  if (!runs.empty()) string.SetU16(kStringHeaderSize, runs.size());
  if (wide) {
    string.SetBytes(chars, AsBytes(text));
  } else {
    std::ranges::copy(text, string.From(chars).begin());
  }
  for (const auto& [firstChar, font] : runs) {
    string.SetU16(run, firstChar);
    string.SetU16(run + kRunFont, font);
    run += TExcelString::kRunSize;
  }
}

// The size of the string that opens `piece` when it is wholly there, has no runs or phonetics, and sets no
// other flag: the entry is then the bytes as they stand. Else 0.
size_t PlainEntrySize(ByteView piece) {
  if (piece.size() < kStringHeaderSize || (piece.U8(kStringFlags) & ~TExcelString::kWide)) return 0;
  // An 8-bit "Hello" gives 3 + 5 * 1 = 8; in a piece of 7 bytes it gives 0, and the caller decodes
  // it instead.
  const size_t size =
      kStringHeaderSize + piece.U16(0) * (piece.U8(kStringFlags) & TExcelString::kWide ? 2 : 1);
  return size <= piece.size() ? size : 0;
}

// Entries are ordered by size, then by their bytes. The key holds the size and the first twelve of them,
// so that sorting seldom has to look at the entries themselves.
struct TSortKey {
  TSortKey(ByteView bytes, uint32_t ofEntry) : entry(ofEntry) {
    std::array<uint8_t, 12> prefix{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), prefix.size()), prefix.begin());
    // Swapped so that comparing the numbers compares the bytes from the first on. The 8 bytes of
    // "Hello" begin 05 00 00 48, so high is 0x0000000805000048. The zeros that pad a short entry
    // cannot mislead, as the size is compared first.
    high = uint64_t{bytes.size()} << 32 | __builtin_bswap32(ByteView(prefix).U32(0));
    low = __builtin_bswap64(ByteView(prefix).U64(sizeof(uint32_t)));
  }

  uint64_t high;
  uint64_t low;
  uint32_t entry;
};

}  // namespace

void TSST::LoadSSTRecord(const TRecordView& record) {
  TRecordCursor cursor(record, kSstDistinctCount);
  const uint32_t count = cursor.U32();
  FBlock.reserve(cursor.Remaining());
  TExcelString string;
  ByteWriter encoded;
  // Some writers announce more strings than they store.
  for (uint32_t i = 0; i < count && !cursor.AtEnd(); ++i) {
    if (const size_t size = PlainEntrySize(cursor.Piece())) {
      AppendEntry(cursor.Piece().Sub(0, size));
      cursor.Skip(size);
      continue;
    }
    string.Load(cursor.U16(), cursor, TStringForm::Rich);
    encoded.Clear();
    string.SaveToStream(encoded, TStrLenLength::Word);
    AppendEntry(encoded.Bytes());
  }
}

TStringId TSST::AttachToSST(uint32_t index) const {
  if (index >= FEnds.size()) Fail(msg::kRecordsInvalid);
  return TStringId{index};
}

TStringId TSST::AddString(std::u16string_view text, std::span<const TRTFRun> runs) {
  if (text.size() > kMaxChars || runs.size() > kMaxChars) Fail(msg::kInvalidString);
  UpdateIndex();
  Encode(text, runs, FCandidate);
  const uint32_t hash = HashOf(FCandidate);
  // The reference outlives AppendEntry, which does not touch FSlots. UpdateIndex has left FIndexed
  // equal to the number of entries, so FIndexed++ yields the new entry's index and marks it as
  // entered.
  TSlot& slot = FindSlot(hash, FCandidate);
  if (slot.entry == TSlot::kFree) {
    AppendEntry(FCandidate);
    slot = {hash, FIndexed++};
  }
  return TStringId{slot.entry};
}

std::u16string TSST::EntryText(TStringId id) const {
  return ReadStr(TStrLenLength::Word, Entry(static_cast<uint32_t>(id)), 0, TStringForm::Rich);
}

TRichString TSST::EntryRichText(TStringId id) const {
  TRecordCursor cursor(Entry(static_cast<uint32_t>(id)));
  TExcelString string = TExcelString::CreateFromData(TStrLenLength::Word, cursor, TStringForm::Rich);
  TRichString rich{std::move(string.Value), {}};
  for (ByteReader runs(string.RunData); !runs.AtEnd();) rich.Runs.push_back({runs.U16(), runs.U16()});
  return rich;
}

void TSST::SaveToStream(TRecordWriter& out) {
  // Entries added since ResetReferences get a count of zero and are left out. SavedIndex means
  // something only for entries that are referred to.
  FUses.resize(FEnds.size());
  FSavedIndexes.resize(FEnds.size());
  const std::vector<TUsedEntry> entries = SortedUsedEntries();
  TSSTWriter writer(out, std::accumulate(FUses.begin(), FUses.end(), uint32_t{0}), entries.size());
  for (uint32_t index = 0; index < entries.size(); ++index) {
    // The entries lie out of this order in memory: ask for one a little ahead.
    if (index + kReadAhead < entries.size()) __builtin_prefetch(entries[index + kReadAhead].bytes.data());
    FSavedIndexes[entries[index].entry] = index;
    writer.Add(entries[index].bytes);
  }
  writer.Finish();
}

ByteView TSST::Entry(uint32_t entry) const {
  const size_t begin = entry == 0 ? 0 : FEnds[entry - 1];
  return ByteView(FBlock).Sub(begin, FEnds[entry] - begin);
}

// The bytes must not lie in FBlock, which may move as it grows; views from Entry last only until
// then.
void TSST::AppendEntry(ByteView bytes) {
  FBlock.insert(FBlock.end(), bytes.begin(), bytes.end());
  FEnds.push_back(FBlock.size());
}

// Probes slot after slot from the hash and wraps round. The mask needs a table size that is a
// power of two, and the loop ends because free slots remain. Equal hashes are not enough: the
// bytes decide.
TSST::TSlot& TSST::FindSlot(uint32_t hash, ByteView bytes) {
  for (size_t at = hash;; ++at) {
    TSlot& slot = FSlots[at & (FSlots.size() - 1)];
    if (slot.entry == TSlot::kFree || (slot.hash == hash && Entry(slot.entry).Chars() == bytes.Chars()))
      return slot;
  }
}

// Keeps the table under half full, and enters what was loaded since the last call.
void TSST::UpdateIndex() {
  if (2 * FEnds.size() >= FSlots.size()) {
    // No entries make 64 slots, 32 make 128, and 1000 loaded ones make 4096.
    const auto old = std::exchange(FSlots, std::vector<TSlot>(std::bit_ceil(2 * FEnds.size() + 64)));
    for (const TSlot& slot : old) {
      // No entry is empty, so the empty view matches none and the search stops at a free slot.
      if (slot.entry != TSlot::kFree) FindSlot(slot.hash, {}) = slot;
    }
  }
  for (; FIndexed < FEnds.size(); ++FIndexed) {
    const uint32_t hash = HashOf(Entry(FIndexed));
    // Of equal loaded entries only the first gets a slot; the others keep their ids, but AddString
    // never returns them.
    if (TSlot& slot = FindSlot(hash, Entry(FIndexed)); slot.entry == TSlot::kFree) slot = {hash, FIndexed};
  }
}

std::vector<TSST::TUsedEntry> TSST::SortedUsedEntries() const {
  std::vector<TSortKey> keys;
  keys.reserve(FEnds.size());
  for (uint32_t entry = 0; entry < FEnds.size(); ++entry) {
    if (FUses[entry] > 0) keys.emplace_back(Entry(entry), entry);
  }
  const auto before = [this](const TSortKey& a, const TSortKey& b) {
    if (a.high != b.high) return a.high < b.high;
    if (a.low != b.low) return a.low < b.low;
    // The entry number settles ties between equal loaded entries, so the order does not depend on
    // the sort.
    return std::pair(Entry(a.entry).Chars(), a.entry) < std::pair(Entry(b.entry).Chars(), b.entry);
  };
  if (!std::ranges::is_sorted(keys, before)) std::ranges::sort(keys, before);

  std::vector<TUsedEntry> entries;
  entries.reserve(keys.size());
  for (const TSortKey& key : keys) entries.push_back({key.entry, Entry(key.entry)});
  return entries;
}

}  // namespace vantrel
