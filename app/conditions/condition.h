// One row of a condition, and the SQL and the sentence that it stands for.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace vantrel {

enum class TFieldKind { Text, Numeric, Date };

struct TFieldInfo {
  std::string FieldName;
  std::string Caption;
  TFieldKind Kind = TFieldKind::Text;
};

/// What an operator compares its field with.
enum class TOperands { None, Value, Pattern, List, Range };

struct TOperator {
  std::string_view value;  ///< As the condition list has it.
  std::string_view caption;
  TOperands operands;

  bool OfferedForDates() const { return operands != TOperands::Pattern && operands != TOperands::List; }
};

struct TConnector {
  std::string_view value;
  std::string_view caption;
};

inline constexpr auto kOperators = std::to_array<TOperator>({
    {"=", "等于", TOperands::Value},
    {"<>", "不等于", TOperands::Value},
    {">", "大于", TOperands::Value},
    {">=", "大于等于", TOperands::Value},
    {"<", "小于", TOperands::Value},
    {"<=", "小于等于", TOperands::Value},
    {"LIKE", "包含", TOperands::Pattern},
    {"RLIKE", "左匹配", TOperands::Pattern},
    {"LLIKE", "右匹配", TOperands::Pattern},
    {"IN", "在..之中", TOperands::List},
    {"BETWEEN", "两者之间", TOperands::Range},
    {"IS NULL", "为空", TOperands::None},
    {"IS NOT NULL", "非空", TOperands::None},
});

inline constexpr auto kConnectors = std::to_array<TConnector>({{"AND", "并且"}, {"OR", "或者"}});

/// An optional leading minus, digits and at most one decimal point: what a numeric field takes bare.
bool IsDecimalNumber(std::string_view text);

/// By value, letter case aside; null when there is none.
const TOperator* FindOperator(std::string_view value);

struct TConditionValue {
  std::string value;    ///< A text, a number, a date or a code; for IN several, between commas.
  std::string display;  ///< The same with names in place of codes.
};

struct TCondition {
  TFieldInfo field;
  const TOperator* fieldOperator = nullptr;
  TConditionValue first;
  TConditionValue second;  ///< Of BETWEEN.
  TConnector connector = kConnectors.front();
  bool isMacro = false;
};

struct TConditionText {
  std::string sql;
  std::string desc;
};

/// Both end with the row's connector, so that rows can follow one another. Both are empty while the row lacks
/// its field, its operator or a value.
TConditionText GetConditionText(const TCondition& row);

/// A line for each complete row. Macro rows are described, but their SQL goes into the report's own.
TConditionText JoinConditions(std::span<const TCondition> rows);

/// Without a last word AND or OR.
std::string_view CutTrailingConnector(std::string_view sql);

/// From the joined lines, or from free SQL, to what follows "where".
std::string GetConditionSQL(std::string_view lines);
std::string GetConditionDesc(std::string_view lines);

inline constexpr std::string_view kLineEnd = "\r\n";

}  // namespace vantrel
