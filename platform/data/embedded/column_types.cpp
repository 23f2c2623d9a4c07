/*
 * Works out the type of each result column from the statement alone, without its rows. Declared
 * columns and computed ones share one map, keyed by upper-cased name. Learn types the subqueries
 * of WITH and FROM first, so that their columns are in the map when its own select items are typed
 * from the leaves up, and then stores those items there too. An empty guess means unknown: it
 * gives way to a known type where alternatives meet, and the caller may still decide by the
 * values.
 */
#include "platform/data/embedded/column_types.h"

#include <algorithm>

#include "platform/core/numbers.h"
#include "platform/core/text.h"
#include "platform/data/sql_tokens.h"

namespace vantrel {
namespace {

using enum TFieldType;
using TGuess = TColumnTypes::TGuess;
using TKind = TSqlNode::TKind;

struct TTypedWords {
  TFieldType type;
  std::string_view words;  // each between blanks
};

constexpr TTypedWords kDeclarations[] = {
    {Text, " varchar2 nvarchar2 varchar nvarchar char nchar character text "},
    {Integer, " integer int smallint bigint "},
    {Float, " number numeric decimal float real double "},
    {DateTime, " date datetime timestamp "},
    {Memo, " clob nclob long "},
    {Blob, " blob raw "},
};

constexpr TTypedWords kFunctionResults[] = {
    {Text, " to_char ssum substr trim ltrim rtrim replace upper lower "},
    {Integer, " count length instr sign floor ceil row_number rank dense_rank ntile nextval "},
    {Float, " avg to_number mod power sqrt "},
    {DateTime, " to_date add_months sysdate "},
};

constexpr std::string_view kLikeFirstArgument = " min max abs nullif lag lead first_value last_value ";
constexpr std::string_view kLikeAnyArgument = " nvl ifnull coalesce ";

// The blanks around the word make it match whole entries only: "char" is not found inside
// "varchar".
bool Lists(std::string_view words, std::string_view word) {
  return words.find(" " + LowerCase(word) + " ") != std::string_view::npos;
}

TGuess Lookup(std::span<const TTypedWords> table, std::string_view word) {
  const auto found = std::ranges::find_if(table, [&](const auto& entry) { return Lists(entry.words, word); });
  return found != table.end() ? TGuess(found->type) : std::nullopt;
}

// Without its qualifier, its quotes and its letter case.
std::string Key(std::string_view name) {
  // A quoted name is cut at its opening quote, not at a dot, since quotes may enclose dots:
  // t."a.b" gives A.B, while t.a gives A.
  if (name.size() > 1 && name.ends_with('"')) {
    name.remove_suffix(1);
    return UpperCase(name.substr(name.rfind('"') + 1));
  }
  return UpperCase(name.substr(name.rfind('.') + 1));
}

// The type of a value that comes from either of two expressions.
TGuess Either(TGuess a, TGuess b) {
  // An unknown side, such as a NULL branch, leaves the choice to the other. Integer widens to any
  // numeric type and Currency to Float; otherwise the first type wins, so Text with DateTime stays
  // Text.
  if (!a || !b) return a ? a : b;
  if (*a == Integer && IsNumeric(*b)) return b;
  return *a == Currency && *b == Float ? b : a;
}

TGuess AfterOperator(TGuess left, char symbol, TGuess right) {
  if (symbol == '|') return Text;
  // Only * and % of two Integers stay Integer. A division is Float even then, because 1 / 2 is
  // 0.5.
  if (symbol != '+' && symbol != '-')
    return symbol != '/' && left == Integer && right == Integer ? Integer : Float;
  // The difference of two dates is a number of days, with the time of day as its fraction.
  if (left == DateTime && right == DateTime) return Float;
  // With + or -, an unknown side might be a date or a number, so no type is claimed; after * or /
  // the result is a number whatever the sides are.
  if (!left || !right) return std::nullopt;
  if (left == DateTime || right == DateTime) return DateTime;
  return IsNumeric(*left) && IsNumeric(*right) ? Either(left, right) : Float;
}

bool IsSelect(TSqlSpan nodes) { return !nodes.empty() && (nodes[0].Is("select") || nodes[0].Is("with")); }

}  // namespace

std::optional<TFieldType> DeclaredType(std::string_view declaration) {
  const std::vector<TSqlToken> tokens = Tokenize(declaration);
  if (tokens.empty()) return std::nullopt;
  const TGuess type = Lookup(kDeclarations, tokens[0].text);
  // Only a NUMBER-like word followed by more tokens goes on to its scale. A bare NUMBER stays
  // Float, NUMBER(16) has no comma and is Integer, and NUMBER(16,2) takes its type from the 2.
  if (type != Float || tokens.size() == 1 || tokens[0].Is("float") || tokens[0].Is("double")) return type;
  const auto comma = std::ranges::find(tokens, ",", &TSqlToken::text);
  if (comma == tokens.end()) return Integer;
  return DecimalType(comma + 1 != tokens.end() ? TryStrToInt(comma[1].text).value_or(0) : 0);
}

// A later declaration replaces an earlier one, even with an unknown type. The order of the calls
// therefore decides which of two columns of the same name counts.
void TColumnTypes::Declare(std::string_view name, TGuess type) { FTypes[UpperCase(name)] = type; }

TGuess TColumnTypes::Find(std::string_view name) const {
  const auto found = FTypes.find(UpperCase(name));
  return found != FTypes.end() ? found->second : std::nullopt;
}

std::vector<TGuess> TColumnTypes::Learn(TSqlSpan select) {
  // Has to come first: the items below look up the columns of these subqueries, and an outer
  // column must overwrite an inner one of its name.
  LearnSources(select);
  std::vector<TSelectItem> columns;  // of a union, the first select names them
  std::vector<TGuess> types;
  for (size_t i = 0; i < select.size(); ++i) {
    if (!select[i].Is("select")) continue;
    const std::vector<TSelectItem> items = SelectItems(select, i);
    if (columns.empty()) columns = items;
    types.resize(columns.size());
    for (size_t k = 0; k < std::min(items.size(), types.size()); ++k) {
      // The selects of a union are merged by position: Integer in the first and Float in the
      // second give Float, and a NULL in the first takes the type of the second.
      types[k] = Either(types[k], TypeOf(items[k].expression));
    }
  }
  // Declared only once all items are typed, so that in "select a b, b a" neither alias changes the
  // type of the other item. An item without an alias is stored under its source text, which
  // ToSqlite also gives it as its column name.
  for (size_t k = 0; k < columns.size(); ++k) {
    const auto& [expression, name] = columns[k];
    if (expression.empty()) continue;
    Declare(name ? Key(name->text) : Spanning(expression.front().source, expression.back().source), types[k]);
  }
  return types;
}

// The subqueries that a SELECT reads from: those of its WITH and of its FROM.
void TColumnTypes::LearnSources(TSqlSpan nodes) {
  // True from the start because the groups of a WITH stand before the first SELECT. Groups among
  // the select items or after WHERE are skipped, as their columns are no source.
  bool amongSources = true;
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].Is("select") || nodes[i].Is("where")) amongSources = false;
    if (nodes[i].Is("from")) amongSources = true;
    if (!amongSources || nodes[i].kind != TKind::Group) continue;
    const std::vector<TGuess> types = Learn(nodes[i].children);
    if (i < 2 || !nodes[i - 1].Is("as") || nodes[i - 2].kind != TKind::Call) continue;
    const std::vector<TSqlSpan> names = SplitAtCommas(nodes[i - 2].children);  // with t(a, b) as (...)
    for (size_t k = 0; k < std::min(names.size(), types.size()); ++k) {
      if (!names[k].empty()) Declare(Key(names[k][0].text), types[k]);
    }
  }
}

TGuess TColumnTypes::TypeOf(TSqlSpan expression) {
  if (IsSelect(expression)) {
    TColumnTypes inner = *this;  // the names of a subquery's own columns mean nothing outside it
    const std::vector<TGuess> types = inner.Learn(expression);
    return types.empty() ? std::nullopt : types[0];
  }
  // Lets min(distinct a) be typed like min(a).
  if (expression.size() == 2 && expression[0].Is("distinct")) expression = expression.subspan(1);
  if (expression.size() != 1) return std::nullopt;
  const TSqlNode& node = expression[0];
  switch (node.kind) {
    case TKind::Name:
      if (node.Is("sysdate")) return DateTime;
      return Key(node.text) == "NEXTVAL" ? Integer : Find(Key(node.text));
    case TKind::Number:
      return TryStrToInt(node.text) ? Integer : Float;
    case TKind::Text:
      return node.text == "''" ? std::nullopt : TGuess(Text);
    case TKind::Call:
      return TypeOfCall(node);
    case TKind::Group:
      return TypeOf(node.children);
    case TKind::Case:
      return TypeOfCase(node.children);
    case TKind::Phrase: {
      // A phrase has the type of its first operand; the words around it do not count.
      const auto operand = std::ranges::find_if(node.children, &TSqlNode::IsOperand);
      return operand != node.children.end() ? TypeOf({operand, 1}) : std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

TGuess TColumnTypes::TypeOfCall(const TSqlNode& call) {
  const std::vector<TSqlSpan> arguments = SplitAtCommas(call.children);
  if (call.IsCall(kArithmetic)) return TypeOfArithmetic(arguments);
  // The last node of the call is the target type, so cast(a as number(10)) is typed like a column
  // declared NUMBER(10).
  if (call.IsCall("cast") && !call.children.empty()) return DeclaredType(call.children.back().source);
  if (Lists(kLikeFirstArgument, call.text) || call.IsCall("trunc")) return TypeOf(arguments[0]);
  if (call.IsCall("sum") || call.IsCall("round")) {
    const TGuess type = TypeOf(arguments[0]);
    // A text is summed or rounded as a number, hence Float for Text as well as for an unknown
    // argument.
    return type && *type != Text ? type : Float;
  }
  const bool isDecode = call.IsCall("decode");
  if (!isDecode && !Lists(kLikeAnyArgument, call.text)) return Lookup(kFunctionResults, call.text);
  TGuess type;
  for (size_t i = isDecode ? 2 : 0; i < arguments.size(); ++i) {
    // In decode(x, 1, a, 2, b, c) the results stand at the even places 2 and 4 and the default c
    // at 5, the last. The searches at 1 and 3 say nothing about the type.
    if (!isDecode || i % 2 == 0 || i + 1 == arguments.size()) type = Either(type, TypeOf(arguments[i]));
  }
  return type;
}

TGuess TColumnTypes::TypeOfCase(TSqlSpan nodes) {
  TGuess type;
  for (size_t i = 0; i + 1 < nodes.size(); ++i) {
    if (nodes[i].Is("then") || nodes[i].Is("else")) type = Either(type, TypeOf(nodes.subspan(i + 1, 1)));
  }
  return type;
}

TGuess TColumnTypes::TypeOfArithmetic(const std::vector<TSqlSpan>& arguments) {
  // The text of the operators is quoted, so it is as long as the arguments are many.
  if (arguments.size() < 3 || arguments[0].empty() || arguments[0][0].text.size() != arguments.size()) {
    return std::nullopt;
  }
  TGuess type = TypeOf(arguments[1]);
  for (size_t i = 2; i < arguments.size(); ++i) {
    // Place 0 of the text is the opening quote, so operand 2 goes with the operator at 1. For d1 -
    // d2 + 1 with two dates the steps give Float, then Float again.
    type = AfterOperator(type, arguments[0][0].text[i - 1], TypeOf(arguments[i]));
  }
  return type;
}

}  // namespace vantrel
