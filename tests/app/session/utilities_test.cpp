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
  EXPECT_EQ(SplitAt(text, ";"), "cap1:memo");
  EXPECT_EQ(text, "");

  EXPECT_EQ(FieldOf("a:b:c", 1, ':'), "b");
  EXPECT_EQ(FieldOf("a:b:c", 3, ':'), "");
  EXPECT_EQ(FieldOf("a:b:c", -1, ':'), "");
  EXPECT_EQ(CountOf("aaa", "aa"), 2);
  const std::string lines[] = {"1:A", "2:a", "3:a"};
  EXPECT_EQ(FindLineByField("a", 1, ':', lines), "2:a");
}

TEST(Utilities, CountCharactersNotBytes) {
  EXPECT_EQ(LeftChars("反洗钱a", 2), "反洗");
  EXPECT_EQ(RightChars("反洗钱a", 2), "钱a");
  EXPECT_EQ(RightChars("钱", 5), "钱");
  EXPECT_EQ(LastPos('.', "报.表.c"), 4);
  EXPECT_EQ(LastPos('.', "abc"), -1);
}

TEST(Utilities, ReplacedTextIsNotSearchedAgain) {
  EXPECT_EQ(ReplaceAllNoCase("Select :Org, :ORG!", ":org", "(:org)"), "Select (:org), (:org)!");
  EXPECT_EQ(ReplaceAllNoCase("abc", "", "x"), "abc");
}

TEST(Utilities, DecodeFallsBackOnItsLastItem) {
  EXPECT_EQ(Decode("", {"", "TELMORA", "abc"}).AsText(), "TELMORA");
  EXPECT_EQ(Decode("x", {"", "TELMORA", "abc"}).AsText(), "abc");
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
  EXPECT_THAT(ReadXmlValues(folder / "a.xml", "C\\g\\p", "a"), ElementsAre("1", "二"));
  EXPECT_THAT(ReadXmlValues(folder / "a.xml", "C\\g\\p"), ElementsAre("x"));
  EXPECT_EQ(ReadXmlPath(folder / "a.xml", "C\\none", "a"), "");
}

}  // namespace
}  // namespace vantrel::test
