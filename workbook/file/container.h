// The compound file around a workbook's records.
#pragma once

#include <string_view>

#include "platform/storage/storage.h"

namespace vantrel {

struct TWorkbookContainer {
  TOle2Stream workbook;  ///< may point into what was opened, which must outlive it
  TXlsStorage kept;      ///< a copy of everything else: summary information, macros, embedded objects
};

/// `fileName` is for the message when the file is invalid.
TWorkbookContainer OpenContainer(ByteView file, std::string_view fileName);
/// Opens what a template store holds.
TWorkbookContainer OpenContainer(const TXlsStorageList& storages);

void SaveContainer(const TXlsStorage& kept, ByteView workbook, const TByteSink& sink);

}  // namespace vantrel
