/*
 * Turns a condition row into a piece of SQL and a sentence for the user, and joins such rows into
 * one condition. GetConditionText first turns away incomplete rows; the helpers behind it rely on
 * that and follow the operator pointer unchecked. The SQL is built from the values, the sentence
 * from their display texts. The pieces keep their connectors while they are joined, and
 * GetConditionSQL or GetConditionDesc then cuts the last one, which has nothing after it.
 */
#include "app/conditions/condition.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "platform/core/text.h"

namespace vantrel {
namespace {

/// These hold a time of day, while the user picks days.
constexpr std::array<std::string_view, 2> kTruncatedFields = {"D_BEGINTIME", "D_ENDTIME"};

bool IsComplete(const TCondition& row) {
  if (row.field.FieldName.empty() || !row.fieldOperator) return false;
  const TOperands operands = row.fieldOperator->operands;
  return (operands == TOperands::None || !row.first.value.empty()) &&
         (operands != TOperands::Range || !row.second.value.empty());
}

std::string Literal(TFieldKind kind, std::string_view value) {
  if (kind == TFieldKind::Date) return fmt::format("to_date({}, 'yyyy-mm-dd')", Quoted(value));
  // A numeric value that is not a plain decimal falls back to a quoted literal: 12.5 goes in bare,
  // 1e5 in quotes.
  return kind == TFieldKind::Numeric && IsDecimalNumber(value) ? std::string(value) : Quoted(value);
}

std::string LiteralList(TFieldKind kind, std::string_view values) {
  std::vector<std::string> literals;
  // Dates in a list are quoted as they are, without to_date. Numbers are judged one by one, so 1,x
  // gives a bare 1 and a quoted x.
  for (const std::string_view value : Split(values, ","))
    literals.push_back(Literal(kind == TFieldKind::Date ? TFieldKind::Text : kind, value));
  return fmt::to_string(fmt::join(literals, ","));
}

std::string PatternLiteral(const TOperator& like, std::string_view value) {
  // LIKE looks anywhere, RLIKE at the start and LLIKE at the end: for AB they give %AB%, AB% and
  // %AB.
  return Quoted(
      fmt::format("{}{}{}", like.value == "RLIKE" ? "" : "%", value, like.value == "LLIKE" ? "" : "%"));
}

std::string SubjectSQL(const TCondition& row) {
  const std::string& name = row.field.FieldName;
  // Literal gives a date without a time, that is midnight, so without TRUNC a field value of 09:30
  // on that day would not equal it.
  return !row.isMacro && std::ranges::count(kTruncatedFields, name) ? fmt::format("TRUNC({})", name) : name;
}

std::string PredicateSQL(const TCondition& row) {
  const TOperator& op = *row.fieldOperator;
  const TFieldKind kind = row.field.Kind;
  switch (op.operands) {
    case TOperands::Value:
      return fmt::format("{}{}{}", op.value, kind == TFieldKind::Text ? " " : "",
                         Literal(kind, row.first.value));
    case TOperands::Pattern:
      return "LIKE " + PatternLiteral(op, row.first.value);
    case TOperands::List:
      return fmt::format("IN({})", LiteralList(kind, row.first.value));
    case TOperands::Range:
      return fmt::format("BETWEEN {} AND {}", Literal(kind, row.first.value),
                         Literal(kind, row.second.value));
    case TOperands::None:
      break;
  }
  return std::string(op.value);
}

std::string PredicateDesc(const TCondition& row) {
  const TOperator& op = *row.fieldOperator;
  switch (op.operands) {
    case TOperands::Value:
      return fmt::format("{}[{}]", op.caption, row.first.display);
    case TOperands::Pattern:
      return fmt::format("{} [{}]", op.caption, row.first.display);
    case TOperands::List:
      return fmt::format("在 [ {}]之中", row.first.display);
    case TOperands::Range:
      return fmt::format("在 [{}] 和 [{}]之间", row.first.display, row.second.display);
    case TOperands::None:
      break;
  }
  // Just two operators in kOperators take no operand, so what is not IS NULL here is IS NOT NULL.
  return op.value == "IS NULL" ? "为空" : "不为空";
}

void AddLine(std::string& lines, std::string_view line) {
  if (!lines.empty()) lines += kLineEnd;
  lines += line;
}

bool IsNameByte(unsigned char byte) {
  constexpr unsigned char kLastAscii = 0x7F;
  // Bytes above ASCII count as letters, so AND right after a Chinese character is taken as part of
  // a name.
  return IsAsciiLetter(byte) || IsDigit(byte) || byte == '_' || byte == '$' || byte == '#' ||
         byte > kLastAscii;
}

bool EndsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  const size_t start = text.size() - word.size();
  // The byte before the word decides: BRAND does not end with the word AND, "A=1 AND" does.
  return SameText(text.substr(start), word) && (start == 0 || !IsNameByte(text[start - 1]));
}

}  // namespace

bool IsDecimalNumber(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  const auto digits = std::ranges::count_if(text, IsDigit);
  const auto points = std::ranges::count(text, '.');
  // So -.5 and 5. pass, while a lone minus, 1.2.3, +5 and 1e3 do not.
  return digits > 0 && points <= 1 && digits + points == std::ssize(text);
}

const TOperator* FindOperator(std::string_view value) {
  const auto found = std::ranges::find(kOperators, UpperCase(value), &TOperator::value);
  return found == kOperators.end() ? nullptr : &*found;
}

TConditionText GetConditionText(const TCondition& row) {
  if (!IsComplete(row)) return {};
  return {.sql = fmt::format(" {} {} {}", SubjectSQL(row), PredicateSQL(row), row.connector.value),
          .desc = fmt::format("[{}] {} {}", row.field.Caption, PredicateDesc(row), row.connector.caption)};
}

TConditionText JoinConditions(std::span<const TCondition> rows) {
  TConditionText lines;
  for (const TCondition& row : rows) {
    const TConditionText text = GetConditionText(row);
    if (text.sql.empty()) continue;
    if (!row.isMacro) AddLine(lines.sql, text.sql);
    AddLine(lines.desc, text.desc);
  }
  return lines;
}

std::string_view CutTrailingConnector(std::string_view sql) {
  // At most one word goes: once AND is cut, the text is empty or ends in a byte that belongs to no
  // name, so OR cannot match as well. A blank before the word stays.
  for (const TConnector& connector : kConnectors)
    if (EndsWithWord(sql, connector.value)) sql.remove_suffix(connector.value.size());
  return sql;
}

// Trim comes first, because a blank or line end after the connector would hide it.
std::string GetConditionSQL(std::string_view lines) { return std::string(CutTrailingConnector(Trim(lines))); }

std::string GetConditionDesc(std::string_view lines) {
  lines = Trim(lines);
  for (const TConnector& connector : kConnectors)
    if (lines.ends_with(connector.caption)) lines.remove_suffix(connector.caption.size());
  return std::string(lines);
}

}  // namespace vantrel
