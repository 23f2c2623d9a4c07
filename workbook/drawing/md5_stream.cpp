/*
 * Computes MD5 over input of any length in blocks of 64 bytes. Write fills FBlock and has
 * ProcessBlock mix each full one into FState; Finish pads through the same path and resets the
 * object for the next digest.
 */
#include "workbook/drawing/md5_stream.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace vantrel {
namespace {

constexpr int kSteps = 64;
constexpr int kStepsPerRound = 16;
constexpr int kRotations[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

const std::array<uint32_t, kSteps>& Sines() {
  static const auto sines = [] {
    std::array<uint32_t, kSteps> table{};
    for (int i = 0; i < kSteps; ++i)
      table[i] = static_cast<uint32_t>(std::ldexp(std::abs(std::sin(i + 1)), 32));
    return table;
  }();
  return sines;
}

}  // namespace

TMd5Stream& TMd5Stream::Write(ByteView bytes) {
  while (!bytes.empty()) {
    const size_t filled = FLength % kBlockSize;
    const size_t count = std::min(bytes.size(), kBlockSize - filled);
    MutableByteView(FBlock).SetBytes(filled, bytes.Sub(0, count));
    bytes = bytes.From(count);
    FLength += count;
    if (FLength % kBlockSize == 0) ProcessBlock();
  }
  return *this;
}

TMd5Digest TMd5Stream::Finish() {
  static constexpr std::array<uint8_t, kBlockSize> kPadding{0x80};
  // Taken before the padding, as Write adds that to FLength too.
  const auto bitCount = std::bit_cast<std::array<uint8_t, sizeof FLength>>(FLength * 8);
  // The padding leaves just 8 bytes of a block for the bit count. After 3 bytes of input it is 64
  // - 11 = 53 long; after 56 it is a whole 64, as it may not be empty.
  Write(ByteView(kPadding).Sub(0, kBlockSize - (FLength + bitCount.size()) % kBlockSize)).Write(bitCount);
  const auto digest = std::bit_cast<TMd5Digest>(FState);
  *this = {};
  return digest;
}

void TMd5Stream::ProcessBlock() {
  // The words are in the machine's byte order, which must be little-endian for the digest to be
  // MD5.
  const auto words = std::bit_cast<std::array<uint32_t, kStepsPerRound>>(FBlock);
  const auto& sines = Sines();
  uint32_t a = FState[0], b = FState[1], c = FState[2], d = FState[3];
#pragma GCC unroll 64
  for (int i = 0; i < kSteps; ++i) {
    const int round = i / kStepsPerRound;
    const uint32_t mixes[] = {(b & c) | (~b & d), (d & b) | (~d & c), b ^ c ^ d, c ^ (b | ~d)};
    const int picks[] = {i, 5 * i + 1, 3 * i + 5, 7 * i};
    const uint32_t sum = a + sines[i] + words[picks[round] % kStepsPerRound] + mixes[round];
    a = d;
    d = c;
    c = b;
    b += std::rotl(sum, kRotations[round][i % 4]);
  }
  FState = {FState[0] + a, FState[1] + b, FState[2] + c, FState[3] + d};
}

}  // namespace vantrel
