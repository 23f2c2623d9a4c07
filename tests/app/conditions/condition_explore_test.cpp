// Random condition lists, written and read back, alone and through the dialog. Seeded and replayable:
//   VANTREL_EXPLORE_SEED=S VANTREL_EXPLORE_STEPS=N build/bin/app_conditions_test --gtest_filter='Explore*'
// A failure names its seed and step, and the list it was on. The SQL walk judges by its own oracle: the rows
// that the test selects itself from the same table.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <set>

#include <QPlainTextEdit>
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "app/conditions/condition.h"
#include "app/conditions/condition_dialog.h"
#include "app/conditions/condition_list.h"
#include "platform/core/text.h"
#include "platform/data/query.h"
#include "platform/ui/data_grid.h"
#include "tests/app/conditions/condition_printers.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"

namespace vantrel::test {
namespace {

uint64_t FromEnvironment(const char* name, uint64_t missing) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoull(text, nullptr, 10) : missing;
}

// Under the sanitizers the suite takes the long run.
#if defined(__SANITIZE_ADDRESS__)
constexpr uint64_t kStepsFactor = 10;
#else
constexpr uint64_t kStepsFactor = 1;
#endif

/// One seed and a number of steps, from the environment or the defaults of the suite.
struct TExploreRun {
  uint64_t seed;
  uint64_t steps;

  TExploreRun(uint64_t defaultSeed, uint64_t defaultSteps)
      : seed(FromEnvironment("VANTREL_EXPLORE_SEED", defaultSeed)),
        steps(FromEnvironment("VANTREL_EXPLORE_STEPS", defaultSteps * kStepsFactor)) {}

  std::string Where(uint64_t step) const {
    return fmt::format("replay with VANTREL_EXPLORE_SEED={} VANTREL_EXPLORE_STEPS={}", seed, step + 1);
  }
};

class TRandom {
 public:
  explicit TRandom(uint64_t seed) : FEngine(seed) {}

  size_t Below(size_t count) { return static_cast<size_t>(FEngine() % count); }
  bool OneIn(size_t count) { return Below(count) == 0; }
  template <class Range>
  const auto& Pick(const Range& range) {
    return range[Below(std::size(range))];
  }

  /// Up to `most` pieces of `alphabet`.
  std::string Text(std::span<const std::string_view> alphabet, size_t most) {
    std::string text;
    for (size_t count = Below(most + 1); count > 0; --count) text += Pick(alphabet);
    return text;
  }

  /// Letters of either case, so that lookups that ignore case are walked too.
  std::string AnyCase(std::string_view text) {
    std::string mixed(text);
    for (char& c : mixed)
      if (IsAsciiLetter(static_cast<unsigned char>(c)) && OneIn(2)) c = static_cast<char>(c ^ 0x20);
    return mixed;
  }

 private:
  std::mt19937_64 FEngine;
};

// What a user or an old file may put in a value: blanks and quotes at either end, the ini file's own signs,
// SQL's signs, Chinese.
constexpr std::string_view kAnything[] = {"a", "Z", "0", "7", " ",  "  ", "\t", "'", "\"",
                                          "=", "[", "]", ";", ",",  "%",  "_",  ":", "#",
                                          "-", ".", "(", ")", "张", "三", "·",  "\\"};

TStoredCondition RandomStoredRow(TRandom& random) {
  static constexpr std::string_view kFieldNames[] = {"F", "c_name", " D_DATE", "", "x=y", "[g]"};
  static constexpr std::string_view kConnectors[] = {"AND", "OR", "and", "Or", "", "XOR"};
  TStoredCondition row{std::string(random.Pick(kFieldNames)), random.AnyCase(random.Pick(kOperators).value),
                       random.Text(kAnything, 8), random.Text(kAnything, 8),
                       std::string(random.Pick(kConnectors))};
  if (random.OneIn(8)) row.fieldOperator = random.Text(kAnything, 4);
  return row;
}

TConditionList RandomList(TRandom& random) {
  TConditionList list{.advanced = random.OneIn(3)};
  for (size_t count = random.Below(6); count > 0; --count) {
    if (list.advanced)
      list.sqlLines.push_back(random.Text(kAnything, 12));
    else
      list.rows.push_back(RandomStoredRow(random));
  }
  return list;
}

/// The condition of a stored row over these fields, as the dialog's rows make it.
std::vector<TCondition> Conditions(const std::vector<TStoredCondition>& rows,
                                   std::span<const TFieldInfo> fields) {
  std::vector<TCondition> conditions;
  for (const TStoredCondition& row : rows) {
    const auto field = std::ranges::find_if(
        fields, [&](const TFieldInfo& candidate) { return SameText(candidate.FieldName, row.fieldName); });
    const auto connector = std::ranges::find_if(
        kConnectors, [&](const TConnector& candidate) { return SameText(candidate.value, row.connMethod); });
    conditions.push_back({.field = field == fields.end() ? TFieldInfo{} : *field,
                          .fieldOperator = FindOperator(row.fieldOperator),
                          .first = {row.value1, row.value1},
                          .second = {row.value2, row.value2},
                          .connector = connector == kConnectors.end() ? TConnector{} : *connector});
  }
  return conditions;
}

std::string ConditionSql(const TConditionList& list, std::span<const TFieldInfo> fields) {
  if (list.advanced) return GetConditionSQL(fmt::to_string(fmt::join(list.sqlLines, kLineEnd)));
  return GetConditionSQL(JoinConditions(Conditions(list.rows, fields)).sql);
}

TEST(ExploreConditionList, ReadsBackAsWrittenWithTheSameSql) {
  const TFieldInfo fields[] = {{"F", "名", TFieldKind::Numeric},
                               {"C_NAME", "客户", TFieldKind::Text},
                               {" D_DATE", "日期", TFieldKind::Date}};
  const TExploreRun run(20261229, 400);
  TRandom random(run.seed);
  for (uint64_t step = 0; step < run.steps; ++step) {
    const TConditionList written = RandomList(random);
    const std::string text = SaveConditionList(written);
    SCOPED_TRACE(run.Where(step) + "\n" + text);
    const TConditionList read = LoadConditionList(text);
    ASSERT_EQ(read.advanced, written.advanced);
    ASSERT_EQ(read.rows, written.advanced ? std::vector<TStoredCondition>{} : written.rows);
    ASSERT_EQ(read.sqlLines, written.advanced ? written.sqlLines : std::vector<std::string>{});
    ASSERT_EQ(ConditionSql(read, fields), ConditionSql(written, fields));
    // Built without a grid, the list is written back as understood, and gives the same again.
    std::string rebuilt = text;
    const std::string sql = BuildConditionSQL(rebuilt);
    ASSERT_EQ(sql, written.advanced ? ConditionSql(written, fields) : "");
    std::string again = rebuilt;
    ASSERT_EQ(BuildConditionSQL(again), sql);
    ASSERT_EQ(again, rebuilt);
  }
}

// The dialog's own fields: free text, a number, a date, and codes from a value list.
constexpr char kScript[] = R"(
  create table trade (c_name varchar2(20), f_amount number(16,2), d_date date, c_kind varchar2(2));
  insert into tqueryfieldvalue values ('c_kind', '3', '01:申购;02:赎回;03:转换');)";

const TFieldInfo kDialogFields[] = {{"C_NAME", "客户", TFieldKind::Text},
                                    {"F_AMOUNT", "金额", TFieldKind::Numeric},
                                    {"D_DATE", "日期", TFieldKind::Date},
                                    {"C_KIND", "业务", TFieldKind::Text}};
constexpr std::string_view kCodes[] = {"01", "02", "03"};

// No single quote: the dialog refuses one in a description, and it reaches the description as typed.
constexpr std::string_view kTypable[] = {"a", "Z", "0", "7", " ", "  ", "\t", "\"", "=", "[",  "]",  ";",
                                         ",", "%", "_", ":", "#", "-",  ".",  "(",  ")", "张", "三", "\\"};

std::string RandomDate(TRandom& random) {
  const int year = 1990 + static_cast<int>(random.Below(60));
  const int month = 1 + static_cast<int>(random.Below(12));
  const int day = 1 + static_cast<int>(random.Below(28));
  return fmt::format("{:04}-{:02}-{:02}", year, month, day);
}

/// A value that the field's editor for the operator can hold; empty for a null test.
std::string RandomValue(TRandom& random, const TFieldInfo& field, const TOperator& op) {
  if (op.operands == TOperands::None) return {};
  if (field.Kind == TFieldKind::Date) return RandomDate(random);
  if (field.FieldName == "C_KIND" && op.operands == TOperands::List) {
    std::vector<std::string_view> chosen;
    for (const std::string_view code : kCodes)
      if (random.OneIn(2)) chosen.push_back(code);
    return chosen.empty() ? "02" : fmt::to_string(fmt::join(chosen, ","));
  }
  if (field.FieldName == "C_KIND") return std::string(random.Pick(kCodes));
  // The dialog refuses, by name, a numeric value that is no number.
  if (field.Kind == TFieldKind::Numeric && op.operands != TOperands::Pattern) {
    std::string numbers =
        fmt::format("{}{}.{}", random.OneIn(3) ? "-" : "", random.Below(1000), random.Below(10));
    if (op.operands == TOperands::List && random.OneIn(2)) numbers += fmt::format(",{}", random.Below(1000));
    return numbers;
  }
  if (field.Kind == TFieldKind::Numeric) return std::to_string(random.Below(1000));
  std::string value = random.Text(kTypable, 6);
  return value.empty() ? "x" : value;
}

/// A complete row as the dialog writes it back, and the same as a list may hold it.
std::pair<TStoredCondition, TStoredCondition> RandomDialogRow(TRandom& random) {
  const TFieldInfo& field = random.Pick(kDialogFields);
  std::vector<const TOperator*> offered;
  for (const TOperator& op : kOperators)
    if (field.Kind != TFieldKind::Date || op.OfferedForDates()) offered.push_back(&op);
  const TOperator& op = *random.Pick(offered);
  TStoredCondition written{field.FieldName,
                           std::string(op.value),
                           RandomValue(random, field, op),
                           {},
                           std::string(random.Pick(kConnectors).value)};
  if (op.operands == TOperands::Range) written.value2 = RandomValue(random, field, op);
  TStoredCondition stored = written;
  stored.fieldName = random.AnyCase(stored.fieldName);
  stored.fieldOperator = random.AnyCase(stored.fieldOperator);
  stored.connMethod = random.AnyCase(stored.connMethod);
  if (field.Kind == TFieldKind::Date && random.OneIn(3))
    stored.value1 = ReplaceAll(stored.value1, "-", "");  // typed so, it is written as the others
  if (op.operands != TOperands::Range && random.OneIn(3)) stored.value2 = RandomValue(random, field, op);
  return {written, stored};
}

class ExploreConditionDialog : public testing::Test {
 protected:
  ExploreConditionDialog() {
    query.Open("select * from trade");
    grid.SetDataSet(&query);
    grid.SetSetup({{{"C_NAME", "客户"}, {"F_AMOUNT", "金额"}, {"D_DATE", "日期"}, {"C_KIND", "业务"}}});
  }

  /// OK on the list as it opens, perhaps after a trip to the other mode and back, on which free SQL may be
  /// typed in advanced mode: the mode at OK decides.
  std::optional<TConditionText> Confirm(std::string& list, bool advanced, const std::string& typed = {}) {
    user.OnNextDialog([&](QDialog& dialog) {
      if (!typed.empty()) {
        Click(dialog, advanced ? "基本" : "高级");
        if (!advanced) Child<QPlainTextEdit>(dialog, "mmoSQL").setPlainText(QString::fromStdString(typed));
        Click(dialog, advanced ? "高级" : "基本");
      }
      Click(dialog, "确定");
    });
    return ShowConditionDialog(grid, list);
  }

  TTestSession host{kScript};
  TQuery query{&host.Connection()};
  TDataGrid grid;
  TDialogAnswers user;
};

// The dialog opens on a random list, and OK writes back what it read and runs the SQL of that.
TEST_F(ExploreConditionDialog, TakesBackEveryListItWrote) {
  const TExploreRun run(20261230, 200);
  TRandom random(run.seed);
  for (uint64_t step = 0; step < run.steps; ++step) {
    TConditionList expected{.advanced = random.OneIn(4)};
    TConditionList stored = expected;
    for (size_t count = random.Below(5); count > 0; --count) {
      if (expected.advanced) {
        std::string line = random.Text(kAnything, 12);
        expected.sqlLines.push_back(line);
        stored.sqlLines.push_back(line);
      } else {
        auto [written, asStored] = RandomDialogRow(random);
        expected.rows.push_back(written);
        stored.rows.push_back(asStored);
      }
    }
    if (expected.sqlLines.size() == 1 && expected.sqlLines.front().empty()) expected.sqlLines.clear();
    std::string list = SaveConditionList(stored);
    SCOPED_TRACE(run.Where(step) + "\n" + list);
    const auto confirmed = Confirm(list, expected.advanced, random.OneIn(3) ? "f_amount > 1000000" : "");
    ASSERT_TRUE(confirmed);
    ASSERT_THAT(user.TakeMessages(), testing::IsEmpty());
    const TConditionList read = LoadConditionList(list);
    ASSERT_EQ(read.advanced, expected.advanced);
    ASSERT_EQ(read.rows, expected.rows);
    ASSERT_EQ(read.sqlLines, expected.sqlLines);
    ASSERT_EQ(confirmed->sql, ConditionSql(expected, kDialogFields));
    const std::string written = list;
    const auto again = Confirm(list, expected.advanced);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->sql, confirmed->sql);
    ASSERT_EQ(again->desc, confirmed->desc);
    ASSERT_EQ(LoadConditionList(list).rows, read.rows);
    ASSERT_EQ(LoadConditionList(list).sqlLines, read.sqlLines);
  }
}

// The rows that a random condition list selects, as the database runs its SQL, against the rows that the
// conditions select when the test evaluates them itself: the oracle knows SQL's meaning, not the product's
// code. Values are odd on purpose: quotes, LIKE's wildcards, backslashes, Chinese, minus signs, commas,
// blanks and the marks of SQL comments.
namespace oracle {

struct TRow {
  int id;
  std::optional<std::string> name;
  std::optional<double> amount;
  std::optional<std::string> day;  // yyyy-mm-dd
};

constexpr std::string_view kOdd[] = {"a", "A", "'",  "''", "%", "_",  "\\", "张", "三", "-",
                                     " ", ",", "\"", "(",  ")", "--", "/*", "*/", ";",  "7"};

const TFieldInfo kFields[] = {{"C_NAME", "客户", TFieldKind::Text},
                              {"F_AMOUNT", "金额", TFieldKind::Numeric},
                              {"D_DATE", "日期", TFieldKind::Date}};

/// The table of rows that every walk runs on. An empty text is NULL, as in Oracle.
std::vector<TRow> Rows(TRandom& random) {
  static constexpr double kAmounts[] = {-5, 0, 7, 10.5, 100, -0.25, 1234.5, 0.01};
  std::vector<TRow> rows;
  for (int id = 1; id <= 16; ++id) {
    TRow row{id, random.Text(kOdd, 5), random.Pick(kAmounts), RandomDate(random)};
    if (row.name->empty() || random.OneIn(6)) row.name.reset();
    if (random.OneIn(6)) row.amount.reset();
    if (random.OneIn(6)) row.day.reset();
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string Insert(const TRow& row) {
  const auto text = [](const std::optional<std::string>& value) {
    return value ? "'" + ReplaceAll(*value, "'", "''") + "'" : std::string("null");
  };
  return fmt::format("insert into t values ({}, {}, {}, {});", row.id, text(row.name),
                     row.amount ? fmt::format("{}", *row.amount) : "null",
                     row.day ? fmt::format("to_date('{}', 'yyyy-mm-dd')", *row.day) : "null");
}

/// SQL's LIKE without an escape, letter case counting: "%" stands for any characters, "_" for one.
bool Like(std::u16string_view text, std::u16string_view pattern) {
  if (pattern.empty()) return text.empty();
  if (pattern.front() == u'%') {
    for (size_t skip = 0; skip <= text.size(); ++skip)
      if (Like(text.substr(skip), pattern.substr(1))) return true;
    return false;
  }
  if (text.empty()) return false;
  return (pattern.front() == u'_' || pattern.front() == text.front()) &&
         Like(text.substr(1), pattern.substr(1));
}

bool IsNumber(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  const auto digits = std::ranges::count_if(text, IsDigit);
  const auto points = std::ranges::count(text, '.');
  return digits > 0 && points <= 1 && digits + points == std::ssize(text);
}

template <class Value>
bool Compares(std::string_view op, const Value& left, const Value& right) {
  if (op == "=") return left == right;
  if (op == "<>") return left != right;
  if (op == ">") return left > right;
  if (op == ">=") return left >= right;
  if (op == "<") return left < right;
  return left <= right;
}

/// Whether the condition holds for the row; unknown counts as false, which AND and OR without NOT allow.
bool Holds(const TCondition& condition, const TRow& row) {
  const TOperator& op = *condition.fieldOperator;
  const std::string& first = condition.first.value;
  const std::string& second = condition.second.value;
  const std::string& field = condition.field.FieldName;
  if (op.operands == TOperands::None) {
    const bool isNull = field == "C_NAME" ? !row.name : field == "F_AMOUNT" ? !row.amount : !row.day;
    return op.value == "IS NULL" ? isNull : !isNull;
  }
  if (field == "F_AMOUNT") {
    if (!row.amount) return false;
    // A value that is no number goes as a text, which the embedded database ranks above every number.
    const auto rank = [](std::string_view text) {
      return IsNumber(text) ? std::pair(0, std::strtod(std::string(text).c_str(), nullptr))
                            : std::pair(1, 0.0);
    };
    const std::pair amount(0, *row.amount);
    if (op.operands == TOperands::List)
      return std::ranges::any_of(Split(first, ","), [&](auto each) { return rank(each) == amount; });
    if (op.operands == TOperands::Range) return rank(first) <= amount && amount <= rank(second);
    return Compares(op.value, amount, rank(first));
  }
  const std::optional<std::string>& value = field == "C_NAME" ? row.name : row.day;
  if (!value) return false;
  switch (op.operands) {
    case TOperands::List:
      return std::ranges::any_of(Split(first, ","), [&](std::string_view each) { return each == *value; });
    case TOperands::Range:
      return first <= *value && *value <= second;
    case TOperands::Pattern: {
      const std::u16string pattern =
          ToUtf16(std::string(op.value == "RLIKE" ? "" : "%") + first + (op.value == "LLIKE" ? "" : "%"));
      return Like(ToUtf16(*value), pattern);
    }
    default:
      return Compares(op.value, *value, first);
  }
}

/// AND before OR, as in SQL; each row's connector joins it to the next complete row.
std::set<int> Selected(std::span<const TCondition> conditions, std::span<const TRow> rows) {
  std::vector<const TCondition*> complete;
  for (const TCondition& condition : conditions)
    if (!GetConditionText(condition).sql.empty()) complete.push_back(&condition);
  std::set<int> ids;
  for (const TRow& row : rows) {
    bool any = complete.empty();
    bool all = true;
    for (size_t at = 0; at < complete.size(); ++at) {
      all = all && Holds(*complete[at], row);
      if (at + 1 == complete.size() || complete[at]->connector.value == "OR") {
        any = any || all;
        all = true;
      }
    }
    if (any) ids.insert(row.id);
  }
  return ids;
}

/// A value for the field and operator: odd text, or one of the rows' own so that some rows match.
std::string Value(TRandom& random, const TFieldInfo& field, std::span<const TRow> rows) {
  const TRow& row = random.Pick(rows);
  if (field.Kind == TFieldKind::Date) return row.day && random.OneIn(2) ? *row.day : RandomDate(random);
  if (field.Kind == TFieldKind::Numeric) {
    // And some that are no numbers, which must reach the database as texts.
    static constexpr std::string_view kNumbers[] = {"-5",    "0",   "7",        "10.50", "100",    "-0.25",
                                                    "007",   ".5",  "5.",       "-0",    "1234.5", "0.01",
                                                    "-1000", "abc", "1 or 1=1", "--1",   "-",      "张'"};
    return std::string(random.Pick(kNumbers));
  }
  if (row.name && random.OneIn(3)) return *row.name;
  if (row.name && random.OneIn(2)) return row.name->substr(0, 1 + random.Below(row.name->size()));
  return random.Text(kOdd, 4);
}

TCondition RandomCondition(TRandom& random, std::span<const TRow> rows) {
  const TFieldInfo& field = random.Pick(kFields);
  std::vector<const TOperator*> offered;
  for (const TOperator& op : kOperators)
    if (field.Kind == TFieldKind::Text || op.operands != TOperands::Pattern)
      if (field.Kind != TFieldKind::Date || op.OfferedForDates()) offered.push_back(&op);
  TCondition condition{.field = field, .fieldOperator = random.Pick(offered)};
  condition.first.value = Value(random, field, rows);
  if (condition.fieldOperator->operands == TOperands::List)
    for (size_t more = random.Below(3); more > 0; --more)
      condition.first.value += "," + Value(random, field, rows);
  if (condition.fieldOperator->operands == TOperands::Range)
    condition.second.value = Value(random, field, rows);
  condition.first.display = condition.first.value;
  condition.second.display = condition.second.value;
  condition.connector = random.Pick(kConnectors);
  return condition;
}

std::string Described(std::span<const TCondition> conditions) {
  std::string text;
  for (const TCondition& c : conditions)
    text += fmt::format("  {} {} [{}] [{}] {}\n", c.field.FieldName, c.fieldOperator->value, c.first.value,
                        c.second.value, c.connector.value);
  return text;
}

}  // namespace oracle

TEST(ExploreConditionSql, SelectsTheRowsThatItsConditionsSay) {
  const TExploreRun run(20261231, 8000);
  TRandom random(run.seed);
  const std::vector<oracle::TRow> rows = oracle::Rows(random);
  std::string script =
      "create table t (id number(4), c_name varchar2(40), f_amount number(16,2), d_date date);";
  for (const oracle::TRow& row : rows) script += oracle::Insert(row);
  TTestDatabase database(script);
  TQuery query(&database.Connection());
  for (uint64_t step = 0; step < run.steps; ++step) {
    std::vector<TCondition> conditions;
    for (size_t count = 1 + random.Below(4); count > 0; --count)
      conditions.push_back(oracle::RandomCondition(random, rows));
    const std::string sql = GetConditionSQL(JoinConditions(conditions).sql);
    SCOPED_TRACE(run.Where(step) + "\n" + oracle::Described(conditions) + "where " + sql);
    std::set<int> found;
    try {
      query.Open("select id from t" + (sql.empty() ? std::string() : " where " + sql));
      for (query.First(); !query.Eof(); query.Next())
        found.insert(static_cast<int>(query.Field(0).AsInteger()));
    } catch (const std::exception& error) {
      FAIL() << error.what();
    }
    ASSERT_EQ(found, oracle::Selected(conditions, rows));
  }
}

}  // namespace
}  // namespace vantrel::test
