// Finds the elements of a compound file. For this room only.
#pragma once

#include "platform/storage/storage.h"

namespace vantrel::cfb {

/// An element where it lies in the file.
struct TElement {
  std::u16string name;
  TXlsStorage::TKind kind = TXlsStorage::TKind::Storage;
  TClassId classId{};
  std::vector<ByteView> pieces;  ///< a stream's content, with neighbouring sectors joined
  std::vector<TElement> children;
};

/// Time and memory are linear in the size of the file, and the streams together are no larger than it.
TElement ReadRoot(ByteView file);

}  // namespace vantrel::cfb
