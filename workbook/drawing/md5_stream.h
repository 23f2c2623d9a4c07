// The MD5 digest by which the picture store recognises a picture it holds already.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/bytes.h"

namespace vantrel {

using TMd5Digest = std::array<uint8_t, 16>;

/// The MD5 digest (RFC 1321) of all that is written to it. It identifies pictures and protects nothing.
class TMd5Stream {
 public:
  TMd5Stream& Write(ByteView bytes);
  /// Gives the digest and starts afresh.
  TMd5Digest Finish();

 private:
  static constexpr size_t kBlockSize = 64;

  void ProcessBlock();

  std::array<uint32_t, 4> FState{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
  std::array<uint8_t, kBlockSize> FBlock{};
  uint64_t FLength = 0;
};

}  // namespace vantrel
