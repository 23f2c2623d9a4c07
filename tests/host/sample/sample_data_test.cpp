/*
 * Loads the sample's SQL scripts into a test database and runs the query that each report stores
 * in treportmenu. Report turns such a query into a subselect with its macros filled in, so the
 * tests can wrap it: first to select its listed columns and count its rows, then to compare a
 * master's totals with its detail's, key by key.
 */
#include <set>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/core/text.h"
#include "tests/support/test_database.h"

namespace vantrel::test {
namespace {

// The set puts the paths in order, which a directory iterator does not promise, so the scripts
// join in the order of their names.
std::string SampleScripts() {
  std::set<std::filesystem::path> files(
      std::filesystem::directory_iterator(VANTREL_SOURCE_DIR "/host/sample"), {});
  std::string script;
  for (const auto& file : files) script += file.extension() == ".sql" ? ReadTextFile(file) : "";
  return script;
}

class SampleData : public testing::Test {
 protected:
  // With every macro at its default.
  std::string Report(const std::string& code) {
    std::string sql = database.Rows("select c_sqltext from treportmenu where c_menucode = " + code);
    TQuery macros(&database.Connection());
    // The two added rows cover macros that are replaced here by a pair of arguments, 1 and 1.
    macros.Open(
        "select c_macvar, c_macdefault from treportsearchmacro union all "
        "values (':C_ORGIDENTITYTYPE', '1, 1'), (':C_PERIDENTITYTYPE', '1, 1')");
    for (; !macros.Eof(); macros.Next())
      sql = ReplaceAll(sql, macros.Field(0).AsString(), macros.Field(1).AsString());
    return "(" + sql + ")";
  }

  TTestDatabase database{SampleScripts()};
};

TEST_F(SampleData, EveryReportHasItsColumnsAndAgreesWithItsDetail) {
  const std::string codes = database.Rows("select c_menucode from treportmenu");
  for (const std::string_view code : Split(codes, ";")) {
    const std::string columns =
        database.Rows("select c_fieldname from treportsearchfield where c_menucode = " + Quoted(code));
    // The column names come joined by semicolons, so a;b is selected as a,b. A listed column that
    // the report lacks makes the query itself fail.
    const std::string count = database.Rows("select count(*) from (select " + ReplaceAll(columns, ";", ",") +
                                            " from " + Report(std::string(code)) + ")");
    EXPECT_EQ(count == "0", code == "4002") << code;  // the operation log starts empty
    EXPECT_EQ(count == "200000", code == "1301") << code;
  }

  const std::tuple<const char*, const char*, std::string, std::string> drills[] = {
      {"1001", "1002", "d_date", "f_amount"},         {"1004", "1005", "c_fundacco", "f_amount"},
      {"1007", "1008", "c_subjectlogid", "f_amount"}, {"1008", "1009", "c_translogid", "f_amount"},
      {"1102", "1112", "c_fundacco", "l_score"},
  };
  for (const auto& [master, detail, key, figure] : drills) {
    // Sorting by key makes the two texts comparable as they stand.
    const auto totals = [&, key = key, figure = figure](const char* code) {
      return database.Rows(
          fmt::format("select {}, sum({}) from {} group by 1 order by 1", key, figure, Report(code)));
    };
    EXPECT_EQ(totals(master), totals(detail)) << master;
  }
}

}  // namespace
}  // namespace vantrel::test
