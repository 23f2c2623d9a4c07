/*
 * Pins down the basic values the platform works with: text in several encodings, byte views,
 * variants, dates and owned components. Tests share no state, and most compare a value with the
 * plain text it turns into.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/component.h"
#include "platform/core/text.h"
#include "tests/support/failure.h"
#include "tests/support/printers.h"

namespace vantrel::test {
namespace {

TEST(Text, ConvertsBetweenEncodingsAndReplacesWhatIsMalformed) {
  EXPECT_EQ(ToUtf16("aé基金𠮷"), u"aé基金𠮷");
  EXPECT_EQ(ToUtf8(u"aé基金𠮷"), "aé基金𠮷");
  // The cut-off sequence E5 9F becomes one replacement character and leaves the z intact; C0 80
  // and FF give one each.
  EXPECT_EQ(ToUtf16("a\xE5\x9Fz\xC0\x80\xFF"), u"a\uFFFDz\uFFFD\uFFFD");
  EXPECT_EQ(ToUtf8(std::u16string{u'a', 0xD800}), "a\uFFFD");
  EXPECT_EQ(FromCodePage(ToCodePage(u"基金")), u"基金");
  EXPECT_EQ(UpperCaseWide(u"éщa基"), u"ÉЩA基");
  EXPECT_EQ(Quoted("it's"), "'it''s'");
}

TEST(Bytes, EveryAccessIsChecked) {
  const TBytes bytes{1, 2, 3};
  const ByteView view(bytes);
  EXPECT_EQ(view.U16(1), 0x0302);
  EXPECT_THROW(view.U16(2), ETruncatedData);
  // Offset plus length would wrap round to 1 here, so a bounds check that simply added them would
  // let this through.
  EXPECT_THROW(view.Sub(2, SIZE_MAX), ETruncatedData);
  EXPECT_THROW(view.From(4), ETruncatedData);
}

// 9007199254740993 is 2^53 + 1, which a double cannot hold, so integers must not pass through one.
// TCurrency counts ten-thousandths, and a TDateTime counts days, with its time shown only when
// there is a fraction.
TEST(Variant, ShowsEachKindAsText) {
  const std::pair<TVariant, std::string> cases[] = {
      {Null, ""},
      {0.1 + 0.2, "0.3"},
      {1e20, "1E20"},
      {9007199254740993, "9007199254740993"},
      {TCurrency{-5}, "-0.0005"},
      {TCurrency{1000000}, "100"},
      {TDateTime{45413}, "2024-05-01"},
      {TDateTime{45413.5}, "2024-05-01 12:00:00"},
      {u"基金", "基金"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(value.AsText(), text);
  EXPECT_EQ(FailureOf([] { TVariant("nan").AsFloat(); }), "'nan' is not a valid floating point value");
}

// An m right after the hour means minutes, elsewhere the month, and quoted text is copied as it
// is.
TEST(DateTime, IsFormatted) {
  const TDateTime moment = TryEncodeDateTime({2024, 2, 29, 13, 5, 9, 7}).value();
  const std::pair<std::string, std::string> cases[] = {
      {"yyyy-mm-dd hh:nn:ss.zzz", "2024-02-29 13:05:09.007"},
      {"yy m d h:mm", "24 2 29 13:05"},
      {"dddd, mmm d", "Thursday, Feb 29"},
      {"h:nn ampm", "1:05 PM"},
      {"yyyy\"年 d\"", "2024年 d"},
  };
  for (const auto& [format, text] : cases) EXPECT_EQ(FormatDateTime(format, moment), text) << format;
  // NaN fails every ordered comparison, so a range check has to be written in a way that rejects
  // it too.
  for (const double days : {1e300, -1e300, std::nan("")}) EXPECT_THROW(DateTimeToStr({days}), EConvertError);
}

// A time alone falls on day zero, 1899-12-30, and anything left over after the date makes the
// whole text invalid.
TEST(DateTime, IsReadOnlyWhenTheWholeTextIsOne) {
  const std::pair<std::string, std::string> cases[] = {
      {"2024/5/1", "2024-05-01"},
      {"2024年5月1日 1:02 PM", "2024-05-01 13:02:00"},
      {"5/1/2024", "2024-05-01"},
      {"1800-01-01 06:00:00", "1800-01-01 06:00:00"},
      {"13:45", "1899-12-30 13:45:00"},
      {"2023-02-29", "none"},
      {"2024-05-01 x", "none"},
      {"12.30", "none"},
      {"", "none"},
  };
  for (const auto& [text, expected] : cases) {
    const auto value = TryStrToDateTime(text);
    EXPECT_EQ(value ? DateTimeToStr(*value) : "none", expected) << text;
  }
}

TEST(Component, IsFoundByNameAndForgottenOnceDestroyed) {
  TComponent owner;
  const TWeakRef<TComponent> child = &owner.Create<TComponent>("qryDetail");
  EXPECT_EQ(owner.FindComponent("QRYDETAIL"), child.Get());
  // The owner destroys the component, and the weak reference must notice this by itself.
  owner.Destroy(*child.Get());
  EXPECT_FALSE(child);
}

}  // namespace
}  // namespace vantrel::test
