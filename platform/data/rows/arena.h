// The memory in which a result set keeps its cells and their texts.
#pragma once

#include <cstdlib>
#include <memory>
#include <memory_resource>
#include <vector>

namespace vantrel {

/// Hands out memory piece by piece and takes it back all at once. It starts small and goes on to huge pages,
/// because faulting in ordinary ones can take longer than reading the rows that fill them.
class TArena final : public std::pmr::memory_resource {
 public:
  void Release();

 private:
  void* do_allocate(size_t size, size_t alignment) override;
  void do_deallocate(void*, size_t, size_t) override {}
  bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }

  void AddChunk(size_t minimumSize);

  std::vector<std::unique_ptr<void, decltype(&std::free)>> FChunks;
  size_t FTotalSize = 0;
  void* FNext = nullptr;
  size_t FRoom = 0;
};

}  // namespace vantrel
