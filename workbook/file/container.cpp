#include "workbook/file/container.h"

#include "workbook/messages.h"

namespace vantrel {
namespace {

std::u16string StreamName() { return ToUtf16(msg::kWorkbookStreamName); }

}  // namespace

TWorkbookContainer OpenContainer(ByteView file, std::string_view fileName) {
  try {
    const TOle2Storage storage(file);
    std::optional<TOle2Stream> workbook = storage.OpenStream(StreamName());
    if (!workbook) Fail(msg::kRecordsInvalid);
    return {std::move(*workbook), storage.LoadStorageTree(StreamName())};
  } catch (const EInvalidStorage&) {
    Fail(msg::kFileInvalid, fileName);
  }
}

TWorkbookContainer OpenContainer(const TXlsStorageList& storages) {
  const TXlsStorage* workbook = nullptr;
  TXlsStorage kept;
  for (const TXlsStorage& element : storages) {
    if (!element.IsStream(StreamName())) {
      kept.Children.push_back(element);
    } else if (!workbook) {
      workbook = &element;
    }
  }
  if (!workbook) Fail(msg::kCantOpenStream, msg::kWorkbookStreamName);
  return {TOle2Stream(ByteView(workbook->Data)), std::move(kept)};
}

void SaveContainer(const TXlsStorage& kept, ByteView workbook, const TByteSink& sink) {
  SaveStorageTree(kept, sink, TStreamView{StreamName(), workbook});
}

}  // namespace vantrel
