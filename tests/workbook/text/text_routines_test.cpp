/*
 * Checks number format rendering, the reading of dates, column letters and the search for template
 * files. Most rendering cases go through ExpectRendered, which looks at the text alone, so colours
 * and the 1904 date base are checked with calls of their own.
 */
#include "workbook/text_routines.h"

#include <gtest/gtest.h>

#include "platform/core/files.h"
#include "platform/core/scope_exit.h"
#include "platform/core/text.h"
#include "tests/support/failure.h"

namespace vantrel::test {
namespace {

constexpr double kMayDay = 45413;  // Wednesday, 2024-05-01

// Gives the part of a day, as Excel counts time: 13:07:09.25 is 47229.25 seconds of 86400. Hours
// may pass 24, so Time(49, 5) is a little over two days.
constexpr double Time(double hours, double minutes, double seconds = 0) {
  return ((hours * 60 + minutes) * 60 + seconds) / 86400;
}

struct TRenderCase {
  const char* format;
  TVariant value;
  const char* expected;
};

void ExpectRendered(std::initializer_list<TRenderCase> cases) {
  for (const TRenderCase& each : cases) {
    EXPECT_EQ(ToUtf8(RenderNumberFormat(each.value, ToUtf16(each.format)).text), each.expected)
        << each.format;
  }
}

TEST(RenderNumberFormat, DrawsNumbers) {
  // A tie rounds up by its decimal digits, although 0.285 has no exact binary form: 28.5 gives
  // 29%. Each comma after the last digit place divides by a thousand, so 0.0,, turns 1234567890
  // into 1234.6.
  ExpectRendered({
      {"", 1234.5, "1234.5"},
      {"0.00", -5, "-5.00"},
      {"#,##0.00 _$;-#,##0.00 _$", -1234.567, "-1,234.57  "},
      {"0%", 0.285, "29%"},
      {"0.0\\ %", 0.25, "25.0 %"},
      {"0.00E+00", 12345, "1.23E+04"},
      {"[$¥-804]#,##0\\元", 1234, "¥1,234元"},
      {"_(* #,##0_);_(* \\(#,##0\\)", -7, "  (7)"},
      {"000\\-0000", 1234567, "123-4567"},
      {"0\\\"0\"'\"", 12, "1\"2'"},
      {"#,##0,\"K\"", 1234567, "1,235K"},
      {"0.0,,", 1234567890, "1234.6"},
  });
}

TEST(RenderNumberFormat, PicksTheSection) {
  // Quoted and escaped semicolons do not end a section: the fourth format has just two, the first
  // drawing 1 as "1;;" and the second drawing -1 as "(1)".
  ExpectRendered({
      {"0.0;(0.0);\"zero\"", 0, "zero"},
      {"0.0;(0.0)", 0, "0.0"},
      {"0;;", -1, ""},
      {"0\";\"\\;;(0)", 1, "1;;"},
      {"0\";\"\\;;(0)", -1, "(1)"},
      {"yyyy;0", TDateTime{-1}, "###################"},
      {"0.00", "text", "text"},
      {"\"<\"@\">\"", "text", "<text>"},
      {"0;0;0;€ @", "text", "€ text"},
      {"0;0;0;@ @", u"文", "文 文"},
      {";;;", "text", ""},
      {"0.00", true, "TRUE"},
      {"0.00", {}, ""},
  });
  // Colours hold blue in the high byte and red in the low one, so red is 0x0000FF.
  EXPECT_EQ(RenderNumberFormat(-5, u"0.00;[Red]-0.00").color, 0x0000FFu);
  EXPECT_EQ(RenderNumberFormat(5, u"0.00;[Red]-0.00").color, std::nullopt);
  EXPECT_EQ(RenderNumberFormat("a", u"[Blue]@").color, 0xFF0000u);
  EXPECT_EQ(RenderNumberFormat(-5, u"[<0][Red]0;0").color, 0x0000FFu);
}

TEST(RenderNumberFormat, DrawsDatesAndTimes) {
  // In these formats mm means minutes next to hours or seconds and the month elsewhere.
  const double moment = kMayDay + Time(13, 7, 9.25);
  ExpectRendered({
      {"yyyy-mm-dd hh:mm:ss", moment, "2024-05-01 13:07:09"},
      {"yyyy\"年\"m\"月\"d\"日\" h\"时\"mm\"分\"", TDateTime{moment}, "2024年5月1日 13时07分"},
      {"[$-409]ddd\\, d\\-mmm\\-yy;@", moment, "Wed, 1-May-24"},
      {"dd.mm.yyyy", moment, "01.05.2024"},
      {"h:mm AM/PM", moment, "1:07 PM"},
      {"mm:ss.00", moment, "07:09.25"},
      {"[h]:mm:ss", Time(49, 5), "49:05:00"},
      {"[$-f400]h", moment, "13:07:09"},
      {"yyyy", 1e9, "##"},
      {"hh:mm:ss", 1e305, "##"},
  });
  EXPECT_EQ(RenderNumberFormat(0, u"yyyy-mm-dd", /*use1904=*/true).text, u"1904-01-01");
}

TEST(RenderNumberFormat, GivesThePlainTextForWhatItDoesNotUnderstand) {
  ExpectRendered({
      {"General", 1.5, "1.5"},
      {"# ?/? ?", 1.5, "1.5"},
      {"@", 1.5, "1.5"},
      {"0@", "text", "text"},
      {"0\"open", 1, "1open"},
      {"0[", 1, "1"},
      {"0\\", 1, "1"},
  });
}

TEST(TryTextToDateTime, PicksTheDisplayFormat) {
  // Turns a refusal into a word, so that accepted and refused texts can be compared in the same
  // way.
  const auto display = [](std::u16string_view text, TDateTimeFormats formats = {}) {
    const std::optional<TTypedDateTime> typed = TryTextToDateTime(text, formats);
    return typed ? ToUtf8(typed->displayFormat) : "refused";
  };
  EXPECT_EQ(display(u"2024-05-01 13:45"), "yyyy-MM-dd HH:mm");
  EXPECT_EQ(display(u"2024/5/1", {.date = u"d-mmm"}), "d-mmm");
  // The marker ampm is rewritten as AM/PM, but the quoted AMPM is literal text and stays.
  EXPECT_EQ(display(u"13:45:10.5", {.time = u"h:mm ampm \"AMPM\""}), "h:mm AM/PM \"AMPM\"");
  for (const char16_t* text : {u"12.30", u"1.2.3", u"2024-02-30", u"1800-01-01"})
    EXPECT_EQ(display(text), "refused");
}

TEST(ColumnLetters, CountInLetters) {
  std::string letters;
  // There is no zero digit: Z is followed by AA, and 256 is 9 * 26 + 22, which gives IV.
  for (const int col : {1, 26, 27, 52, 53, 256}) letters += ColumnLetters(col) + " ";
  EXPECT_EQ(letters, "A Z AA AZ BA IV ");
}

TEST(FindTemplateFile, CompletesTheName) {
  const TTempDirectory directory;
  ReplaceFile(directory / "报表.xls", {});
  // Reads the current directory when it is made, so it must stand before the change. Being
  // declared after the temporary directory, it runs first at the end, and the process has left
  // that directory before it is destroyed.
  const ScopeExit restore([before = std::filesystem::current_path()] { current_path(before); });
  current_path(directory.Path());

  EXPECT_EQ(FindTemplateFile(directory / "报表"), directory / "报表.xls");
  EXPECT_EQ(FindTemplateFile("报表.xls"), canonical(directory / "报表.xls"));
  // A name that has an extension is not completed, so the .xls file beside it is not taken
  // instead.
  EXPECT_EQ(FailureOf([] { FindTemplateFile("报表.tpl"); }), "Can't find the file \"报表.tpl\"");
}

}  // namespace
}  // namespace vantrel::test
