// The shapes of one sheet, loaded, copied, added, removed and saved.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "workbook/drawing/connector_rules.h"
#include "workbook/drawing/drawing_group.h"
#include "workbook/drawing/shape.h"

namespace vantrel {

/// The shapes of a sheet. As they come and go it keeps their ids, their uses of pictures and their
/// connector rules right.
class TShapeTree {
 public:
  /// A table of properties that names a picture.
  struct TPicture {
    TShape* shape;
    TEscherRecord* properties;
  };

  TShapeTree(TDrawingGroup& group, const ISheetGeometry& geometry) : FGroup(group), FRuler(geometry) {}
  TShapeTree(const TShapeTree&) = delete;
  TShapeTree& operator=(const TShapeTree&) = delete;
  /// Frees the drawing's shape ids; its pictures stay in the store.
  ~TShapeTree() { ReleaseDrawingId(); }

  void LoadFromStream(TRecordReader& stream, const TRecordView& first, const TChartLoader& loadChart);
  void SaveToStream(TRecordWriter& out) const;
  void CopyFrom(const TShapeTree& source);
  void Clear();

  /// Adds a new shape, and makes the drawing if it is the first.
  TShape& Add(TEscherRecord record, const TPictureAnchor& anchor);
  /// Copies shapes, where they are, with the connections among them.
  std::vector<TShape*> CopyShapes(std::span<TShape* const> sources);
  void Remove(TShape& shape);
  void SetAnchor(TShape& shape, const TPictureAnchor& anchor);

  /// Null when it is gone.
  TShape* Find(TShapeKey key);
  /// From back to front.
  std::map<TShapeKey, TShape>& Shapes() { return FShapes; }
  const std::map<TShapeKey, TShape>& Shapes() const { return FShapes; }
  const std::set<TShapeKey>& ShapesWithCharts() const { return FShapesWithCharts; }
  /// In the order of their shapes.
  const std::vector<TPicture>& Pictures() const;
  /// Saves the upkeep of the list of pictures while many shapes come and go.
  void ForgetPictureList() { FPictures.reset(); }

  int LastObjectId() const { return FLastObjectId; }
  TDrawingGroup& Group() const { return FGroup; }
  TSheetRuler& Ruler() { return FRuler; }
  const TSheetRuler& Ruler() const { return FRuler; }

 private:
  void CreateDrawing();
  void ReleaseDrawingId() noexcept;
  TEscherDggRecord Ids();

  /// Gives the shapes in a record their ids, and counts its uses of pictures.
  void Register(TEscherRecord& record, TShapeIdMap& newIds);
  void Unregister(const TEscherRecord& record);
  TShape& Insert(TShape shape);
  void GiveObjectIds(TEscherRecord& record);
  void ListPictures(TShape& shape) const;
  void SaveRecord(TEscherWriter& out, const TEscherRecord& record, const TShape* shape) const;

  TDrawingGroup& FGroup;
  TSheetRuler FRuler;
  std::optional<TEscherRecord> FTop;  // in which the patriarch and the solver are empty containers
  std::map<TShapeKey, TShape> FShapes;
  TEscherSolverContainerRecord FSolver;
  TShapeKey FLastKey = 0;
  uint16_t FLastObjectId = 0;
  std::set<TShapeKey> FShapesWithCharts;
  mutable std::optional<std::vector<TPicture>> FPictures;
};

}  // namespace vantrel
