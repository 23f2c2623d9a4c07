// RK is the 32-bit form of a number ([MS-XLS] 2.5.217): an integer or the top of a double, perhaps in
// hundredths.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>

namespace vantrel {

inline constexpr uint32_t kRKHundredths = 1;
inline constexpr uint32_t kRKInteger = 2;

inline double DecodeRK(uint32_t rk) {
  const double number = rk & kRKInteger
                            ? static_cast<int32_t>(rk) >> 2
                            : std::bit_cast<double>(uint64_t{rk & ~(kRKHundredths | kRKInteger)} << 32);
  return rk & kRKHundredths ? number / 100 : number;
}

/// None unless decoding gives back the very same number.
inline std::optional<uint32_t> EncodeRK(double number) {
  constexpr uint64_t kDroppedBits = (uint64_t{1} << 34) - 1;
  constexpr double kIntegerLimit = 1 << 29;
  for (const uint32_t hundredths : {0u, kRKHundredths}) {
    const double scaled = hundredths ? number * 100 : number;
    const auto bits = std::bit_cast<uint64_t>(scaled);
    uint32_t rk = hundredths;
    if ((bits & kDroppedBits) == 0) {
      rk |= bits >> 32;
    } else if (scaled >= -kIntegerLimit && scaled < kIntegerLimit && static_cast<int32_t>(scaled) == scaled) {
      rk |= static_cast<uint32_t>(static_cast<int32_t>(scaled)) << 2 | kRKInteger;
    } else {
      continue;
    }
    if (DecodeRK(rk) == number) return rk;
  }
  return std::nullopt;
}

}  // namespace vantrel
