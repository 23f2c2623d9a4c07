/*
 * Checks the tables behind cell formats: XF records, which point by index to fonts and number
 * formats, and the colour palette. The tests add or load entries, then compare the returned
 * indexes, the raw bytes and the formats read back. Equal entries are reused, so an expected index
 * often depends on the calls before it, and the order of the steps matters. Numbers with a fixed
 * meaning, such as the built-in formats or the gap at font 4, have cases of their own.
 */
#include "workbook/formats/cell_formats.h"

#include <gmock/gmock.h>

#include "platform/core/format_settings.h"
#include "platform/core/scope_exit.h"
#include "tests/support/failure.h"
#include "workbook/formats/palette.h"
#include "workbook/strings/excel_string.h"

namespace vantrel::test {
namespace {

using testing::ElementsAre;

// The size is in twentieths of a point, so 200 is 10 points.
TCellFont Font(std::u16string name) { return {.Name = std::move(name), .Size20 = 200, .ColorIndex = 1}; }

TBytes FormatRecord(int index, std::u16string_view text) {
  ByteWriter data;
  TExcelString::CreateFromText(text).SaveToStream(data.U16(index), TStrLenLength::Word);
  return data.Release();
}

// Sets the fields to distinct values away from the defaults, so that a field left out or swapped
// with its neighbour shows in the bytes.
TCellFormat Fancy() {
  using enum TBorderStyle;
  return {
      .Font = {u"宋", 240, 3, kFontBold | kFontItalic | kFontSubscript, TUnderline::DoubleAccounting, 2, 134},
      .Borders = {{Thin, 1}, {Medium, 2}, {Dashed, 3}, {SlantedDashDot, 57}, {Thick, 5}},
      .DiagonalLines = kDiagonalUp,
      .Format = u"0.000",
      .FillPattern = kSolidFill,
      .FillFgColor = 6,
      .FillBgColor = 58,
      .HAlignment = THAlignment::Right,
      .VAlignment = TVAlignment::Center,
      .Locked = false,
      .Hidden = true,
      .WrapText = true,
      .ShrinkToFit = true,
      .Rotation = 135,
      .Indent = 9};
}

TEST(CellFormats, WritesEveryFieldWhereItBelongsAndReadsItBack) {
  TCellFormats formats;
  const int xf = formats.AddFormat(Fancy());

  // Colours are stored plus 7. Byte 6 packs right 3, wrap 0x08 and centre 0x10 into 0x1B; byte 8
  // packs indent 9 and shrink 0x10 into 0x19. The bottom border, style 13 with colour 57, shows as
  // the D of 0xD3 and as 64 in the seven bits after the top colour.
  EXPECT_THAT(formats.Records(rec::kXF)[0].Bytes().Copy(),
              ElementsAre(0, 0, 164, 0, 0x02, 0, 0x1B, 135, 0x19, 0xFC, 0x21, 0xD3, 0x88, 0x84, 0x0A, 0x20,
                          0xA3, 0x04, 0x8D, 0x20));
  // Bold is stored as the weight 0x02BC, 700, and not among the flags, where only italic, 2, is
  // left. The last two bytes are the one character, low byte first.
  EXPECT_THAT(formats.Records(rec::kFont)[0].Bytes().Copy(),
              ElementsAre(240, 0, 2, 0, 10, 0, 0xBC, 2, 2, 0, 0x22, 2, 134, 0, 1, 1, 0x8B, 0x5B));
  EXPECT_EQ(formats.Records(rec::kFormat)[0].Bytes().Copy(), FormatRecord(164, u"0.000"));
  EXPECT_EQ(formats.GetFormat(xf), Fancy());
  // An index outside the list gives the first format.
  EXPECT_EQ(formats.GetFormat(-1), Fancy());

  // Colours 57 and 58 are used too, but they lie beyond the 56 of the palette and are not counted.
  BooleanArray used(57);
  for (const int color : {1, 2, 3, 5, 6}) used[color] = true;
  EXPECT_EQ(formats.UsedColors(), used);
}

TEST(CellFormats, ReusesTheFirstEqualFormatEvenAfterReplacing) {
  TCellFormats formats;
  const TCellFormat plain{.Font = Font(u"Arial")};
  EXPECT_EQ(formats.AddFormat(plain), 0);
  EXPECT_EQ(formats.AddFormat(Fancy()), 1);
  EXPECT_EQ(formats.AddFormat(plain), 0);
  // An index past the end replaces format 0, so Fancy now stands at 0 and 1 and the first is
  // found. The plain format is gone and is added anew as 2.
  formats.SetFormat(99, Fancy());
  EXPECT_EQ(formats.AddFormat(Fancy()), 0);
  EXPECT_EQ(formats.AddFormat(plain), 2);
}

TEST(CellFormats, ImportsByMeaningAndNotByBytes) {
  TCellFormats source;
  TCellFormats target;
  source.AddFormat({.Font = Font(u"宋体"), .Format = u"0.0"});
  target.AddFormat({.Font = Font(u"Arial"), .Format = u"0.000"});
  // Both records say font 0 and format 164, each meaning its own tables; copying the bytes would
  // turn the font into Arial.
  ASSERT_EQ(source.Records(rec::kXF)[0].Bytes().Copy(), target.Records(rec::kXF)[0].Bytes().Copy());
  EXPECT_EQ(target.GetFormat(target.ImportFormat(source, 0)), source.GetFormat(0));

  constexpr uint8_t kChineseDate = 31;
  TBytes dateXF(20);
  dateXF[2] = kChineseDate;
  source.Load({.id = rec::kXF, .data = dateXF});
  // Importing from itself adds nothing and gives the same index.
  EXPECT_EQ(source.ImportFormat(source, 1), 1);
  const int imported = target.ImportFormat(source, 1);
  // No FORMAT record gives a text for 31, so the number itself must be carried over. The unknown
  // 200 below falls back to 0 instead.
  EXPECT_EQ(target.Records(rec::kXF)[imported].Bytes().U16(2), kChineseDate);

  dateXF[2] = 200;  // no FORMAT record has it
  source.Load({.id = rec::kXF, .data = dateXF});
  EXPECT_EQ(target.Records(rec::kXF)[target.ImportFormat(source, 2)].Bytes().U16(2), 0);
}

TEST(Fonts, HaveNoIndexFour) {
  TFontRecordList fonts;
  std::vector<int> indexes;
  for (const char16_t* name : {u"a", u"b", u"c", u"d", u"e", u"b", u"e"})
    indexes.push_back(fonts.FindOrAddFont(Font(name)));
  // The fifth font gets 5, since 4 is never given out.
  EXPECT_THAT(indexes, ElementsAre(0, 1, 2, 3, 5, 1, 5));
  // Five fonts, but the count includes the gap.
  EXPECT_EQ(fonts.GetFontCount(), 6);

  fonts.SetFont(4, Font(u"ignored"));
  fonts.SetFont(5, Font(u"f"));
  // GetFont gives the first font for 4 and for 6, which is past the end, while FontOfXF(4) gives
  // the fourth font, "d".
  EXPECT_EQ(fonts.GetFont(4).Name + fonts.FontOfXF(4).Name + fonts.GetFont(5).Name + fonts.GetFont(6).Name,
            u"adfa");
  // The length of a font name is stored in one byte, so 255 characters are the most.
  EXPECT_EQ(FailureOf([&] { fonts.FindOrAddFont(Font(std::u16string(256, u'x'))); }),
            "Invalid String record");
}

TEST(NumberFormats, AreFoundAmongTheRecordsThenTheBuiltInOnesOrAdded) {
  TFormatRecordList formats;
  formats.Load({.id = rec::kFormat, .data = FormatRecord(170, u"0.0")});
  formats.Load({.id = rec::kFormat, .data = FormatRecord(9, u"0 %")});
  formats.Load({.id = rec::kFormat, .data = FormatRecord(165, u"0.0")});

  EXPECT_EQ(formats.FindOrAddFormat(u""), 0);
  EXPECT_EQ(formats.FindOrAddFormat(u"0.00"), 2);
  EXPECT_EQ(formats.FindOrAddFormat(u"YYYY-mm-dd hh:mm"), 22);
  // Both 170 and 165 have this text, and 170 was loaded first.
  EXPECT_EQ(formats.FindOrAddFormat(u"0.0"), 170);
  // Not found, so it is added after the highest index, 170. Adding also sorts the list, which
  // changes the next answer for "0.0".
  EXPECT_EQ(formats.FindOrAddFormat(u"General"), 171);
  EXPECT_EQ(formats.FindOrAddFormat(u"0.0"), 165) << "the first in list order, now sorted by index";
  EXPECT_EQ(formats.FindOrAddFormat(u"0%"), 172) << "format 9 means something else in this workbook";
  // [MS-XLS] gives formats 20 and 21 hours without a leading zero.
  EXPECT_EQ(formats.FindOrAddFormat(u"h:mm"), 20);
  EXPECT_EQ(formats.FindOrAddFormat(u"h:mm:ss"), 21);
  EXPECT_EQ(formats.FindOrAddFormat(u"hh:mm"), 173);
  EXPECT_EQ(formats.FindOrAddFormat(u"#,##0.00_);(#,##0.00)"), 39);
  EXPECT_EQ(formats.FindOrAddFormat(u"#,##0.00 _$;-#,##0.00 _$"), 174);
  EXPECT_EQ(formats.FindOrAddFormat(u"d-mmm-yy"), 15);
  EXPECT_EQ(formats.FormatText(9), u"0 %");
  EXPECT_EQ(formats.FormatText(100), u"");
}

TEST(NumberFormats, BuiltInDatesFollowTheProcess) {
  // The settings are shared by the whole process; the old ones are copied before the change and
  // put back even if a check throws.
  const ScopeExit restore([before = FormatSettings()] { FormatSettings() = before; });
  FormatSettings() = {.DateSeparator = '.', .ShortDateFormat = "d/M/yy"};
  // The process gives the order and the separator, while day, month and year are written in full.
  EXPECT_EQ(BuiltInFormatString(22), u"dd.mm.YYYY hh:mm");
  FormatSettings().ShortDateFormat = "";
  // Without a date format the fixed default is used, slashes included, although the separator is
  // still a dot.
  EXPECT_EQ(BuiltInFormatString(14), u"mm/dd/YYYY");
}

TEST(Palette, StartsWithTheStandardColoursAndChecksItsIndex) {
  TBaseRecord palette = CreatePaletteRecord();
  // The index counts from 0, so 55 is the last of the 56 colours.
  SetPaletteColor(palette, 55, 0x123456);
  // Red is in the lowest byte, so this is pure red.
  EXPECT_EQ(GetPaletteColor(palette, 2), 0x0000FFu);
  EXPECT_EQ(GetPaletteColor(palette, 55), 0x123456u);
  EXPECT_EQ(FailureOf([&] { GetPaletteColor(palette, 56); }),
            R"(The index "56" of the property "Palette Color Index" is not in the range 0-55)");
  EXPECT_THROW(DefaultColor(-1), Exception);
}

}  // namespace
}  // namespace vantrel::test
