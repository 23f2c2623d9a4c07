/*
 * Hands out ids by editing the bytes of the Dgg and Dg records in place. AddDrawing takes a
 * cluster for a drawing, and AddShape numbers shapes within it and takes another cluster when it
 * is full. The fields are read at fixed offsets, so a loaded record must have passed Check first.
 * Removing a shape only lowers counts, while removing a drawing frees its clusters.
 */
#include "workbook/drawing/shape_ids.h"

namespace vantrel {
namespace {

// Dgg
constexpr size_t kNextShapeIdAt = 0;
constexpr size_t kClusterCountAt = 4;  // which is one too many
constexpr size_t kShapesSavedAt = 8;
constexpr size_t kDrawingsSavedAt = 12;
constexpr size_t kClustersAt = 16;
constexpr size_t kClusterSize = 8;
constexpr uint32_t kIdsPerCluster = 1024;
constexpr uint32_t kNoOwner = 0;

// Dg, whose instance is the drawing's id
constexpr size_t kShapeCountAt = 0;
constexpr size_t kLastShapeIdAt = 4;
constexpr size_t kDgSize = 8;

size_t OwnerAt(size_t cluster) { return kClustersAt + cluster * kClusterSize; }
size_t UsedAt(size_t cluster) { return OwnerAt(cluster) + sizeof(uint32_t); }
// Cluster 0 holds the ids 1024 to 2047 and cluster 1 those from 2048 to 3071.
uint32_t FirstId(size_t cluster) { return (cluster + 1) * kIdsPerCluster; }

void Increment(MutableByteView body, size_t at) { body.SetU32(at, body.U32(at) + 1); }
// A count of 0 is raised to 1 first, so one that was too low in the file stays at 0 and does not
// wrap.
void Decrement(MutableByteView body, size_t at) { body.SetU32(at, std::max(body.U32(at), 1u) - 1); }

}  // namespace

TEscherRecord TEscherDggRecord::CreateNew() {
  return {{escher::kDgg}, ByteWriter().U32(2).U32(1).U32(0).U32(0).Release()};
}

void TEscherDggRecord::Check(const TEscherRecord& record) {
  if (record.data.size() < (record.Is(escher::kDgg) ? kClustersAt : kDgSize)) Fail(msg::kEscherLoad);
}

TEscherRecord TEscherDggRecord::AddDrawing() {
  int64_t lastId = 0;
  for (size_t cluster = 0; cluster < ClusterCount(); ++cluster) {
    lastId = std::max<int64_t>(lastId, Owner(cluster));
  }
  // The id is checked before the record is changed. In 64 bits, the sum cannot wrap even for an
  // owner of 0xFFFFFFFF.
  const uint16_t id = CheckedEntries(lastId + 1, TEscherHeader::kMaxInstance);

  size_t cluster = 0;
  while (cluster < ClusterCount() && Owner(cluster) != kNoOwner) ++cluster;
  TakeCluster(cluster, id);
  Increment(FBody, kDrawingsSavedAt);
  // With no shapes yet, the last shape id only points to the cluster: 1025 leads ClusterWithRoom
  // to cluster 0, where the first shape still gets 1024.
  return {{escher::kDg, 0, id}, ByteWriter().U32(0).U32(FirstId(cluster) + 1).Release()};
}

void TEscherDggRecord::RemoveDrawing(const TEscherRecord& dg) noexcept {
  for (size_t cluster = 0; cluster < ClusterCount(); ++cluster) {
    if (Owner(cluster) == dg.header.instance) MutableByteView(FBody).SetU32(OwnerAt(cluster), kNoOwner);
  }
  Decrement(FBody, kDrawingsSavedAt);
}

uint32_t TEscherDggRecord::AddShape(TEscherRecord& dg) {
  const size_t cluster = ClusterWithRoom(dg.header.instance, dg.Bytes().U32(kLastShapeIdAt));
  // This view is taken after ClusterWithRoom, which may resize FBody and so move its bytes.
  const MutableByteView body = FBody;
  const uint32_t id = FirstId(cluster) + body.U32(UsedAt(cluster));
  Increment(body, UsedAt(cluster));
  Increment(body, kShapesSavedAt);
  body.SetU32(kNextShapeIdAt, std::max(body.U32(kNextShapeIdAt), id + 1));
  Increment(dg.Bytes(), kShapeCountAt);
  dg.Bytes().SetU32(kLastShapeIdAt, id);
  return id;
}

void TEscherDggRecord::RemoveShape(TEscherRecord& dg) {
  Decrement(dg.Bytes(), kShapeCountAt);
  Decrement(FBody, kShapesSavedAt);
}

size_t TEscherDggRecord::ClusterCount() const { return (FBody.size() - kClustersAt) / kClusterSize; }

uint32_t TEscherDggRecord::Owner(size_t cluster) const { return ByteView(FBody).U32(OwnerAt(cluster)); }

void TEscherDggRecord::TakeCluster(size_t cluster, uint32_t drawingId) {
  if (cluster == ClusterCount()) {
    FBody.resize(OwnerAt(cluster + 1));
    Increment(FBody, kClusterCountAt);
  }
  MutableByteView(FBody).SetU32(OwnerAt(cluster), drawingId);
  MutableByteView(FBody).SetU32(UsedAt(cluster), 0);
}

size_t TEscherDggRecord::ClusterWithRoom(uint32_t drawingId, uint32_t lastShapeId) {
  if (lastShapeId >= FirstId(0)) {
    // Id 2050 gives 2050 / 1024 - 1 = cluster 1. The test above keeps the subtraction from
    // wrapping.
    const size_t current = lastShapeId / kIdsPerCluster - 1;
    const bool isOwn = current < ClusterCount() && Owner(current) == drawingId;
    if (isOwn && ByteView(FBody).U32(UsedAt(current)) < kIdsPerCluster) return current;
  }
  // A drawing's ids only grow, so its next cluster lies beyond those it has.
  size_t end = ClusterCount();
  while (end > 0 && Owner(end - 1) != kNoOwner && Owner(end - 1) != drawingId) --end;
  // Owners 1, 2, 0, 2 give drawing 1 the free cluster 2. With owners 1, 0, 1 the walk stops at the
  // drawing's own last cluster, so cluster 3 is appended although 1 is free.
  const size_t next = end > 0 && Owner(end - 1) == kNoOwner ? end - 1 : ClusterCount();
  TakeCluster(next, drawingId);
  return next;
}

}  // namespace vantrel
