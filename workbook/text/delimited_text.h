// workbook/text turns cells into text and text into cells: number formats, typed input, delimited text, the
// clipboard and autofit. It sees a workbook through TExcelFile only.
#pragma once

#include <span>

#include "workbook/excel_file.h"

namespace vantrel {

/// The cells of the active sheet as their formats show them, a line to a row.
std::u16string DelimitedText(const TExcelFile& workbook, char16_t delimiter, const TXlsCellRange& range);

/// The same in the process code page, piece by piece.
void SaveDelimitedText(const TByteSink& sink, const TExcelFile& workbook, char16_t delimiter,
                       const TXlsCellRange& range);
void SaveDelimitedSheet(const TByteSink& sink, const TExcelFile& workbook, char16_t delimiter);

enum class TColumnKind : uint8_t { Convert, Text, Skip };

/// Stores the fields from `first` on. Columns beyond `columnKinds` are converted as typed input is.
void LoadDelimitedText(std::u16string_view text, TExcelFile& workbook, char16_t delimiter,
                       TCellPosition first, std::span<const TColumnKind> columnKinds = {});

}  // namespace vantrel
