/*
 * Checks text helpers, a hashed string table and XML readers through exact results on small
 * inputs, with misses and empty inputs among them. The XML tests write a file into a temporary
 * directory and read it back by a backslash-separated path. Damage in such a file has to surface
 * as an Exception that names the line.
 */
#include "app/session/utilities.h"

#include <gmock/gmock.h>

#include "app/session/string_table.h"
#include "app/session/xml_values.h"
#include "platform/core/files.h"

namespace vantrel::test {
namespace {

using testing::ElementsAre;

TEST(Utilities, CutSeparatedTexts) {
  std::string_view text = "k1:cap1:memo";
  EXPECT_EQ(SplitAt(text, ":"), "k1");
  EXPECT_EQ(text, "cap1:memo");
  // SplitAt shortens the view itself, so this call sees only what the first one left; with no ";"
  // there, it takes the whole rest.
  EXPECT_EQ(SplitAt(text, ";"), "cap1:memo");
  EXPECT_EQ(text, "");

  EXPECT_EQ(FieldOf("a:b:c", 1, ':'), "b");
  EXPECT_EQ(FieldOf("a:b:c", 3, ':'), "");
  EXPECT_EQ(FieldOf("a:b:c", -1, ':'), "");
  // Overlapping matches count: "aa" is found at 0 and at 1.
  EXPECT_EQ(CountOf("aaa", "aa"), 2);
  const std::string lines[] = {"1:A", "2:a", "3:a"};
  EXPECT_EQ(FindLineByField("a", 1, ':', lines), "2:a");
}

TEST(Utilities, CountCharactersNotBytes) {
  EXPECT_EQ(LeftChars("反洗钱a", 2), "反洗");
  EXPECT_EQ(RightChars("反洗钱a", 2), "钱a");
  EXPECT_EQ(RightChars("钱", 5), "钱");
  // Positions count characters from 1: the last dot is the fourth character, though seven bytes
  // precede it.
  EXPECT_EQ(LastPos('.', "报.表.c"), 4);
  EXPECT_EQ(LastPos('.', "abc"), -1);
}

TEST(Utilities, ReplacedTextIsNotSearchedAgain) {
  // The replacement contains the searched text, so searching it again would never end.
  EXPECT_EQ(ReplaceAllNoCase("Select :Org, :ORG!", ":org", "(:org)"), "Select (:org), (:org)!");
  EXPECT_EQ(ReplaceAllNoCase("abc", "", "x"), "abc");
}

TEST(Utilities, DecodeFallsBackOnItsLastItem) {
  EXPECT_EQ(Decode("", {"", "TELMORA", "abc"}).AsText(), "TELMORA");
  EXPECT_EQ(Decode("x", {"", "TELMORA", "abc"}).AsText(), "abc");
  // Two items make one pair and leave no fallback, hence null.
  EXPECT_TRUE(Decode("x", {"", "TELMORA"}).IsNull());
}

TEST(StringTable, TheFirstValueWinsInAnyLetterCase) {
  TStringHashedTable table;
  table.Add("abc", "first");
  table.Add("ABC", "second");
  EXPECT_EQ(table.Count(), 1U);
  EXPECT_EQ(table.GetValue("Abc"), "first");
  EXPECT_EQ(table.GetValue(""), "");
}

TEST(XmlValues, FollowAPathThroughEverySibling) {
  const TTempDirectory folder;
  ReplaceFile(folder / "a.xml",
              AsBytes(R"(<C><g><p/><p a="1">x</p></g><G><p a="no"/></G><g><p a="二"/></g></C>)"));
  // Element names match by case, so the p under G is passed over, and so is the p without the
  // attribute.
  EXPECT_THAT(ReadXmlValues(folder / "a.xml", "C\\g\\p", "a"), ElementsAre("1", "二"));
  EXPECT_THAT(ReadXmlValues(folder / "a.xml", "C\\g\\p"), ElementsAre("x"));
  EXPECT_EQ(ReadXmlPath(folder / "a.xml", "C\\none", "a"), "");
  ReplaceFile(folder / "b.xml", AsBytes(R"(<C> <g ><p a="&lt;1"><q>x</q><![CDATA[&y]]></p></g> </C>)"));
  EXPECT_THAT(ReadXmlValues(folder / "b.xml", " C \\g\\p"), ElementsAre("x&y"));
  EXPECT_THAT(ReadXmlValues(folder / "b.xml", "C\\g\\p", "a"), ElementsAre("<1"));
}

// A damaged file is refused with the line of its damage, also one whose unclosed tags once took minutes.
TEST(XmlValues, RefuseADamagedFileWithItsLine) {
  std::string unclosed = "<Config>\n<configpath configfilepath=\"x\">";
  for (int i = 0; i < 200'000; ++i) unclosed += "<a b=\"1\">";
  const struct {
    const char* name;
    std::string text;
    const char* message;
  } cases[] = {
      {"200,000 unclosed tags", unclosed, "格式错误（第2行）"},
      {"a tag closed by another", "<Config>\n<configpath></Config>", "格式错误（第2行）"},
      {"a second document element", "<Config/>\n\n<Config/>", "格式错误（第3行）"},
      {"no element", "", "格式错误（第1行）"},
  };
  const TTempDirectory folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReplaceFile(folder / "fundclient.xml", AsBytes(c.text));
    try {
      ReadXmlPath(folder / "fundclient.xml", "Config\\configpath", "configfilepath");
      ADD_FAILURE() << "read";
    } catch (const Exception& e) {
      EXPECT_THAT(e.what(), testing::AllOf(testing::HasSubstr("配置文件"), testing::HasSubstr(c.message)));
    }
  }
}

}  // namespace
}  // namespace vantrel::test
