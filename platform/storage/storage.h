// platform/storage reads and writes compound files ([MS-CFB]): small file systems of storages (folders) and
// streams (files) inside one file. Element names are matched without regard to case, as the format demands.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/bytes.h"

namespace vantrel {

/// The bytes are not a compound file, or a damaged one. The message says what is wrong.
class EInvalidStorage : public Exception {
 public:
  using Exception::Exception;
};

namespace cfb {
struct TElement;
}

struct TXlsStorage;
using TXlsStorageList = std::vector<TXlsStorage>;
using TClassId = std::array<uint8_t, 16>;

/// An element held in memory: a stream with its `Data`, or a storage with its `Children` and `ClassId`.
struct TXlsStorage {
  enum class TKind { Storage, Stream };

  std::u16string Name;
  TKind Kind = TKind::Storage;
  TBytes Data;
  TXlsStorageList Children;
  TClassId ClassId{};

  bool IsStream(std::u16string_view name) const;
  bool operator==(const TXlsStorage&) const = default;
};

/// The content of a stream: a view of the file where it lies there in one piece, otherwise a copy.
class TOle2Stream {
 public:
  explicit TOle2Stream(ByteView inPlace) : FContent(inPlace) {}
  explicit TOle2Stream(TBytes gathered) : FContent(std::move(gathered)) {}

  ByteView Bytes() const {
    return std::visit([](const auto& bytes) { return ByteView(bytes); }, FContent);
  }

 private:
  std::variant<ByteView, TBytes> FContent;
};

/// A compound file of version 3 or 4, opened for reading.
class TOle2Storage {
 public:
  /// Checks the whole structure, and fails with EInvalidStorage. `file` must outlive the storage and its
  /// streams.
  explicit TOle2Storage(ByteView file);
  ~TOle2Storage();

  /// A stream of the root storage; none when there is no such stream.
  std::optional<TOle2Stream> OpenStream(std::u16string_view name) const;

  /// A copy of the root storage and all that is in it, but for its stream `except`.
  TXlsStorage LoadStorageTree(std::u16string_view except = {}) const;

 private:
  std::unique_ptr<const cfb::TElement> FRoot;
};

/// A stream that is written from where it lies.
struct TStreamView {
  std::u16string_view name;
  ByteView bytes;
};

/// Writes a compound file of version 3 that holds `root`, with `extra` as one more stream of the root
/// storage.
void SaveStorageTree(const TXlsStorage& root, const TByteSink& sink,
                     const std::optional<TStreamView>& extra = std::nullopt);

}  // namespace vantrel
