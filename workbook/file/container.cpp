/*
 * Splits a compound file into the workbook's record stream and a tree of the other elements, and
 * joins the two again on saving. Raw bytes and a template store's list follow the same path: try
 * the current stream name, then the older one, and keep the rest without the stream that was
 * found. Because the stream is left out, a save can add it under the current name without doubling
 * it.
 */
#include "workbook/file/container.h"

#include <algorithm>

#include "workbook/messages.h"

namespace vantrel {
namespace {

std::u16string StreamName() { return ToUtf16(msg::kWorkbookStreamName); }

// Some writers name the workbook stream as Excel 5 did; its records tell which version it holds. A save
// names it as Excel 97 does.
constexpr std::u16string_view kOlderStreamName = u"Book";

}  // namespace

TWorkbookContainer OpenContainer(ByteView file, std::string_view fileName) {
  try {
    const TOle2Storage storage(file);
    for (const std::u16string& name : {StreamName(), std::u16string(kOlderStreamName)}) {
      if (std::optional<TOle2Stream> workbook = storage.OpenStream(name))
        return {std::move(*workbook), storage.LoadStorageTree(name)};
    }
    // Reached when the bytes do form a compound file but neither stream name is in it.
    Fail(msg::kRecordsInvalid);
  } catch (const EInvalidStorage&) {
    Fail(msg::kFileInvalid, fileName);
  }
}

TWorkbookContainer OpenContainer(const TXlsStorageList& storages) {
  for (const std::u16string& name : {StreamName(), std::u16string(kOlderStreamName)}) {
    const auto workbook =
        std::ranges::find_if(storages, [&](const TXlsStorage& each) { return each.IsStream(name); });
    if (workbook == storages.end()) continue;
    TXlsStorage kept;
    for (const TXlsStorage& element : storages) {
      // Dropping the stream here keeps its old records from being saved beside the new ones.
      if (!element.IsStream(name)) kept.Children.push_back(element);
    }
    return {TOle2Stream(ByteView(workbook->Data)), std::move(kept)};
  }
  Fail(msg::kCantOpenStream, msg::kWorkbookStreamName);
}

void SaveContainer(const TXlsStorage& kept, ByteView workbook, const TByteSink& sink) {
  SaveStorageTree(kept, sink, TStreamView{StreamName(), workbook});
}

}  // namespace vantrel
