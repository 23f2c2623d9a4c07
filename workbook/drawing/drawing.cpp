/*
 * Carries out a worksheet's drawing operations on the tree of shapes and the list of notes, which
 * have to stay in step. Pictures are reached by their index in the tree: Picture checks it, and
 * the shape's properties then give the number of the image in the group's store. That store counts
 * uses, so code that changes a picture number must also settle the counts. Charts are visited
 * through the shapes that hold them.
 */
#include "workbook/drawing/drawing.h"

#include "platform/core/scope_exit.h"
#include "workbook/drawing/shape_properties.h"

namespace vantrel {
namespace {

/// Where the properties name their picture, which must be their only one.
size_t PictureNumberAt(const TEscherRecord& properties) {
  const std::vector<size_t> references = PictureReferences(properties);
  if (references.size() != 1) Fail(msg::kEscherProcess);
  return references.front();
}

}  // namespace

// The ruler has to know the final heights and widths by now, since SaveExtents turns the corners
// into positions with it. Shapes without an anchor are passed over.
void TDrawing::AfterLoad() {
  FNotes.LinkNoteShapes();
  for (auto& [key, shape] : FShapes.Shapes()) {
    if (shape.anchor) shape.anchor->SaveExtents(FShapes.Ruler());
  }
}

void TDrawing::AddStringReferences() {
  for (const TShapeKey key : FShapes.ShapesWithCharts())
    ForEachChart(*FShapes.Find(key), [](IEmbeddedChart& chart) { chart.AddStringReferences(); });
}

// `source` must be another drawing, because Clear empties this one before anything is copied.
void TDrawing::CopyFrom(const TDrawing& source) {
  Clear();
  FShapes.CopyFrom(source.FShapes);
  FNotes.Items() = source.FNotes.Items();
}

void TDrawing::Clear() {
  FNotes.Items().clear();
  FShapes.Clear();
  for (const TAxis axis : {TAxis::Rows, TAxis::Cols}) RecomputeAnchors(axis, 0);
}

void TDrawing::ShiftForOtherSheet(const TEditPlan& plan, const TSheetChange& change) {
  const auto follow = [&](IEmbeddedChart& chart) { chart.FollowEdits(plan, plan.AllSteps(), change); };
  for (const TShapeKey key : FShapes.ShapesWithCharts()) ForEachChart(*FShapes.Find(key), follow);
}

// Visits the objects of all shapes, not just those with charts, since a control's OBJ can hold
// references too.
void TDrawing::FixCopiedSheetRefs(const TSheetChange& change) {
  for (auto& [key, shape] : FShapes.Shapes()) {
    ForEachObject(shape.record, [&](TMsObj& object) { object.FixCopiedSheetRefs(change); });
  }
}

void TDrawing::AddPicture(ByteView data, TXlsImgTypes type, const TImageProperties& place,
                          TPictureAnchorType anchor) {
  TEscherBStoreRecord& store = FShapes.Group().Pictures();
  const TPictureNumber picture = store.StorePicture(data, type);
  // StorePicture counts a use for the caller. A new image stands at 1 after it, at 2 once the
  // shape is added and at 1 again on return; if adding fails, this release leaves no use behind.
  const ScopeExit release([&] { store.Release(picture); });  // the shape counts its own use
  FShapes.Add(CreatePictureShape(CreatePictureProperties(picture, place.FileName, place.Name)),
              MakeAnchor(place, anchor));
}

std::u16string TDrawing::PictureName(int index) const { return ShapeName(*Picture(index).properties); }

TPictureAnchor TDrawing::GetPictureAnchor(int index) const {
  const TShape* shape = AnchoredShape(index);
  return shape ? shape->anchor->GetAnchor(FShapes.Ruler()) : TPictureAnchor();
}

TPictureAnchorType TDrawing::GetPictureAnchorType(int index) const {
  const TShape* shape = AnchoredShape(index);
  return shape ? shape->anchor->Type() : TPictureAnchorType::MoveAndResize;
}

// A picture without an anchor of its own is left as it is, without an error.
void TDrawing::SetPictureAnchor(int index, const TImageProperties& place, TPictureAnchorType anchor) {
  if (TShape* shape = AnchoredShape(index)) FShapes.SetAnchor(*shape, MakeAnchor(place, anchor));
}

TXlsImgTypes TDrawing::GetPictureType(int index) const { return PictureType(StoreEntry(index)); }

TBytes TDrawing::GetPictureData(int index) const { return PictureFile(StoreEntry(index)); }

// Nothing else counts this change: the use that StorePicture counted passes to the properties, and
// the old one is given back here. Storing comes first, so if it fails the picture still has its
// old number and its use.
void TDrawing::AssignPicture(int index, ByteView data, TXlsImgTypes type) {
  TEscherRecord& properties = *Picture(index).properties;
  const size_t at = PictureNumberAt(properties);
  const TPictureNumber old = properties.Bytes().U32(at);
  TEscherBStoreRecord& store = FShapes.Group().Pictures();
  properties.Bytes().SetU32(at, store.StorePicture(data, type));
  store.Release(old);
}

void TDrawing::DeletePicture(int index) {
  TShape& shape = *Picture(index).shape;
  // A comment's box is deleted through the notes, so that no note is left without its box.
  if (shape.isCommentBox) {
    FNotes.DeleteByShape(shape.key);
  } else {
    FShapes.Remove(shape);
  }
}

TShapeTree::TPicture TDrawing::Picture(int index) const {
  if (index < 0 || index >= PictureCount()) Fail(msg::kNoSuchPicture);
  return FShapes.Pictures()[index];
}

// Gives null for a picture inside a group: the shape found is then not a plain shape container,
// and its anchor is not the picture's own.
TShape* TDrawing::AnchoredShape(int index) const {
  TShape* shape = Picture(index).shape;
  return shape->anchor && shape->record.Is(escher::kSpContainer) ? shape : nullptr;
}

const TEscherRecord& TDrawing::StoreEntry(int index) const {
  const TEscherRecord& properties = *Picture(index).properties;
  return FShapes.Group().Pictures().Picture(properties.Bytes().U32(PictureNumberAt(properties)));
}

}  // namespace vantrel
