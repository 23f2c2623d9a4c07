// Checked little-endian access to bytes. Every byte that comes from a file is read through a ByteView.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/exception.h"

namespace vantrel {

static_assert(std::endian::native == std::endian::little);

using TBytes = std::vector<uint8_t>;

/// An access beyond the end of a view: the data is shorter than its layout says.
class ETruncatedData : public Exception {
 public:
  ETruncatedData() : Exception("Error reading record") {}
};

[[noreturn]] void ThrowTruncatedData();

/// A span of bytes whose every access is checked. Use it as ByteView or MutableByteView.
template <class Byte>
class BasicByteView : public std::span<Byte> {
 public:
  using std::span<Byte>::span;
  BasicByteView(std::span<Byte> bytes) : std::span<Byte>(bytes) {}

  uint8_t U8(size_t at) const { return Get<uint8_t>(at); }
  uint16_t U16(size_t at) const { return Get<uint16_t>(at); }
  uint32_t U32(size_t at) const { return Get<uint32_t>(at); }
  uint64_t U64(size_t at) const { return Get<uint64_t>(at); }
  double F64(size_t at) const { return Get<double>(at); }

  BasicByteView Sub(size_t at, size_t count) const { return {Checked(at, count), count}; }
  BasicByteView From(size_t at) const { return {Checked(at, 0), this->size() - at}; }
  TBytes Copy() const { return {this->begin(), this->end()}; }
  std::string_view Chars() const { return {reinterpret_cast<const char*>(this->data()), this->size()}; }

  void SetU8(size_t at, uint8_t value) const { Set(at, value); }
  void SetU16(size_t at, uint16_t value) const { Set(at, value); }
  void SetU32(size_t at, uint32_t value) const { Set(at, value); }
  void SetU64(size_t at, uint64_t value) const { Set(at, value); }
  void SetF64(size_t at, double value) const { Set(at, value); }
  void SetBytes(size_t at, std::span<const uint8_t> bytes) const {
    if (!bytes.empty()) std::memcpy(Checked(at, bytes.size()), bytes.data(), bytes.size());
  }
  /// Sets or clears the bits of `mask` in the 16-bit word at `at`.
  void SetFlag16(size_t at, uint16_t mask, bool on) const {
    SetU16(at, on ? U16(at) | mask : U16(at) & ~mask);
  }

 private:
  Byte* Checked(size_t at, size_t count) const {
    if (at > this->size() || count > this->size() - at) [[unlikely]]
      ThrowTruncatedData();
    return this->data() + at;
  }

  template <class T>
  T Get(size_t at) const {
    T value;
    std::memcpy(&value, Checked(at, sizeof value), sizeof value);
    return value;
  }

  template <class T>
  void Set(size_t at, T value) const {
    std::memcpy(Checked(at, sizeof value), &value, sizeof value);
  }
};

using ByteView = BasicByteView<const uint8_t>;
using MutableByteView = BasicByteView<uint8_t>;

/// Takes output piece by piece. A piece is valid only during the call.
using TByteSink = std::function<void(ByteView)>;

inline ByteView AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

/// The UTF-16LE bytes of a text.
inline ByteView AsBytes(std::u16string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size() * sizeof(char16_t)};
}

/// Reads a view from front to back.
class ByteReader {
 public:
  explicit ByteReader(ByteView bytes) : FRest(bytes) {}

  uint8_t U8() { return Take(1).U8(0); }
  uint16_t U16() { return Take(2).U16(0); }
  uint32_t U32() { return Take(4).U32(0); }
  double F64() { return Take(8).F64(0); }

  ByteView Take(size_t count) {
    const ByteView taken = FRest.Sub(0, count);
    FRest = FRest.From(count);
    return taken;
  }

  ByteView Rest() const { return FRest; }
  bool AtEnd() const { return FRest.empty(); }

 private:
  ByteView FRest;
};

/// Appends to a growing buffer; calls chain.
class ByteWriter {
 public:
  ByteWriter& U8(uint8_t value) { return Put(value); }
  ByteWriter& U16(uint16_t value) { return Put(value); }
  ByteWriter& U32(uint32_t value) { return Put(value); }
  ByteWriter& F64(double value) { return Put(value); }

  ByteWriter& Append(ByteView bytes) {
    FBytes.insert(FBytes.end(), bytes.begin(), bytes.end());
    return *this;
  }

  /// Appends `count` zero bytes and returns them, valid until the next append.
  MutableByteView Extend(size_t count) {
    FBytes.resize(FBytes.size() + count);
    return {FBytes.data() + FBytes.size() - count, count};
  }

  void Reserve(size_t capacity) { FBytes.reserve(capacity); }
  void Clear() { FBytes.clear(); }
  size_t Size() const { return FBytes.size(); }
  /// All that was written, for patching; valid until the next append.
  MutableByteView Bytes() { return FBytes; }
  TBytes Release() { return std::move(FBytes); }

 private:
  template <class T>
  ByteWriter& Put(T value) {
    return Append(std::bit_cast<std::array<uint8_t, sizeof value>>(value));
  }

  TBytes FBytes;
};

}  // namespace vantrel
