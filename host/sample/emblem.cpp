#include "host/sample/emblem.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>

namespace vantrel {
namespace {

struct TRgba {
  uint8_t r, g, b, a;
};

constexpr TRgba kClear = {0, 0, 0, 0};
constexpr TRgba kDisc = {31, 56, 100, 255};
constexpr TRgba kTree = {255, 255, 255, 255};

/// Three tiers of a spruce and its trunk, in a unit square with y pointing down.
bool InTree(double x, double y) {
  constexpr std::array<std::array<double, 3>, 3> kTiers = {
      {{0.18, 0.42, 0.17}, {0.32, 0.58, 0.23}, {0.46, 0.74, 0.29}}};
  for (const auto& [top, bottom, halfWidth] : kTiers) {
    if (y >= top && y <= bottom && std::abs(x - 0.5) <= halfWidth * (y - top) / (bottom - top)) return true;
  }
  return y > 0.74 && y <= 0.84 && std::abs(x - 0.5) <= 0.05;
}

TRgba Pixel(int column, int row) {
  const double x = (column + 0.5) / kEmblemSize;
  const double y = (row + 0.5) / kEmblemSize;
  if (std::hypot(x - 0.5, y - 0.5) > 0.48) return kClear;
  return InTree(x, y) ? kTree : kDisc;
}

void PutU32(TBytes& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

uint32_t Crc32(std::span<const uint8_t> bytes) {
  uint32_t crc = 0xFFFFFFFF;
  for (const uint8_t byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

uint32_t Adler32(std::span<const uint8_t> bytes) {
  uint32_t a = 1, b = 0;
  for (const uint8_t byte : bytes) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

void PutChunk(TBytes& out, std::string_view type, std::span<const uint8_t> data) {
  PutU32(out, static_cast<uint32_t>(data.size()));
  TBytes body(type.begin(), type.end());
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  PutU32(out, Crc32(body));
}

/// A zlib stream of one stored block: the picture is small, and needs no compression.
TBytes Stored(std::span<const uint8_t> raw) {
  TBytes out = {0x78, 0x01, 0x01};
  const auto size = static_cast<uint16_t>(raw.size());
  for (const uint16_t half : {size, static_cast<uint16_t>(~size)}) {
    out.push_back(static_cast<uint8_t>(half));
    out.push_back(static_cast<uint8_t>(half >> 8));
  }
  out.insert(out.end(), raw.begin(), raw.end());
  PutU32(out, Adler32(raw));
  return out;
}

}  // namespace

TBytes EmblemPng() {
  TBytes raw;
  for (int row = 0; row < kEmblemSize; ++row) {
    raw.push_back(0);  // no filter
    for (int column = 0; column < kEmblemSize; ++column) {
      const TRgba pixel = Pixel(column, row);
      raw.insert(raw.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
    }
  }
  TBytes header;
  PutU32(header, kEmblemSize);
  PutU32(header, kEmblemSize);
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
  TBytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", Stored(raw));
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace vantrel
