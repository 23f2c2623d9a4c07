/*
 * Holds a compound file as the element tree that ReadRoot builds, whose pieces still point into
 * the caller's file. OpenStream hands out one stream of the root, and LoadStorageTree copies the
 * tree into memory of its own.
 */
#include "platform/storage/storage.h"

#include <algorithm>

#include "platform/core/text.h"
#include "platform/storage/reader.h"

namespace vantrel {
namespace {

using cfb::TElement;

bool IsStreamNamed(TXlsStorage::TKind kind, std::u16string_view own, std::u16string_view name) {
  return kind == TXlsStorage::TKind::Stream && UpperCaseWide(own) == UpperCaseWide(name);
}

TBytes Gather(const std::vector<ByteView>& pieces) {
  size_t size = 0;
  for (const ByteView piece : pieces) size += piece.size();
  ByteWriter out;
  out.Reserve(size);
  for (const ByteView piece : pieces) out.Append(piece);
  return out.Release();
}

// `except` applies to the direct children only, because the recursion passes an empty name: a
// stream of that name deeper down is copied.
TXlsStorage Copy(const TElement& element, std::u16string_view except) {
  TXlsStorage copy{
      .Name = element.name, .Kind = element.kind, .Data = Gather(element.pieces), .ClassId = element.classId};
  for (const TElement& child : element.children) {
    if (except.empty() || !IsStreamNamed(child.kind, child.name, except))
      copy.Children.push_back(Copy(child, {}));
  }
  return copy;
}

}  // namespace

bool TXlsStorage::IsStream(std::u16string_view name) const { return IsStreamNamed(Kind, Name, name); }

TOle2Storage::TOle2Storage(ByteView file) : FRoot(std::make_unique<TElement>(cfb::ReadRoot(file))) {}

// Defined here, where TElement is complete, because unique_ptr needs the full type to delete it.
TOle2Storage::~TOle2Storage() = default;

std::optional<TOle2Stream> TOle2Storage::OpenStream(std::u16string_view name) const {
  const auto found = std::ranges::find_if(
      FRoot->children, [&](const TElement& child) { return IsStreamNamed(child.kind, child.name, name); });
  if (found == FRoot->children.end()) return std::nullopt;
  // Several pieces, or none for an empty stream, are gathered into memory that the result owns.
  return found->pieces.size() == 1 ? TOle2Stream(found->pieces.front()) : TOle2Stream(Gather(found->pieces));
}

TXlsStorage TOle2Storage::LoadStorageTree(std::u16string_view except) const { return Copy(*FRoot, except); }

}  // namespace vantrel
