/*
 * Holds a sheet's drawing as a record tree, FTop, whose patriarch and solver containers are
 * emptied on loading; their contents live in FShapes and FSolver and are put back in place on
 * saving. Insert and Remove change the set of shapes, while Register and Unregister keep shape
 * ids, picture uses and connector rules in step with it. These two look for the Dg record in FTop,
 * so FTop must be set before a shape is registered and stay until the last is unregistered.
 */
#include "workbook/drawing/shape_tree.h"

#include <utility>

#include "workbook/drawing/shape_properties.h"

namespace vantrel {
namespace {

constexpr size_t kShapeIdAt = 0;  // in an Sp record
constexpr size_t kSpSize = 8;     // the id and the flags

template <class Visit>
void ForEachPictureUse(const TEscherRecord& tree, const Visit& visit) {
  ForEachRecord(tree, [&](const TEscherRecord& record) {
    for (const size_t at : PictureReferences(record)) visit(record.Bytes().U32(at));
  });
}

template <class Record, class Visit>
void ForEachSp(Record& tree, const Visit& visit) {
  ForEachRecord(tree, [&](Record& record) {
    if (record.Is(escher::kSp)) visit(record.Bytes());
  });
}

}  // namespace

void TShapeTree::LoadFromStream(TRecordReader& stream, const TRecordView& first,
                                const TChartLoader& loadChart) {
  if (FTop) Fail(msg::kRecordsInvalid);
  TEscherRecord top = LoadEscherTree(stream, first, loadChart);
  // Shapes are counted in the Dg record and named in their Sp records, so a short one would fail an
  // edit halfway.
  if (const TEscherRecord* dg = FindOnlyChild(top, escher::kDg, msg::kDuplicatedDg))
    TEscherDggRecord::Check(*dg);
  ForEachSp(top, [](ByteView sp) {
    if (sp.size() < kSpSize) Fail(msg::kEscherLoad);
  });
  if (TEscherRecord* solver = FindOnlyChild(top, escher::kSolverContainer, msg::kDuplicatedSolver)) {
    FSolver = TEscherSolverContainerRecord(std::exchange(solver->children, {}));
  }
  // The file's shapes have their ids and their uses are counted, so they are adopted here and not
  // registered. This walk and the next must come before the shapes are moved out of the tree.
  ForEachPictureUse(top, [&](TPictureNumber number) { FGroup.Pictures().AdoptRef(number); });
  ForEachObject(top, [&](TMsObj& object) { FLastObjectId = std::max(FLastObjectId, object.ObjectId()); });
  if (TEscherRecord* patriarch = FindChild(top, escher::kSpgrContainer)) {
    // The emptied container stays in the tree and marks where the shapes go on saving. Rising keys
    // keep them in the file's order.
    for (TEscherRecord& record : std::exchange(patriarch->children, {})) {
      TShape& shape = Insert({++FLastKey, std::move(record)});
      if (const TEscherRecord* anchor = AnchorRecord(shape.record)) {
        shape.anchor = TEscherClientAnchorRecord::Read(anchor->Bytes());
      }
    }
  }
  FTop = std::move(top);
}

void TShapeTree::SaveToStream(TRecordWriter& out) const {
  if (!FTop) return;
  TEscherWriter writer;
  const auto writeShapes = [&] {
    for (const auto& [key, shape] : FShapes) SaveRecord(writer, shape.record, &shape);
  };
  const TEscherRecord* patriarch = FindChild(*FTop, escher::kSpgrContainer);
  writer.WriteContainer(FTop->header, [&] {
    for (const TEscherRecord& child : FTop->children) {
      if (&child == patriarch) {
        writer.WriteContainer(child.header, writeShapes);
      } else if (child.Is(escher::kSolverContainer)) {
        FSolver.SaveToStream(writer, child.header);
      } else {
        SaveRecord(writer, child, nullptr);
      }
    }
  });
  writer.SaveToStream(out, rec::kMsoDrawing);
}

void TShapeTree::SaveRecord(TEscherWriter& out, const TEscherRecord& record, const TShape* shape) const {
  const TEscherRecord* anchor = shape ? AnchorRecord(record) : nullptr;
  out.Write(record, [&](const TEscherRecord& atom, MutableByteView body) {
    // When a shape has an anchor atom, its anchor is set too: loading reads it and Add sets it.
    // Changes go to the body being written, so the record keeps the picture numbers of the open
    // workbook.
    if (&atom == anchor) shape->anchor->Write(body, FRuler);
    for (const size_t at : PictureReferences(atom))
      body.SetU32(at, FGroup.Pictures().SavedNumber(body.U32(at)));
  });
}

// Both trees must share a picture store, since picture numbers are taken over as they are and only
// counted again.
void TShapeTree::CopyFrom(const TShapeTree& source) {
  Clear();
  if (!source.FTop) return;
  // The copies come first: one that is refused must leave no ids taken.
  TEscherRecord top = *source.FTop;
  std::map<TShapeKey, TShape> shapes = source.FShapes;
  TEscherRecord* dg = FindChild(top, escher::kDg);
  if (!dg) Fail(msg::kEscherLoad);
  *dg = Ids().AddDrawing();
  FTop = std::move(top);

  TShapeIdMap newIds;
  for (auto& [key, shape] : shapes) {
    Register(shape.record, newIds);
    Insert(std::move(shape));
  }
  // Shapes that stand outside the patriarch are still in FTop and need new ids as well. The rules
  // are copied last, when newIds covers them all.
  Register(*FTop, newIds);
  FSolver = source.FSolver.CopyAll(newIds);
  FRuler.CopyFrom(source.FRuler);
  FLastKey = source.FLastKey;
  FLastObjectId = source.FLastObjectId;
}

void TShapeTree::Clear() {
  if (!FTop) return;
  // Without the list, Remove need not trim it for each shape.
  ForgetPictureList();
  while (!FShapes.empty()) Remove(FShapes.begin()->second);
  // This and the next call need the Dg record, so FTop is reset only after them.
  Unregister(*FTop);
  ReleaseDrawingId();
  FTop.reset();
  FSolver = {};
  FLastObjectId = 0;
}

TShape& TShapeTree::Add(TEscherRecord record, const TPictureAnchor& anchor) {
  FGroup.EnsureDefaults();
  if (!FTop) CreateDrawing();
  if (!FindChild(*FTop, escher::kSpgrContainer)) Fail(msg::kEscherLoad);
  TShapeIdMap newIds;
  // Object ids can run out, so they are given before Register takes shape ids and picture uses.
  GiveObjectIds(record);
  Register(record, newIds);
  TShape& shape = Insert({++FLastKey, std::move(record)});
  SetAnchor(shape, anchor);
  return shape;
}

std::vector<TShape*> TShapeTree::CopyShapes(std::span<TShape* const> sources) {
  std::vector<TShape*> copies;
  // One map serves all the sources, so that a rule between two of them can be copied once both
  // have new ids.
  TShapeIdMap newIds;
  for (const TShape* source : sources) {
    TShape copy = *source;
    copy.key = ++FLastKey;
    GiveObjectIds(copy.record);
    Register(copy.record, newIds);
    copies.push_back(&Insert(std::move(copy)));
  }
  FSolver.CopyRules(newIds);
  return copies;
}

void TShapeTree::Remove(TShape& shape) {
  const TShapeKey key = shape.key;
  Unregister(shape.record);
  if (FPictures) {
    // The list is ordered by shape key, and a group may have several entries in it. The search
    // reads the keys through the shape pointers, so it must come before the shape is erased.
    const auto own = std::ranges::equal_range(*FPictures, key, {}, [](TPicture p) { return p.shape->key; });
    FPictures->erase(own.begin(), own.end());
  }
  FShapesWithCharts.erase(key);
  FShapes.erase(key);
}

void TShapeTree::SetAnchor(TShape& shape, const TPictureAnchor& anchor) {
  FRuler.Verify(TAxis::Rows, {anchor.Row1, anchor.Row2});
  shape.anchor.emplace(anchor).SaveExtents(FRuler);
  if (shape.isCommentBox) shape.anchor->TieToCell();
}

TShape* TShapeTree::Find(TShapeKey key) {
  const auto found = FShapes.find(key);
  return found == FShapes.end() ? nullptr : &found->second;
}

// Built on first use; from then on Insert and Remove keep it up to date until ForgetPictureList
// drops it.
const std::vector<TShapeTree::TPicture>& TShapeTree::Pictures() const {
  if (!FPictures) {
    FPictures.emplace();
    // The list serves both those who read a picture and those who change it.
    for (const auto& [key, shape] : FShapes) ListPictures(const_cast<TShape&>(shape));
  }
  return *FPictures;
}

void TShapeTree::CreateDrawing() {
  TEscherRecord top = TEscherRecord::Container(escher::kDgContainer);
  top.children.push_back(Ids().AddDrawing());
  top.children.push_back(TEscherRecord::Container(escher::kSpgrContainer));
  // Register needs the Dg record, so the tree is put in place first. The patriarch's own shape
  // gets the lowest key in FShapes and is therefore saved first in its container.
  FTop = std::move(top);
  TShapeIdMap newIds;
  Register(Insert({++FLastKey, CreatePatriarchShape()}).record, newIds);
}

void TShapeTree::ReleaseDrawingId() noexcept {
  const TEscherRecord* dg = FTop ? FindChild(*FTop, escher::kDg) : nullptr;
  if (!dg) return;
  if (auto ids = FGroup.Ids()) ids->RemoveDrawing(*dg);
}

TEscherDggRecord TShapeTree::Ids() {
  const std::optional<TEscherDggRecord> ids = FGroup.Ids();
  if (!ids) Fail(msg::kEscherLoad);
  return *ids;
}

void TShapeTree::Register(TEscherRecord& record, TShapeIdMap& newIds) {
  TEscherRecord* dg = FindChild(*FTop, escher::kDg);
  if (!dg) Fail(msg::kEscherLoad);
  ForEachSp(record, [&](MutableByteView sp) {
    const uint32_t id = Ids().AddShape(*dg);
    // If a copied shape had id 1026 and now gets 2048, the map leads from 1026 to 2048. When two
    // shapes had the same id, the first one keeps the mapping.
    newIds.emplace(sp.U32(kShapeIdAt), id);
    sp.SetU32(kShapeIdAt, id);
  });
  ForEachPictureUse(record, [&](TPictureNumber number) { FGroup.Pictures().AddRef(number); });
}

void TShapeTree::Unregister(const TEscherRecord& record) {
  TEscherRecord* dg = FindChild(*FTop, escher::kDg);
  std::optional<TEscherDggRecord> ids = FGroup.Ids();
  ForEachSp(record, [&](ByteView sp) {
    FSolver.ShapeRemoved(sp.U32(kShapeIdAt));
    // Without a Dg record or a drawing group only the counts are skipped; rules and picture uses
    // are still given up.
    if (dg && ids) ids->RemoveShape(*dg);
  });
  ForEachPictureUse(record, [&](TPictureNumber number) { FGroup.Pictures().Release(number); });
}

void TShapeTree::GiveObjectIds(TEscherRecord& record) {
  ForEachObject(record, [&](TMsObj& object) {
    FLastObjectId = CheckedEntries(FLastObjectId + 1, TMsObj::kMaxObjectId);
    object.SetObjectId(FLastObjectId);
  });
}

TShape& TShapeTree::Insert(TShape shape) {
  const TShapeKey key = shape.key;
  // A new shape has the greatest key so far, which makes the end the right hint and lets
  // ListPictures append without breaking the order.
  TShape& inserted = FShapes.emplace_hint(FShapes.end(), key, std::move(shape))->second;
  ForEachChart(inserted, [&](IEmbeddedChart&) { FShapesWithCharts.insert(key); });
  if (FPictures) ListPictures(inserted);
  return inserted;
}

void TShapeTree::ListPictures(TShape& shape) const {
  ForEachRecord(shape.record, [&](TEscherRecord& record) {
    // A table is listed once, however many pictures it names.
    if (!PictureReferences(record).empty()) FPictures->push_back({&shape, &record});
  });
}

}  // namespace vantrel
