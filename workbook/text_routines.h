// The text routines that the engine shares with its users.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/text_measurer.h"
#include "platform/core/variant.h"
#include "workbook/types.h"

namespace vantrel {

/// "A" for column 1, "IV" for 256.
std::string ColumnLetters(int col);

/// The full name of a file, looked for beside the program, in the current directory and along PATH, with
/// ".xls" added when the name has no extension. Fails with "Can't find the file".
std::filesystem::path FindTemplateFile(const std::filesystem::path& fileName);

/// Replaces `from`, in any letter case, except between double quotes.
std::string ReplaceOutsideQuotes(std::string_view text, std::string_view from, std::string_view to);

/// A cell holds at most this many characters (UTF-16 units).
inline constexpr size_t kMaxCellChars = 32767;

/// Cuts a text to what a cell holds, never inside a pair of UTF-16 units. True when it was cut.
bool CutToCell(std::u16string& text);
/// The same for a value: a text is cut (and becomes a std::u16string), anything else stays.
bool CutToCell(TVariant& value);

/// The font that the text of a cell with this font is measured in.
TTextFont MeasuringFont(const TCellFont& font);

/// Day 0 of the 1904 date system, as a TDateTime.
inline constexpr double kDayZeroOf1904 = 1462;

/// FormatDateTime for the day serial number of a cell; "##" when the number is no date.
std::string FormatExcelDate(std::string_view format, bool use1904, double value);
/// The day serial number of a date, which counts Excel's 29 February 1900 in the 1900 date system.
double ExcelDaySerial(TDateTime value, bool use1904);

/// The formats in which typed dates and times are shown; an empty one stands for the process's short format.
struct TDateTimeFormats {
  std::u16string_view date;
  std::u16string_view time;
};

struct TTypedDateTime {
  TDateTime value;
  std::u16string displayFormat;
  bool hasDate = false;
  bool hasTime = false;
};

/// Reads a text as a date, a time or both, and picks the number format that shows it.
std::optional<TTypedDateTime> TryTextToDateTime(std::u16string_view text,
                                                const TDateTimeFormats& formats = {});

struct TRenderedText {
  std::u16string text;
  std::optional<uint32_t> color;  ///< 0x00BBGGRR, when the format names one for this value
};

/// A value as a cell with this number format shows it. A format that is not understood gives the plain text.
TRenderedText RenderNumberFormat(const TVariant& value, std::u16string_view format, bool use1904 = false);

}  // namespace vantrel
