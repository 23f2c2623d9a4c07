// The workbook's picture store ([MS-ODRAW] BStore container): each picture once, with a count of its uses.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "workbook/drawing/escher_stream.h"
#include "workbook/drawing/picture_format.h"

namespace vantrel {

/// Counts from 1, and stays the same while the workbook is open: only saving renumbers.
using TPictureNumber = uint32_t;

/// The pictures of a workbook, each stored once.
class TEscherBStoreRecord {
 public:
  TEscherBStoreRecord() = default;
  explicit TEscherBStoreRecord(std::vector<TEscherRecord> entries);

  /// Finds or adds the picture, and counts one more use of it.
  TPictureNumber StorePicture(ByteView data, TXlsImgTypes type);
  /// Notes a use that the file has counted already. Fails when there is no such picture.
  void AdoptRef(TPictureNumber number);
  void AddRef(TPictureNumber number) { ++Entry(number).uses; }
  /// A picture goes with its last use.
  void Release(TPictureNumber number);

  const TEscherRecord& Picture(TPictureNumber number) const { return FEntries.at(number - 1).record; }

  /// The number that the picture has in the saved store.
  TPictureNumber SavedNumber(TPictureNumber number) const { return Numbering().saved.at(number - 1); }
  void SaveEntries(TEscherWriter& out) const;

 private:
  struct TEntry {
    TEscherRecord record;
    uint32_t uses = 0;       // by the shapes of worksheets
    uint32_t otherUses = 0;  // the rest of the file's count, such as those inside charts
    bool removed = false;
  };
  struct TNumbering {
    std::vector<size_t> order;          // of the entries as they are saved
    std::vector<TPictureNumber> saved;  // by entry
  };
  struct TKeyHash {
    size_t operator()(const TPictureKey& key) const;
  };

  TEntry& Entry(TPictureNumber number) { return FEntries.at(number - 1); }
  const TNumbering& Numbering() const;

  std::vector<TEntry> FEntries;
  std::unordered_map<TPictureKey, TPictureNumber, TKeyHash> FByKey;
  mutable std::optional<TNumbering> FNumbering;
};

}  // namespace vantrel
