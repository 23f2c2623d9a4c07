#include "platform/data/embedded/dialect.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "platform/core/numbers.h"
#include "platform/core/text.h"
#include "platform/data/connection.h"
#include "platform/data/sql_tokens.h"

namespace vantrel {
namespace {

using TKind = TSqlNode::TKind;

// Where SQLite's function gives an empty text, Oracle's gives NULL.
constexpr std::string_view kShorteningFunctions[] = {"trim", "ltrim", "rtrim", "substr"};

// SQLite's word for one of Oracle's that is no column, else an empty text.
std::string Respelled(const TSqlNode& node) {
  constexpr std::string_view kNextValue = ".nextval";
  if (node.Is("minus")) return "except";
  if (node.Is("sysdate")) return "(sysdate())";  // in parentheses it can be a column's default too
  if (node.kind == TKind::Name && LowerCase(node.text).ends_with(kNextValue)) {
    return fmt::format("(nextval({}))", Quoted(node.text.substr(0, node.text.size() - kNextValue.size())));
  }
  return {};
}

// A CASE evaluates only the result that it picks, which decode(b, 0, 0, a / b) relies on.
std::string Decode(const std::vector<TSqlSpan>& arguments) {
  if (arguments.size() < 3) throw EDatabaseError("ORA-00938: not enough arguments for function decode");
  std::string searches = ToSqlite(arguments[0]);
  std::string results;
  for (size_t i = 1; i + 1 < arguments.size(); i += 2) {
    searches += ", " + ToSqlite(arguments[i]);
    results += fmt::format(" when {} then {}", (i + 1) / 2, ToSqlite(arguments[i + 1]));
  }
  if (arguments.size() % 2 == 0) results += " else " + ToSqlite(arguments.back());
  return fmt::format("case decode_index({}){} end", searches, results);
}

std::string Call(const TSqlNode& call) {
  const TSqlSpan inside = call.children;
  const std::vector<TSqlSpan> arguments = SplitAtCommas(inside);
  if (call.IsCall("decode")) return Decode(arguments);
  if (call.IsCall("nvl")) return fmt::format("ifnull({})", ToSqlite(inside));
  if (call.IsCall("chr")) return fmt::format("char({})", ToSqlite(inside));
  if (call.IsCall("cast") && inside.size() > 2 && inside.back().Is("date")) {
    return fmt::format("to_date({})", ToSqlite(inside.first(inside.size() - 2)));
  }
  if (call.IsCall("varchar2") && !inside.empty()) return fmt::format("varchar2({})", inside[0].text);

  std::vector<std::string> texts(arguments.size());
  std::ranges::transform(arguments, texts.begin(), ToSqlite);
  if (call.IsCall("substr") && texts.size() > 1 && texts[1] == "0") texts[1] = "1";
  std::string text = fmt::format("{}({})", call.text, fmt::join(texts, ", "));
  const bool shortens =
      std::ranges::any_of(kShorteningFunctions, [&](auto name) { return call.IsCall(name); });
  return shortens ? fmt::format("nullif({}, '')", text) : text;
}

std::string Spell(const TSqlNode& node) {
  switch (node.kind) {
    case TKind::Call:
      return Call(node);
    case TKind::Group:
      return fmt::format("({})", ToSqlite(node.children));
    case TKind::Case:
      return fmt::format("case {} end", ToSqlite(node.children));
    case TKind::Phrase:
      return ToSqlite(node.children);
    case TKind::Text:
      return node.text == "''" ? "null" : node.text;
    default:
      const std::string word = Respelled(node);
      return word.empty() ? node.text : word;
  }
}

// By the last node of each select item that needs one.
std::map<const TSqlNode*, std::string_view> MissingAliases(TSqlSpan nodes) {
  std::map<const TSqlNode*, std::string_view> aliases;
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (!nodes[i].Is("select")) continue;
    for (const auto& [expression, name] : SelectItems(nodes, i)) {
      if (expression.empty() || (name && Respelled(*name).empty())) continue;
      aliases[&expression.back()] = Spanning(expression.front().source, expression.back().source);
    }
  }
  return aliases;
}

bool IsDual(TSqlSpan nodes, size_t at) {
  return at > 0 && nodes[at].Is("dual") &&
         (nodes[at - 1].Is("from") || nodes[at - 1].Is("join") || nodes[at - 1].Is(","));
}

// SQLite keeps a number as an int64_t or a double. A column declared wider than that gets a check, so that
// a number which would lose a digit or a cent is refused rather than changed.
std::string PrecisionCheck(TSqlSpan nodes, size_t at) {
  constexpr int64_t kFloatDigits = 15;
  constexpr int64_t kCentsLimit = int64_t{1} << 46;  // from here on, doubles lie more than a cent apart
  const TSqlNode& type = nodes[at];
  if (at == 0 || nodes[at - 1].kind != TKind::Name || !type.IsCall("number") || type.children.empty() ||
      TryStrToInt(type.children[0].text).value_or(0) <= kFloatDigits) {
    return {};
  }
  const bool hasDecimals = type.children.size() > 1 && type.children.back().text != "0";
  const std::string& column = nodes[at - 1].text;
  return fmt::format(" constraint too_many_digits check ({}abs({}) < {})",
                     hasDecimals ? "" : fmt::format("typeof({}) = 'integer' or ", column), column,
                     kCentsLimit);
}

}  // namespace

std::string ToSqlite(TSqlSpan statement) {
  const auto aliases = MissingAliases(statement);
  std::string sql;
  for (size_t i = 0; i < statement.size(); ++i) {
    const TSqlNode& node = statement[i];
    if (i > 0 && !node.Is(",")) sql += ' ';
    sql += IsDual(statement, i) ? "(select 'X' as dummy)" : Spell(node) + PrecisionCheck(statement, i);
    if (const auto alias = aliases.find(&node); alias != aliases.end())
      sql += " as " + Quoted(alias->second, '"');
  }
  return sql;
}

}  // namespace vantrel
