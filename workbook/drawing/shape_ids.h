// The ids of drawings and shapes, as the drawing group hands them out.
#pragma once

#include "workbook/drawing/escher_record.h"

namespace vantrel {

/// Hands out the ids of drawings and shapes. It works on the body of the drawing group's Dgg record
/// ([MS-ODRAW] 2.2.48), in which each drawing owns clusters of 1024 shape ids.
class TEscherDggRecord {
 public:
  static TEscherRecord CreateNew();
  /// Fails when a loaded Dgg record, or a drawing's Dg record, is too short.
  static void Check(const TEscherRecord& record);

  explicit TEscherDggRecord(TEscherRecord& record) : FBody(record.data) {}

  /// The Dg record of a new drawing, which has no shapes yet.
  TEscherRecord AddDrawing();
  void RemoveDrawing(const TEscherRecord& dg) noexcept;
  /// Gives the new shape's id. Ids are never handed back.
  uint32_t AddShape(TEscherRecord& dg);
  void RemoveShape(TEscherRecord& dg);

 private:
  size_t ClusterCount() const;
  uint32_t Owner(size_t cluster) const;
  /// `cluster` may be ClusterCount(), which appends one.
  void TakeCluster(size_t cluster, uint32_t drawingId);
  size_t ClusterWithRoom(uint32_t drawingId, uint32_t lastShapeId);

  TBytes& FBody;
};

}  // namespace vantrel
