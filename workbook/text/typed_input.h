// Stores text in a cell as if the user had typed it there.
#pragma once

#include "workbook/excel_file.h"
#include "workbook/text_routines.h"

namespace vantrel {

/// Stores a text as if it were typed: as a number, a boolean, a date or, failing those, as it is.
/// Without a `format` the cell keeps its own; a date changes the number format of either.
void StoreTypedText(TExcelFile& workbook, TCellPosition cell, std::u16string_view text,
                    const TCellFormat* format, const TDateTimeFormats& dateFormats);

}  // namespace vantrel
