/*
 * Reads and writes strings that are stored either with one byte per character or with two, as a
 * flags byte tells. In memory the text is UTF-16 in both cases, and Flags remembers the width and
 * which extras to write. Formatting runs and phonetic data are carried along as raw bytes, with
 * their sizes before the characters and their contents after.
 */
#include "workbook/strings/excel_string.h"

#include <algorithm>

#include "workbook/messages.h"

namespace vantrel {
namespace {

constexpr char16_t kLastNarrowChar = 0xFF;

// In the plain form the bits for runs and phonetics are dropped, so no counts are looked for that
// the data does not hold.
uint8_t FlagsOf(uint8_t stored, TStringForm form) {
  return stored & (form == TStringForm::Rich
                       ? TExcelString::kWide | TExcelString::kHasPhonetics | TExcelString::kHasRuns
                       : TExcelString::kWide);
}

}  // namespace

TExcelString TExcelString::CreateFromData(TStrLenLength length, TRecordCursor& cursor, TStringForm form) {
  return CreateFromData(length == TStrLenLength::Byte ? cursor.U8() : cursor.U16(), cursor, form);
}

TExcelString TExcelString::CreateFromRecordEnd(TStrLenLength length, TRecordCursor& cursor) {
  const size_t claimed = length == TStrLenLength::Byte ? cursor.U8() : cursor.U16();
  // After the flags byte come the characters, in the width it gives. A CONTINUE's own flags byte is counted
  // as room for a character, so a string that crosses one is never cut short.
  const ByteView piece = cursor.Piece();
  const size_t held = cursor.Remaining() == 0 ? 0 : cursor.Remaining() - 1;
  const bool wide = !piece.empty() && (piece.U8(0) & kWide);
  // With 20 characters claimed and 11 bytes left, 10 remain after the flags byte: 5 wide
  // characters or 10 narrow ones.
  return CreateFromData(std::min(claimed, wide ? held / 2 : held), cursor);
}

TExcelString TExcelString::CreateFromData(size_t charCount, TRecordCursor& cursor, TStringForm form) {
  TExcelString string;
  string.Load(charCount, cursor, form);
  return string;
}

TExcelString TExcelString::CreateFromText(std::u16string_view text, bool forceWide) {
  return {std::u16string(text), forceWide || IsWide(text) ? kWide : uint8_t{0}};
}

void TExcelString::Load(size_t charCount, TRecordCursor& cursor, TStringForm form) {
  Flags = FlagsOf(cursor.U8(), form);
  const size_t runCount = Flags & kHasRuns ? cursor.U16() : 0;
  const size_t extSize = Flags & kHasPhonetics ? cursor.U32() : 0;
  Value.clear();
  // The width can change where a CONTINUE begins. Once a part was wide the whole string is marked
  // wide, or a save would squeeze its characters into single bytes.
  if (cursor.ReadCharsAcrossContinue(charCount, Flags & kWide, Value)) Flags |= kWide;
  RunData = cursor.Take(runCount * kRunSize);
  ExtData = cursor.Take(extSize);
}

void TExcelString::SaveToStream(ByteWriter& out, TStrLenLength length) const {
  // A string too long for its length field fails instead of being written with a truncated count:
  // 256 characters do not fit a byte.
  if (Value.size() > (length == TStrLenLength::Byte ? UINT8_MAX : UINT16_MAX)) Fail(msg::kInvalidString);
  length == TStrLenLength::Byte ? out.U8(Value.size()) : out.U16(Value.size());
  SaveToStream(out);
}

void TExcelString::SaveToStream(ByteWriter& out) const {
  out.U8(Flags);
  // The field counts runs, not bytes. Load reads it back by multiplying with kRunSize.
  if (Flags & kHasRuns) out.U16(RunData.size() / kRunSize);
  if (Flags & kHasPhonetics) out.U32(ExtData.size());
  if (Flags & kWide) {
    out.Append(AsBytes(Value));
  } else {
    WideToCompressedBytes(Value, out);
  }
  out.Append(RunData).Append(ExtData);
}

std::u16string ReadStr(TStrLenLength length, ByteView data, size_t at, TStringForm form) {
  TRecordCursor cursor(data.From(at));
  return TExcelString::CreateFromData(length, cursor, form).Value;
}

// Gives the stored size in bytes, length field included, without building the string. Three wide
// characters with a byte length and no extras take 1 + 1 + 6 = 8. The data must be in one piece,
// as CONTINUE records are not followed here.
size_t GetStrLen(TStrLenLength length, ByteView data, size_t at, TStringForm form) {
  ByteReader string(data.From(at));
  const size_t charCount = length == TStrLenLength::Byte ? string.U8() : string.U16();
  const uint8_t flags = FlagsOf(string.U8(), form);
  const size_t runCount = flags & TExcelString::kHasRuns ? string.U16() : 0;
  const size_t extSize = flags & TExcelString::kHasPhonetics ? string.U32() : 0;
  string.Take(charCount * (flags & TExcelString::kWide ? 2 : 1) + runCount * TExcelString::kRunSize +
              extSize);
  return data.size() - at - string.Rest().size();
}

bool IsWide(std::u16string_view text) {
  return std::ranges::any_of(text, [](char16_t c) { return c > kLastNarrowChar; });
}

std::u16string CompressedToWide(ByteView bytes) { return {bytes.begin(), bytes.end()}; }

std::u16string WideFromBytes(ByteView bytes) {
  // An odd byte at the end is ignored: 5 bytes give 2 characters.
  std::u16string text(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) text[i] = bytes.U16(2 * i);
  return text;
}

void WideToCompressedBytes(std::u16string_view text, ByteWriter& out) {
  // Each UTF-16 unit gives exactly one byte, so the room can be reserved at once. A unit above
  // 0xFF becomes a question mark, and a surrogate pair becomes two.
  std::ranges::transform(text, out.Extend(text.size()).begin(),
                         [](char16_t c) { return c > kLastNarrowChar ? '?' : c; });
}

}  // namespace vantrel
