/*
 * Finds pictures by key, so that storing the same one twice gives one entry with two uses. A
 * picture's number is its index plus one, and an emptied entry keeps its slot, so other numbers
 * stay valid. Gaps are closed only in the saved order, which Numbering keeps until an entry is
 * added, adopted or emptied.
 */
#include "workbook/drawing/picture_store.h"

namespace vantrel {

size_t TEscherBStoreRecord::TKeyHash::operator()(const TPictureKey& key) const {
  return std::hash<std::string_view>()(ByteView(key.digest).Chars());
}

TEscherBStoreRecord::TEscherBStoreRecord(std::vector<TEscherRecord> entries) {
  for (TEscherRecord& record : entries) {
    if (!record.Is(escher::kBSE)) Fail(msg::kEscherLoad);
    const uint32_t count = ReferenceCount(record);
    // A key that comes twice in the file keeps its first number; the later entry is reached by
    // number only.
    FByKey.emplace(PictureKey(record), FEntries.size() + 1);
    FEntries.push_back({.record = std::move(record), .otherUses = count});
  }
}

TPictureNumber TEscherBStoreRecord::StorePicture(ByteView data, TXlsImgTypes type) {
  TEscherRecord record = PictureToBSE(data, type);
  const auto [found, isNew] = FByKey.emplace(PictureKey(record), FEntries.size() + 1);
  if (isNew) {
    FEntries.push_back({std::move(record)});
    FNumbering.reset();
  }
  AddRef(found->second);
  return found->second;
}

void TEscherBStoreRecord::AdoptRef(TPictureNumber number) {
  if (number > FEntries.size()) Fail(msg::kEscherLoad);
  TEntry& entry = Entry(number);
  // The constructor put the file's whole count into otherUses, so an adopted use moves from there:
  // a count of 3 becomes 1 in uses and 2 in otherUses.
  ++entry.uses;
  if (entry.otherUses > 0) --entry.otherUses;
  FNumbering.reset();
}

void TEscherBStoreRecord::Release(TPictureNumber number) {
  TEntry& entry = Entry(number);
  if (--entry.uses > 0 || entry.otherUses > 0) return;
  // The key may lead to an earlier entry with the same picture, which must stay findable.
  const auto indexed = FByKey.find(PictureKey(entry.record));
  if (indexed != FByKey.end() && indexed->second == number) FByKey.erase(indexed);
  entry = {.record = EmptyBSE(), .removed = true};
  FNumbering.reset();
}

const TEscherBStoreRecord::TNumbering& TEscherBStoreRecord::Numbering() const {
  if (FNumbering) return *FNumbering;
  // Charts name pictures in records that are written back as they were read. So the entries up to the
  // last one with such a use keep their places, and only those after it are closed up and sorted.
  size_t pinned = FEntries.size();
  while (pinned > 0 && FEntries[pinned - 1].otherUses == 0) --pinned;

  TNumbering numbering{.saved = std::vector<TPictureNumber>(FEntries.size())};
  std::vector<size_t>& order = numbering.order;
  // With otherUses on entry 2 of 5 and entry 3 emptied, pinned is 2: entries 1 and 2 stay, 4 and 5
  // are sorted by key into places 3 and 4, and entry 3 keeps the saved number 0.
  for (size_t index = 0; index < FEntries.size(); ++index) {
    if (index < pinned || !FEntries[index].removed) order.push_back(index);
  }
  std::ranges::stable_sort(std::span(order).subspan(pinned), {},
                           [&](size_t index) { return PictureKey(FEntries[index].record); });
  for (size_t place = 0; place < order.size(); ++place) numbering.saved[order[place]] = place + 1;
  return FNumbering.emplace(std::move(numbering));
}

void TEscherBStoreRecord::SaveEntries(TEscherWriter& out) const {
  for (const size_t index : Numbering().order) {
    const TEntry& entry = FEntries[index];
    out.Write(entry.record, [&](const TEscherRecord&, MutableByteView body) {
      SetReferenceCount(body, entry.uses + entry.otherUses);
    });
  }
}

}  // namespace vantrel
