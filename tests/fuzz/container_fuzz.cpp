// A compound file is opened, each stream of its root read, and the whole tree written and read back: what was
// read must come back unchanged.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "platform/core/text.h"
#include "platform/storage/storage.h"

namespace vantrel {
namespace {

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

/// The tree with each storage's children in one order: a file may list them in any.
TXlsStorage Sorted(TXlsStorage element) {
  for (TXlsStorage& child : element.Children) child = Sorted(std::move(child));
  std::ranges::sort(element.Children, [](const TXlsStorage& a, const TXlsStorage& b) {
    return std::tie(a.Name, a.Kind, a.Data) < std::tie(b.Name, b.Kind, b.Data);
  });
  return element;
}

void RoundTrip(ByteView file) {
  const TOle2Storage storage(file);
  const TXlsStorage root = storage.LoadStorageTree();
  for (const TXlsStorage& element : root.Children) {
    // Of two elements of one name, a damaged file's, OpenStream finds the first.
    const auto sameName = [&](const TXlsStorage& other) {
      return UpperCaseWide(other.Name) == UpperCaseWide(element.Name);
    };
    if (element.Kind != TXlsStorage::TKind::Stream || std::ranges::count_if(root.Children, sameName) > 1)
      continue;
    const std::optional<TOle2Stream> stream = storage.OpenStream(element.Name);
    Check(stream && stream->Bytes().Copy() == element.Data,
          "a stream reads otherwise alone than in the tree");
  }
  TBytes saved;
  SaveStorageTree(root, [&](ByteView piece) { saved.insert(saved.end(), piece.begin(), piece.end()); });
  TXlsStorage again = TOle2Storage(saved).LoadStorageTree();
  again.Name = root.Name;  // the root's own name is not kept
  Check(Sorted(std::move(again)) == Sorted(root), "the saved tree reads otherwise");
}

}  // namespace
}  // namespace vantrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    vantrel::RoundTrip({data, size});
  } catch (const vantrel::Exception&) {
    // a refusal is the right answer to most inputs
  }
  return 0;
}
