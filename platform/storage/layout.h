// Where things lie in a compound file. For this room only.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantrel::cfb {

inline constexpr uint64_t kSignature = 0xE11AB1A1E011CFD0;
inline constexpr int kSmallSectorShift = 9;   // version 3
inline constexpr int kLargeSectorShift = 12;  // version 4
inline constexpr int kMiniSectorShift = 6;
inline constexpr size_t kMiniSectorSize = 1 << kMiniSectorShift;
/// Shorter streams lie in the mini stream.
inline constexpr size_t kMiniStreamCutoff = 4096;

/// What an allocation table holds in place of the next sector's number.
inline constexpr uint32_t kDifatSector = 0xFFFFFFFC;
inline constexpr uint32_t kFatSector = 0xFFFFFFFD;
inline constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
inline constexpr uint32_t kFreeSector = 0xFFFFFFFF;
inline constexpr size_t kSectorNumberSize = 4;

namespace header {
inline constexpr size_t kSignatureAt = 0;
inline constexpr size_t kMinorVersion = 24;
inline constexpr size_t kMajorVersion = 26;
inline constexpr size_t kByteOrder = 28;
inline constexpr size_t kSectorShift = 30;
inline constexpr size_t kMiniShift = 32;
inline constexpr size_t kFatSectors = 44;
inline constexpr size_t kDirectoryStart = 48;
inline constexpr size_t kCutoff = 56;
inline constexpr size_t kMiniFatStart = 60;
inline constexpr size_t kMiniFatSectors = 64;
inline constexpr size_t kDifatStart = 68;
inline constexpr size_t kDifatSectors = 72;
inline constexpr size_t kDifat = 76;
inline constexpr size_t kDifatEntries = 109;
inline constexpr size_t kSize = 512;
}  // namespace header

namespace entry {
inline constexpr size_t kName = 0;
inline constexpr size_t kNameSize = 64;
inline constexpr size_t kType = 66;
inline constexpr size_t kColor = 67;
inline constexpr size_t kLeft = 68;
inline constexpr size_t kRight = 72;
inline constexpr size_t kChild = 76;
inline constexpr size_t kClassId = 80;
inline constexpr size_t kStart = 116;
inline constexpr size_t kStreamSize = 120;
inline constexpr size_t kSize = 128;

inline constexpr size_t kMaxNameLength = 31;
inline constexpr uint32_t kNone = 0xFFFFFFFF;
enum TType : uint8_t { kUnused = 0, kStorage = 1, kStream = 2, kRoot = 5 };
}  // namespace entry

/// How many units it takes to hold `size`.
constexpr uint64_t UnitsFor(uint64_t size, uint64_t unit) { return size / unit + (size % unit != 0); }

}  // namespace vantrel::cfb
