// The shared string table (the SST record), which holds the texts of a workbook's cells.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/records/record_writer.h"
#include "workbook/types.h"

namespace vantrel {

/// Names an entry of a TSST for as long as the table lives. A loaded entry's id is its index in the file.
enum class TStringId : uint32_t {};

/// The shared string table: every distinct text of a workbook's cells, once.
///
/// Cells hold plain ids, and are counted only when the workbook is saved: ResetReferences, AddReference
/// for each cell, SaveToStream, and from then on SavedIndex gives what the cells write.
class TSST {
 public:
  static constexpr size_t kMaxChars = 32767;

  void LoadSSTRecord(const TRecordView& record);
  /// The entry that a loaded LABELSST names.
  TStringId AttachToSST(uint32_t index) const;

  /// Finds or adds a text. Fails with kInvalidString above kMaxChars.
  TStringId AddString(std::u16string_view text, std::span<const TRTFRun> runs = {});
  std::u16string EntryText(TStringId id) const;
  TRichString EntryRichText(TStringId id) const;

  /// The bytes of every entry, referred to or not.
  size_t ByteSize() const { return FBlock.size(); }

  void ResetReferences() { FUses.assign(FEnds.size(), 0); }
  void AddReference(TStringId id) { ++FUses[static_cast<uint32_t>(id)]; }
  /// Writes SST and EXTSST with the entries that are referred to, sorted.
  void SaveToStream(TRecordWriter& out);
  uint32_t SavedIndex(TStringId id) const { return FSavedIndexes[static_cast<uint32_t>(id)]; }

 private:
  struct TSlot {
    static constexpr uint32_t kFree = UINT32_MAX;
    uint32_t hash = 0;
    uint32_t entry = kFree;
  };
  struct TUsedEntry {
    uint32_t entry;
    ByteView bytes;
  };

  /// The entry as a BIFF8 string with a 16-bit length.
  ByteView Entry(uint32_t entry) const;
  void AppendEntry(ByteView bytes);
  TSlot& FindSlot(uint32_t hash, ByteView bytes);
  void UpdateIndex();
  std::vector<TUsedEntry> SortedUsedEntries() const;

  TBytes FBlock;              // the entries, one after another
  std::vector<size_t> FEnds;  // where each one ends
  std::vector<TSlot> FSlots;  // open addressing; a workbook that is only read and saved never builds it
  uint32_t FIndexed = 0;      // the entries before this one are in FSlots
  TBytes FCandidate;          // AddString's scratch
  std::vector<uint32_t> FUses;
  std::vector<uint32_t> FSavedIndexes;
};

}  // namespace vantrel
