/*
 * Holds the workbook's shared drawing data as a tree of records, with the entries of the picture
 * store kept apart in FPictures. Loading moves the entries out and leaves their container in the
 * tree as a placeholder; saving puts them back at that place. EnsureDefaults creates the tree or
 * fills in what it lacks.
 */
#include "workbook/drawing/drawing_group.h"

#include <utility>

#include "workbook/drawing/shape_properties.h"

namespace vantrel {
namespace {

constexpr uint16_t kNewStoreInstance = 2;

// The instance carries the number of colours, 4, and the body a 32-bit word for each, 16 bytes.
TEscherRecord CreateSplitMenuColors() {
  constexpr uint32_t kColors[] = {0x0800000D, 0x0800000C, 0x08000017, 0x100000F7};
  ByteWriter body;
  for (const uint32_t color : kColors) body.U32(color);
  return {{escher::kSplitMenuColors, 0, std::size(kColors)}, body.Release()};
}

}  // namespace

void TDrawingGroup::LoadFromStream(TRecordReader& stream, const TRecordView& first) {
  // A second drawing group is refused, as it would replace the first one and its pictures.
  if (FTop) Fail(msg::kRecordsInvalid);
  TEscherRecord top = LoadEscherTree(stream, first, nullptr);
  if (TEscherRecord* dgg = FindOnlyChild(top, escher::kDgg, msg::kDuplicatedDgg)) {
    TEscherDggRecord::Check(*dgg);
  }
  if (TEscherRecord* store = FindOnlyChild(top, escher::kBStoreContainer, msg::kDuplicatedBStore)) {
    FPictures = TEscherBStoreRecord(std::exchange(store->children, {}));
  }
  FTop = std::move(top);
}

// Writes nothing for a workbook without a group. The pictures are written only where the tree has
// a store container, so EnsureDefaults must have run if none was loaded.
void TDrawingGroup::SaveToStream(TRecordWriter& out) const {
  if (!FTop) return;
  TEscherWriter writer;
  writer.WriteContainer(FTop->header, [&] {
    for (const TEscherRecord& child : FTop->children) {
      if (child.Is(escher::kBStoreContainer)) {
        writer.WriteContainer(child.header, [&] { FPictures.SaveEntries(writer); });
      } else {
        writer.Write(child);
      }
    }
  });
  writer.SaveToStream(out, rec::kMsoDrawingGroup);
}

void TDrawingGroup::EnsureDefaults() {
  if (!FTop) FTop = TEscherRecord::Container(escher::kDggContainer);
  // Adds a record only if its type is missing, so loaded ones stay as they were and a second call
  // changes nothing.
  const auto ensure = [&](TEscherRecord record) {
    if (!FindChild(*FTop, record.header.type)) FTop->children.push_back(std::move(record));
  };
  ensure(TEscherDggRecord::CreateNew());
  ensure(TEscherRecord::Container(escher::kBStoreContainer, kNewStoreInstance));
  ensure(CreateDefaultProperties());
  ensure(CreateSplitMenuColors());
}

// Empty until a group was loaded with such a record or EnsureDefaults has added one.
std::optional<TEscherDggRecord> TDrawingGroup::Ids() {
  TEscherRecord* dgg = FTop ? FindChild(*FTop, escher::kDgg) : nullptr;
  return dgg ? std::optional(TEscherDggRecord(*dgg)) : std::nullopt;
}

}  // namespace vantrel
