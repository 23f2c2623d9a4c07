/*
 * Serves each request from the front of the newest chunk, where FNext and FRoom mark what is left,
 * and adds a chunk when it does not fit.
 */
#include "platform/data/rows/arena.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>

namespace vantrel {
namespace {

constexpr size_t kFirstChunk = 16 << 10;
constexpr size_t kHugePage = 2 << 20;

}  // namespace

void TArena::Release() {
  // FNext is left as it is: with no room, the next request for any bytes gets a new chunk first.
  FChunks.clear();
  FTotalSize = FRoom = 0;
}

void* TArena::do_allocate(size_t size, size_t alignment) {
  // On success std::align has already moved FNext and taken the padding out of FRoom, so only the
  // size remains to be subtracted.
  if (!std::align(alignment, size, FNext, FRoom)) AddChunk(size);
  FRoom -= size;
  return std::exchange(FNext, static_cast<std::byte*>(FNext) + size);
}

void TArena::AddChunk(size_t minimumSize) {
  // Each chunk is as large as all before it together, within the limits: 16, 16, 32, 64 KB and so
  // on up to 2 MB. A larger request gets a chunk of its own size.
  const size_t wanted = std::max(minimumSize, std::clamp(FTotalSize, kFirstChunk, kHugePage));
  const size_t alignment = wanted >= kHugePage ? kHugePage : alignof(std::max_align_t);
  // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 3 MB becomes
  // 4 MB.
  const size_t size = (wanted + alignment - 1) / alignment * alignment;
  void* chunk = FChunks.emplace_back(std::aligned_alloc(alignment, size), &std::free).get();
  if (!chunk) throw std::bad_alloc();
  if (alignment == kHugePage) madvise(chunk, size, MADV_HUGEPAGE);
  FTotalSize += size;
  FNext = chunk;
  FRoom = size;
}

}  // namespace vantrel
