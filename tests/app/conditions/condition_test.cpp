/*
 * Checks with fixed examples how condition rows become SQL and a Chinese description, and how
 * lists of them are written to and read from ini text. Row builds a condition, GetConditionText
 * renders it with its connector at the end, JoinConditions puts several together, and
 * GetConditionSQL or GetConditionDesc then cuts the last connector. The list tests pass through
 * SaveConditionList and LoadConditionList, while BuildConditionSQL both returns SQL and rewrites
 * the text given to it.
 */
#include "app/conditions/condition.h"

#include <regex>

#include <gmock/gmock.h>

#include "app/conditions/condition_list.h"
#include "tests/app/conditions/condition_printers.h"

namespace vantrel::test {
namespace {

using enum TFieldKind;
using testing::ElementsAre;

// Value and display get the same text. The connector keeps its default, so the expected texts end
// in AND and 并且.
TCondition Row(TFieldKind kind, std::string_view op, const std::string& first = {},
               const std::string& second = {}, std::string field = "F") {
  return {{std::move(field), "名", kind}, FindOperator(op), {first, first}, {second, second}};
}

// A row without a value, without the second value of BETWEEN, with an unknown operator or with no
// field name gives two empty texts. Dates go through to_date, but in an IN list they become plain
// quoted texts.
TEST(ConditionRow, GivesItsSqlAndDescription) {
  const struct {
    TCondition row;
    const char* sql;
    const char* desc;
  } cases[] = {
      {Row(Numeric, ">", "100"), " F >100 AND", "[名] 大于[100] 并且"},
      {Row(Text, "<>", "a"), " F <> 'a' AND", "[名] 不等于[a] 并且"},
      {Row(Date, "<=", "2024-02-29"), " F <=to_date('2024-02-29', 'yyyy-mm-dd') AND",
       "[名] 小于等于[2024-02-29] 并且"},
      {Row(Numeric, "like", "1"), " F LIKE '%1%' AND", "[名] 包含 [1] 并且"},
      {Row(Text, "RLIKE", "a"), " F LIKE 'a%' AND", "[名] 左匹配 [a] 并且"},
      {Row(Text, "LLIKE", "a"), " F LIKE '%a' AND", "[名] 右匹配 [a] 并且"},
      {Row(Numeric, "IN", "1,-2.5"), " F IN(1,-2.5) AND", "[名] 在 [ 1,-2.5]之中 并且"},
      {Row(Date, "IN", "a,b"), " F IN('a','b') AND", "[名] 在 [ a,b]之中 并且"},
      {Row(Text, "BETWEEN", "a", "b"), " F BETWEEN 'a' AND 'b' AND", "[名] 在 [a] 和 [b]之间 并且"},
      {Row(Date, "IS NULL"), " F IS NULL AND", "[名] 为空 并且"},
      {Row(Text, "IS NOT NULL"), " F IS NOT NULL AND", "[名] 不为空 并且"},
      {Row(Text, "="), "", ""},
      {Row(Text, "BETWEEN", "a"), "", ""},
      {Row(Text, "UNION", "a"), "", ""},
      {Row(Text, "=", "a", "", ""), "", ""},
  };
  for (const auto& [row, sql, desc] : cases) {
    EXPECT_EQ(GetConditionText(row).sql, sql);
    EXPECT_EQ(GetConditionText(row).desc, desc);
  }
}

// Quotes are doubled, and a numeric value goes bare only if it reads as a number. An IN list is
// judged item by item: in "--1,1.2.3,.,2)" each of the four is quoted by itself.
TEST(ConditionRow, NoValueCanChangeTheStatement) {
  const std::pair<TCondition, const char*> cases[] = {
      {Row(Text, "=", "x' or '1'='1"), " F = 'x'' or ''1''=''1' AND"},
      {Row(Text, "LIKE", "'"), " F LIKE '%''%' AND"},
      {Row(Numeric, "=", "1 or 1=1"), " F ='1 or 1=1' AND"},
      {Row(Numeric, "IN", "--1,1.2.3,.,2)"), " F IN('--1','1.2.3','.','2)') AND"},
      {Row(Date, "=", "')"), " F =to_date(''')', 'yyyy-mm-dd') AND"},
  };
  for (const auto& [row, sql] : cases) EXPECT_EQ(GetConditionText(row).sql, sql);
}

TEST(Condition, JoinsCompleteRowsAndTruncatesOnlyTheTwoTimeFields) {
  std::vector rows = {Row(Date, "IS NULL", "", "", "D_ENDTIME"), Row(Text, "="),
                      Row(Text, "=", "D_BEGINTIME", "", "D_ENDTIME2"),
                      Row(Date, "IS NULL", "", "", "D_BEGINTIME")};
  rows[2].connector = kConnectors.back();
  // A macro row adds to the joined description but not to the joined SQL, though GetConditionText
  // still gives its SQL. Row 2 thus ends the SQL, and its OR is cut there while 或者 stays in the
  // description.
  rows[3].isMacro = true;
  const TConditionText lines = JoinConditions(rows);
  EXPECT_EQ(GetConditionSQL(lines.sql), "TRUNC(D_ENDTIME) IS NULL AND\r\n D_ENDTIME2 = 'D_BEGINTIME' ");
  EXPECT_EQ(GetConditionDesc(lines.desc), "[名] 为空 并且\r\n[名] 等于[D_BEGINTIME] 或者\r\n[名] 为空 ");
  EXPECT_EQ(GetConditionText(rows[3]).sql, " D_BEGINTIME IS NULL AND");
}

// The connector must be a word of its own: BRAND ends in AND, and 甲 before OR counts as a letter.
// A closing bracket is boundary enough.
TEST(Condition, CutsOnlyAWholeTrailingConnector) {
  for (const char* whole : {"A = C_VENDOR", "A = BRAND", "A = C_OR", "A = 甲OR", "A = 'OR'", ""})
    EXPECT_EQ(GetConditionSQL(whole), whole);
  EXPECT_EQ(GetConditionSQL(" A = 1 or \r\n"), "A = 1 ");
  EXPECT_EQ(GetConditionSQL("(A = 1)And"), "(A = 1)");
}

TEST(ConditionList, IsWrittenWithUniqueRowNames) {
  const TStoredCondition row{"F", "BETWEEN", "1", "2", "OR"};
  const std::string section =
      "\\[gfc\\d{17}\\]\r\nFieldName=F\r\nFieldOperator=BETWEEN\r\nValue1=1\r\nValue2=2\r\nConnMethod=OR\r\n";
  EXPECT_TRUE(std::regex_match(SaveConditionList({.rows = {row}}),
                               std::regex("\\[Main\\]\r\nAdvanced=0\r\n" + section)));
  // Sections of the same name read back as one row, so a repeated name among the 50 would lose
  // rows.
  const std::vector many(50, row);
  EXPECT_EQ(LoadConditionList(SaveConditionList({.rows = many})).rows, many);
}

TEST(ConditionList, IsReadByIniRules) {
  const std::string codes(5000, '7');
  const std::string text =
      "junk=1\n[Main]\n[a]\n fieldname = \" F\" \n;Value2=x\nVALUE1=" + codes + "\nValue1=again\n[b]\n";
  // In the doubled text the first section and the first key of a name win, whatever their case:
  // "again" is ignored, and [b] gives an empty row.
  EXPECT_THAT(LoadConditionList(text + text).rows,
              ElementsAre(TStoredCondition{.fieldName = " F", .value1 = codes}, TStoredCondition{}));
  EXPECT_THAT(LoadConditionList("no ini text").rows, testing::IsEmpty());
}

TEST(ConditionList, KeepsQuotedLinesAndContainsLineBreaks) {
  const TConditionList list{.advanced = true,
                            .sqlLines = {"C in (", "'01','02'", "", ") and", R"("A" = "B")"}};
  EXPECT_EQ(LoadConditionList(SaveConditionList(list)).sqlLines, list.sqlLines);
  // The line break becomes a blank; kept, it would let "[b]" open a section.
  EXPECT_THAT(LoadConditionList(SaveConditionList({.rows = {{.value1 = "a\n[b]"}}})).rows,
              ElementsAre(TStoredCondition{.value1 = "a [b]"}));
}

TEST(ConditionList, ValuesWithBlanksAtAnEndReadBackAsWritten) {
  const std::vector<TStoredCondition> rows = {
      {"F", "=", " abc", "abc ", "AND"}, {"F", "=", "   ", "\t", "OR"}, {"F", "LIKE", "\"a \"", " 'b' "}};
  const std::vector<std::string> lines = {" a = 1", "and b = ' x", "  ' "};
  EXPECT_EQ(LoadConditionList(SaveConditionList({.rows = rows})).rows, rows);
  EXPECT_EQ(LoadConditionList(SaveConditionList({.advanced = true, .sqlLines = lines})).sqlLines, lines);
  // As they were written before such values were protected.
  EXPECT_THAT(LoadConditionList("[Main]\n[a]\nValue1= abc \nValue2=\"' x'\"\n").rows,
              ElementsAre(TStoredCondition{.value1 = "abc", .value2 = "' x'"}));
  EXPECT_THAT(LoadConditionList("[Main]\nAdvanced=1\n[SQL]\nSQLLines=1\nSQL0=  a = 1  \n").sqlLines,
              ElementsAre("a = 1"));
}

TEST(BuildConditionSQL, GivesFreeSqlAndDropsRows) {
  // Any section may hold the lines, in any order; SQL2 lies beyond the count of 2. The last AND is
  // cut from the returned SQL but stays in the list.
  std::string list = "[Main]\nadvanced=2\n[X]\nSQLLines=2\nSQL1= B = 2 AND\nSQL0=A = 1 OR\nSQL2=beyond";
  EXPECT_EQ(BuildConditionSQL(list), "A = 1 OR\r\nB = 2 ");
  EXPECT_EQ(list, "[Main]\r\nAdvanced=1\r\n[SQL]\r\nSQLLines=2\r\nSQL0=A = 1 OR\r\nSQL1=B = 2 AND\r\n");

  // A count far above the lines present adds no empty ones.
  list = "[Main]\nAdvanced=1\n[SQL]\nSQLLines=999999999999\nSQL0=A = 1";
  EXPECT_EQ(BuildConditionSQL(list), "A = 1");

  list = "[Main]\nAdvanced=0\n[a]\nFieldName=F\nValue1=1";
  EXPECT_EQ(BuildConditionSQL(list), "");
  EXPECT_EQ(list, "[Main]\r\nAdvanced=0\r\n");
}

}  // namespace
}  // namespace vantrel::test
