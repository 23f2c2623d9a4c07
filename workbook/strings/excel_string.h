// workbook/strings holds the BIFF8 string ([MS-XLS] 2.5.293) and the workbook's table of shared strings.
#pragma once

#include <string>
#include <string_view>

#include "workbook/records/record_reader.h"

namespace vantrel {

/// The width of the character count that opens a string.
enum class TStrLenLength { Byte = 1, Word = 2 };

/// What the byte after the count means. The strings of records are XLUnicodeString ([MS-XLS] 2.5.294) or
/// its short form, whose byte says only whether the characters are 16-bit; its other bits are reserved,
/// and some writers leave them set. Only the shared strings are XLUnicodeRichExtendedString (2.5.293),
/// whose byte also announces runs and phonetic data.
enum class TStringForm { Plain, Rich };

struct TExcelString {
  static constexpr uint8_t kWide = 0x01;
  static constexpr uint8_t kHasPhonetics = 0x04;
  static constexpr uint8_t kHasRuns = 0x08;
  static constexpr size_t kRunSize = 4;

  std::u16string Value;
  uint8_t Flags = 0;
  TBytes RunData;  ///< per run, its first character and its font
  TBytes ExtData;  ///< phonetic data

  /// Reads a string that opens with its length.
  static TExcelString CreateFromData(TStrLenLength length, TRecordCursor& cursor,
                                     TStringForm form = TStringForm::Plain);
  /// Reads a string that ends its record. Some writers count more characters than they wrote: the string
  /// holds those that the record holds, as other readers take it.
  static TExcelString CreateFromRecordEnd(TStrLenLength length, TRecordCursor& cursor);
  /// Reads a string whose length is stored elsewhere, from its flags on.
  static TExcelString CreateFromData(size_t charCount, TRecordCursor& cursor,
                                     TStringForm form = TStringForm::Plain);
  /// 8-bit when every character fits.
  static TExcelString CreateFromText(std::u16string_view text, bool forceWide = false);

  /// Reads over what the string holds, reusing its memory.
  void Load(size_t charCount, TRecordCursor& cursor, TStringForm form = TStringForm::Plain);

  /// Fails with kInvalidString when the length does not fit.
  void SaveToStream(ByteWriter& out, TStrLenLength length) const;
  /// From the flags on.
  void SaveToStream(ByteWriter& out) const;
};

/// The characters of the string at `at`.
std::u16string ReadStr(TStrLenLength length, ByteView data, size_t at, TStringForm form = TStringForm::Plain);
/// Its size in bytes, all parts included.
size_t GetStrLen(TStrLenLength length, ByteView data, size_t at, TStringForm form = TStringForm::Plain);

/// Some character is above 255.
bool IsWide(std::u16string_view text);
/// Each byte widened to the character of the same code.
std::u16string CompressedToWide(ByteView bytes);
/// The characters of UTF-16LE bytes.
std::u16string WideFromBytes(ByteView bytes);
/// Appends each character as one byte; those above 255 become "?".
void WideToCompressedBytes(std::u16string_view text, ByteWriter& out);

}  // namespace vantrel
