/*
 * Checks the rules that turn configuration rows into reports: how menus chain, which key links one
 * level to the next, how macros and value lists are put into text, and how columns are tagged.
 * Most tests insert rows into a session of their own and compare the finished text or structure.
 * The drill test instead changes the code of menus built in memory. Several macro tests call the
 * loading function first, because its fields or lists feed the expansion that follows.
 */
#include <gmock/gmock.h>

#include "app/conditions/condition.h"
#include "app/report/drill.h"
#include "app/report/field_value_map.h"
#include "app/report/macros.h"
#include "app/report/report_columns.h"
#include "app/session/column_tags.h"
#include "app/session/statements.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/test_session.h"

namespace vantrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;

TEST(Menus, ChainDetailsAndNameTheirGrids) {
  const TTestSession host(R"(
    insert into tsysparameter values ('TELMORA', 'Report', 'ReportTemplateDir', '/forms', null);
    insert into treportmenu values ('o''k', 'c', '', 'B', 3, 't3', 'select 3');
    insert into treportmenu values ('o''k', 'b', '', 'a', 2, 't2', '-- the detail
      select 2; -- and no more');
    insert into treportmenu values ('o''k', 'a', '', null, 1, 'aml\t1', 'select 1');
    insert into treportmenu values ('o''k', 'late', '', 'a', 4, '', '');
    insert into treportmenu values ('o''k', 'alone', '', '0', 5, '', '');
    insert into treportmenu values ('other', 'x', '', 'alone', 6, '', '');)");
  TReportMenus menus("o'k");
  std::vector<std::string> grids;
  // Parents match without regard to case: "a" leads to "b", whose name then matches the parent "B"
  // of "c". The row "late" also names "a" as its parent, but comes after "b" in order and is
  // passed over.
  for (const TReportMenu* menu : menus.Chain(0)) grids.push_back(menu->columnMng.GridName);
  EXPECT_THAT(grids, ElementsAre("a.dbgrdhReport", "b.dbgrdhDetail", "c.dbgrdhDetailDet"));
  EXPECT_EQ(menus.Chain(0)[0]->templateFile, "/forms/aml/t1.xls");
  EXPECT_EQ(menus.Chain(0)[0]->sqlText, "SELECT * FROM (select 1)");
  // Comments and whatever follows the semicolon must go, or the closing bracket of the wrapping
  // select would be lost in a comment.
  EXPECT_EQ(menus.Chain(0)[1]->sqlText, "SELECT * FROM (select 2)");
  // Index 4 is "alone", the fifth row of this type in order; its parent "0" does not stop it from
  // heading a chain. The row "x" belongs to another type, so it is not its detail and index 5 is
  // already out of range.
  EXPECT_THAT(menus.Chain(4), ElementsAre(testing::NotNull(), nullptr, nullptr));
  TDialogAnswers user;
  EXPECT_THAT(menus.Chain(5), testing::Each(nullptr));
  EXPECT_THAT(user.TakeMessages(), ElementsAre("错误: 索引值超出范围"));
}

TEST(Drill, TheCodesChooseTheKey) {
  const TTestSession host;
  TReportMenu menu{.columnMng = TColumnMng("")};
  TReportMenu other = menu;
  const std::pair<const char*, const char*> cases[] = {
      {"1001", "d_date"},     {"1004", "C_FUNDACCO"},     {"1102", "C_FUNDACCO"},
      {"1103", "l_serialno"}, {"1007", "c_subjectlogid"}, {"1009", "none"},
  };
  for (const auto& [code, key] : cases) {
    menu.code = code;
    EXPECT_EQ(DrillKey({&menu, &other}, kReportLevel).value_or("none"), key) << code;
    // Without a menu on the next level there is nothing to drill into, whatever the code.
    EXPECT_FALSE(DrillKey({&menu}, kReportLevel));
  }
  const std::pair<const char*, std::optional<TExportLink>> links[] = {
      {"1001", TExportLink::Parameter}, {"1004", TExportLink::Filter}, {"1102", TExportLink::Filter},
      {"1103", TExportLink::Filter},    {"1007", TExportLink::AsLeft}, {"1009", std::nullopt},
      {"2000", std::nullopt},
  };
  // A code can have a drill key and still no export link: 1009 gives a key at the detail level
  // below, yet no link here.
  for (const auto& [code, link] : links) {
    const TDrillRule* rule = ExportRule(code);
    EXPECT_EQ(rule ? std::optional(rule->exportLink) : std::nullopt, link) << code;
  }
  menu.code = "1009";
  // At the detail level the code of the third menu decides, not that of the first two. The last
  // level has nothing beneath it and so gives no key.
  EXPECT_EQ(DrillKey({&other, &other, &menu}, kDetailLevel), "c_translogid");
  EXPECT_FALSE(DrillKey({&menu, &menu, &other}, kDetailLevel));
  EXPECT_FALSE(DrillKey({&menu, &menu, &menu}, kSubDetailLevel));
}

TEST(Macros, TakeADefaultASelectOrTheDialogsValue) {
  const TTestSession host(R"(
    insert into treportsearchmacro values ('r''1', ':LAST', '3', null, null, null, 'last');
    insert into treportsearchmacro values ('r''1', ':ASKED', '1', 'D_DATE', '日期', '3', '(:last)');
    insert into treportsearchmacro values ('r''1', ':READ', '2', 'select 6 * 7 from dual', null, null, 'no');
    insert into treportsearchmacro values ('r''1', ':NONE', '2', 'select l_keyno from tdictionary', '', '', 'no');
    insert into treportsearchmacro values ('r''1', ':BARE', '1', null, null, null, 'bare');)");
  constexpr std::string_view kSql = ":asked :ASKED :read :none :bare";
  // Names match without regard to case. ":asked" first becomes its default "(:last)", and the
  // later macro :LAST turns that into "(last)". The select for :READ is run and gives 42.
  EXPECT_EQ(ExpandMacros("r'1", kSql), "(last) (last) 42 0 bare");
  std::vector<TMacroField> fields = LoadMacroFields("r'1");
  // :BARE is of the same kind as :ASKED but has no field or caption to show, so it is not offered
  // and keeps its default.
  ASSERT_THAT(fields, ElementsAre(Field(&TMacroField::caption, "日期")));
  fields[0].sql = "x";
  EXPECT_EQ(ExpandMacros("r'1", kSql, fields), "x x 42 0 bare");
}

// What the user typed is put in once, as it stands; only configured values are searched by later macros.
TEST(Macros, ATypedValueIsNeverExpandedAgain) {
  const TTestSession host(R"(
    create table t (c_owner varchar2(9), c_name varchar2(9), c_code varchar2(30));
    insert into t values ('me', 'x:M_CODE', 'a');
    insert into t values ('other', 'y', 'b');
    insert into treportsearchmacro values ('r', ':M_NAME', '1', 'C_NAME', '名称', '1', 'c_name = :m_code');
    insert into treportsearchmacro values ('r', ':M_CODE', '1', 'C_CODE', '代码', '1', '1=1');)");
  constexpr std::string_view kSql = "select c_owner from t where c_owner = 'me' and (:M_NAME) and (:M_CODE)";
  std::vector<TMacroField> fields = LoadMacroFields("r");
  ASSERT_EQ(fields.size(), 2U);
  const std::string typed[] = {"x:M_CODE", ") or 1=1 or (c_code="};
  // Makes the text from a condition row, with the connector at its end cut off so that it fits
  // inside the brackets of the statement.
  for (size_t index = 0; index < fields.size(); ++index) {
    const TCondition row{.field = {fields[index].fieldName, fields[index].caption},
                         .fieldOperator = FindOperator("="),
                         .first = {typed[index], typed[index]},
                         .isMacro = true};
    fields[index].sql = CutTrailingConnector(GetConditionText(row).sql);
  }
  const std::string expanded = ExpandMacros("r", kSql, fields);
  // :M_CODE is replaced after :M_NAME, yet the ":M_CODE" inside the first typed value stays. Were
  // it replaced there, the quote opening the second value would close the first, and its "or 1=1"
  // would become part of the condition.
  EXPECT_EQ(expanded,
            "select c_owner from t where c_owner = 'me' and ( C_NAME = 'x:M_CODE' ) and "
            "( C_CODE = ') or 1=1 or (c_code=' )");
  EXPECT_EQ(OpenSharedQuery(expanded).RecordCount(), 0);
  // Without fields the configured defaults apply, and these are searched again: "c_name = :m_code"
  // becomes "c_name = 1=1". The result is compared as text and not run.
  EXPECT_EQ(ExpandMacros("r", kSql),
            "select c_owner from t where c_owner = 'me' and (c_name = 1=1) and (1=1)");
}

TEST(Macros, IdentityListsFollowTheDictionaryWhateverItHolds) {
  TTestSession host(R"(
    insert into tdictionary values ('TA', 1005, '#', '证件', null);
    insert into tdictionary values ('TA', 1005, '0', 'driver''s', null);
    insert into tdictionary values ('TA', 1005, '''', '引号', null);)");
  // The macro stands for the remaining arguments of decode, so running the select shows which
  // caption belongs to a code.
  const auto caption = [](const std::string& arguments) {
    return FetchValue(ExpandMacros("r", "select decode(" + arguments + ") from dual")).AsText();
  };
  // Until the fields are loaded, the built-in list applies even though the dictionary has rows.
  EXPECT_EQ(caption("'0', :c_peridentitytype"), "身份证");
  LoadMacroFields("r");
  EXPECT_EQ(caption("'0', :c_peridentitytype"), "driver's");
  // The code here is a single apostrophe, which has to be doubled when the list is written as SQL
  // literals.
  EXPECT_EQ(caption("'''', :c_peridentitytype"), "引号");
  // The dictionary has no rows for this second list, so the built-in one remains.
  EXPECT_EQ(caption("'1', :C_ORGIDENTITYTYPE"), "营业执照");
  host.Run("delete from tdictionary");
  LoadMacroFields("r");
  // Loading from an empty dictionary keeps the list that was read before.
  EXPECT_EQ(caption("'0', :c_peridentitytype"), "driver's");
}

TEST(FieldValueMap, KeepsFieldAndCodeApart) {
  // Field and code must not simply be joined to form a key: C_TYPE with 11 and C_TYPE1 with 1
  // would both become "C_TYPE11".
  const TTestSession host(R"(
    insert into tqueryfieldvalue values ('C_TYPE', '3', '11:eleven;2:');
    insert into tqueryfieldvalue values ('C_TYPE1', '3', '1:ratio 1:1');
    insert into tqueryfieldvalue values ('SEX', '3', 'SEX1:男');)");
  const TFieldValueMap map(LoadValueLists());
  const auto shown = [&](const std::string& column) {
    TField& field = OpenSharedQuery("select " + column + " from dual").Field(0);
    map.ApplyTo(field);
    return field.DisplayText();
  };
  EXPECT_EQ(shown("11 c_type"), "eleven");
  // Only the first colon separates code from caption, so the caption may hold colons itself.
  EXPECT_EQ(shown("1 c_type1"), "ratio 1:1");
  // Code 2 has an empty caption, and the field then shows its own value.
  EXPECT_EQ(shown("2 c_type"), "2");
  EXPECT_EQ(shown("'1' sex"), "男");
}

TEST(Columns, GetTagsAndFootersByLevel) {
  const TTestSession host(R"(
    insert into treportsearchfield values ('r', 'C', 'c', 30, 1, 3, '3');
    insert into treportsearchfield values ('r', 'B', 'b', 20, 2, 2, '2');
    insert into treportsearchfield values ('r', 'A', 'a', 10, 3, 1, '2');)");
  // The rows are inserted backwards and come out by their order number. "A" and "B" have the same
  // footer setting "2", but the counter column counts where the other sums.
  EXPECT_THAT(ConfigureGrid("r", kReportLevel).columns,
              ElementsAre(TGridColumn{"A", "a", 10, true, ColumnTagCounter, TFooterKind::Count},
                          TGridColumn{"B", "b", 20, false, ColumnTagHidden, TFooterKind::Sum},
                          TGridColumn{"C", "c", 30, true, 0, TFooterKind::Average}));
  // Below the report level the same rows give no footers, and "A" is tagged as taking no condition
  // instead of as the counter.
  EXPECT_THAT(ConfigureGrid("r", kDetailLevel).columns,
              ElementsAre(TGridColumn{"A", "a", 10, true, ColumnTagNoCondition},
                          TGridColumn{"B", "b", 20, false, ColumnTagHidden}, TGridColumn{"C", "c", 30}));
}

}  // namespace
}  // namespace vantrel::test
