/*
 * Converts FONT records to and from TCellFont and finds them by the index that XF records use. The
 * table holds records by position without a gap, while font indexes skip 4, so Position and
 * FindOrAddFont translate between the two. Fonts are kept as record bytes and parsed again at each
 * read; a new or changed font is built by RecordFromFont, and equal bytes share one record.
 */
#include "workbook/formats/fonts.h"

#include <algorithm>
#include <array>

#include "workbook/formats/palette.h"
#include "workbook/strings/excel_string.h"

namespace vantrel {
namespace {

// The index that no font has; positions from here on are one less than their index.
constexpr int kMissingIndex = 4;

constexpr size_t kHeight = 0;
constexpr size_t kOptions = 2;
constexpr size_t kColor = 4;
constexpr size_t kWeight = 6;
constexpr size_t kEscapement = 8;
constexpr size_t kUnderline = 10;
constexpr size_t kFamily = 11;
constexpr size_t kCharSet = 12;
constexpr size_t kName = 14;

constexpr uint16_t kItalicOption = 0x02;
constexpr uint16_t kStrikeOutOption = 0x08;
constexpr uint16_t kNormalWeight = 400;
constexpr uint16_t kBoldWeight = 700;
constexpr uint16_t kSuperscript = 1;
constexpr uint16_t kSubscript = 2;
// The place of a code in the array is the value of TUnderline, so the order must follow that enum:
// 0x21 stands at 3.
constexpr std::array<uint8_t, 5> kUnderlineCodes = {0x00, 0x01, 0x02, 0x21, 0x22};  // by TUnderline

// Only a weight of exactly 700 counts as bold; 600 reads as normal, and would be written back as
// 400.
uint8_t StyleOf(ByteView data) {
  return (data.U16(kWeight) == kBoldWeight ? kFontBold : 0) |
         (data.U16(kOptions) & kItalicOption ? kFontItalic : 0) |
         (data.U16(kOptions) & kStrikeOutOption ? kFontStrikeOut : 0) |
         (data.U16(kEscapement) == kSuperscript ? kFontSuperscript : 0) |
         (data.U16(kEscapement) == kSubscript ? kFontSubscript : 0);
}

TCellFont FontFromRecord(const TRecordView& record) {
  // The fixed part is required in full before its fields are read; the name follows it.
  const ByteView data = record.Require(kName);
  TRecordCursor name(record, kName);
  // A code that is not in the list ends the search at end() and reads as no underline.
  const auto* underline = std::ranges::find(kUnderlineCodes, data.U8(kUnderline));
  return {.Name = TExcelString::CreateFromRecordEnd(TStrLenLength::Byte, name).Value,
          .Size20 = data.U16(kHeight),
          .ColorIndex = data.U16(kColor) - kColorIndexBias,
          .Style = StyleOf(data),
          .Underline = underline == kUnderlineCodes.end()
                           ? TUnderline::None
                           : static_cast<TUnderline>(underline - kUnderlineCodes.begin()),
          .Family = data.U8(kFamily),
          .CharSet = data.U8(kCharSet)};
}

TBytes RecordFromFont(const TCellFont& font) {
  constexpr size_t kNameHeaderSize = 2;
  const auto has = [&](uint8_t style) { return (font.Style & style) != 0; };
  const auto underline = static_cast<size_t>(font.Underline);
  ByteWriter out;
  // Room for the whole record: a name of 5 characters needs 14 + 2 + 10 = 26 bytes.
  out.Reserve(kName + kNameHeaderSize + font.Name.size() * sizeof(char16_t));
  const MutableByteView data = out.Extend(kName);
  data.SetU16(kHeight, font.Size20);
  data.SetFlag16(kOptions, kItalicOption, has(kFontItalic));
  data.SetFlag16(kOptions, kStrikeOutOption, has(kFontStrikeOut));
  data.SetU16(kColor, static_cast<unsigned>(font.ColorIndex) + kColorIndexBias);
  data.SetU16(kWeight, has(kFontBold) ? kBoldWeight : kNormalWeight);
  // The field holds one value, so subscript wins when both flags are set.
  data.SetU16(kEscapement, has(kFontSubscript) ? kSubscript : has(kFontSuperscript) ? kSuperscript : 0);
  data.SetU8(kUnderline, underline < kUnderlineCodes.size() ? kUnderlineCodes[underline] : 0);
  data.SetU8(kFamily, font.Family);
  data.SetU8(kCharSet, font.CharSet);
  // Written last, after the fixed part is filled in through `data`, since appending to `out` may
  // move its bytes. A wide name takes two bytes per character, as reserved above.
  TExcelString::CreateFromText(font.Name, /*forceWide=*/true).SaveToStream(out, TStrLenLength::Byte);
  return out.Release();
}

}  // namespace

void TFontRecordList::Load(const TRecordView& record) {
  // The result is dropped: the call is there to fail before anything is appended. The record is
  // then kept with its own bytes.
  FontFromRecord(record);
  FTable.Append(TBaseRecord(record));
}

TCellFont TFontRecordList::GetFont(int index) const { return FontOfXF(index == kMissingIndex ? 0 : index); }

void TFontRecordList::SetFont(int index, const TCellFont& font) {
  if (index != kMissingIndex) FTable.Replace(Position(index), RecordFromFont(font));
}

int TFontRecordList::FindOrAddFont(const TCellFont& font) {
  const int position = FTable.FindOrAdd(RecordFromFont(font));
  // Turns a position into an index by stepping over 4: position 3 stays 3, and position 4 becomes
  // 5.
  return position < kMissingIndex ? position : position + 1;
}

TCellFont TFontRecordList::FontOfXF(int index) const {
  // Position may answer 0 even for an empty table, so that case is handled first with a default
  // font.
  return Records().empty() ? TCellFont{} : FontFromRecord(Records()[Position(index)].View());
}

// Undoes the step over the missing index: 5 gives position 4, and 4 gives 3. A negative index or
// one past the end gives 0, which is a valid position only if the table has a record.
int TFontRecordList::Position(int index) const {
  const int position = index < kMissingIndex ? index : index - 1;
  return FTable.Has(position) ? position : 0;
}

}  // namespace vantrel
