// What a new workbook and a new worksheet are made of.
#pragma once

#include "platform/storage/storage.h"

namespace vantrel {

/// The records of a worksheet without cells, from BOF to EOF.
TBytes EmptyWorksheet();
/// The elements of a compound file that holds a workbook with one empty worksheet, "Sheet1".
TXlsStorageList EmptyWorkbook();

}  // namespace vantrel
