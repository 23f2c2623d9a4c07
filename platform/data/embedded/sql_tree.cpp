/*
 * Parses SQL into a tree of nodes and picks select lists out of it. TParser walks the tokens once
 * by recursive descent: Sequence collects nodes up to a closer, and Node reads one of them, going
 * back into Sequence for brackets, calls and CASE. Each finished sequence then has its arithmetic
 * folded into calls. SplitAtCommas and SelectItems copy no nodes but return views, so the tree
 * must outlive their results.
 */
#include "platform/data/embedded/sql_tree.h"

#include <algorithm>
#include <iterator>

#include "platform/core/text.h"
#include "platform/data/connection.h"
#include "platform/data/sql_tokens.h"

namespace vantrel {
namespace {

using TKind = TSqlNode::TKind;
using TTokenKind = TSqlToken::TKind;
using TWords = std::span<const std::string_view>;

// Counts Node calls that are open inside one another, so that deep brackets end in an error and
// not in an exhausted stack.
constexpr int kMaxDepth = 100;

// The words that an operand may follow, or that end a select list.
constexpr std::string_view kKeywords[] = {
    "all",  "and",   "as",     "between", "by",     "default", "distinct",  "else",   "escape", "except",
    "from", "glob",  "group",  "having",  "in",     "is",      "intersect", "join",   "like",   "limit",
    "not",  "minus", "offset", "on",      "or",     "order",   "returning", "select", "set",    "then",
    "when", "union", "using",  "values",  "exists", "where",   "with"};
constexpr std::string_view kSelectListEnds[] = {"from",  "where",  "group",     "having", "order",  "limit",
                                                "union", "except", "intersect", "minus",  "select", ";"};
constexpr std::string_view kSigns[] = {"+", "-"};
constexpr std::string_view kProductOperators[] = {"*", "/", "%"};
constexpr std::string_view kSumOperators[] = {"+", "-", "||"};  // Oracle ranks || with + and -

template <class Element>
bool IsOneOf(const Element& element, TWords words) {
  return std::ranges::any_of(words, [&](std::string_view word) { return element.Is(word); });
}

// A first node that is already a phrase is extended, not wrapped again, so a chain of calls builds
// one flat phrase.
TSqlNode Phrase(TSqlNode first, TSqlNode second) {
  TSqlNode phrase = std::move(first);
  if (phrase.kind != TKind::Phrase) {
    TSqlNode wrapper{.kind = TKind::Phrase, .source = phrase.source};
    wrapper.children.push_back(std::move(phrase));
    phrase = std::move(wrapper);
  }
  phrase.source = Spanning(phrase.source, second.source);
  phrase.children.push_back(std::move(second));
  return phrase;
}

// The same literal in the plain form: q'[it's]' is 'it''s'.
std::string PlainLiteral(std::string_view literal) {
  constexpr size_t kOpening = 3;
  constexpr size_t kClosing = 2;
  if (literal.starts_with('\'') || literal.size() < kOpening + kClosing || !literal.ends_with('\'')) {
    return std::string(literal);
  }
  // For q'[it's]', nine characters long, this takes the four from the third position on and quotes
  // them anew.
  return Quoted(literal.substr(kOpening, literal.size() - kOpening - kClosing));
}

// Makes each run of operands joined by these operators one call of kArithmetic.
TSqlNodes JoinOperands(TSqlNodes nodes, TWords operators) {
  // True when an operand, one of the operators and another operand stand at i.
  const auto continuesAt = [&](size_t i) {
    return i + 2 < nodes.size() && nodes[i].IsOperand() && IsOneOf(nodes[i + 1], operators) &&
           nodes[i + 2].IsOperand();
  };
  TSqlNodes joined;
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (!continuesAt(i)) {
      joined.push_back(std::move(nodes[i]));
      continue;
    }
    // The first argument is a placeholder until the operators are known: a - b || c ends as a call
    // with '-|', a, b and c. Comma nodes are put between the arguments, as in a parsed call.
    TSqlNode call{TKind::Call, std::string(kArithmetic), {{TKind::Text}}, nodes[i].source};
    std::string symbols;
    for (;; i += 2) {
      // Must be asked before the node at i is moved away below.
      const bool more = continuesAt(i);
      call.source = Spanning(call.source, nodes[i].source);
      call.children.push_back({TKind::Keyword, ","});
      call.children.push_back(std::move(nodes[i]));
      if (!more) break;
      // One character stands for each operator, so || adds a single |.
      symbols += nodes[i + 1].text.front();
    }
    call.children.front().text = Quoted(symbols);
    joined.push_back(std::move(call));
  }
  return joined;
}

// FAt is the next unread token, and all methods share it: whatever one of them consumes is gone
// for the others.
class TParser {
 public:
  explicit TParser(std::string_view sql) : FTokens(Tokenize(sql)) {}

  // Reads up to and including `closer`, or to the end when that is empty.
  TSqlNodes Sequence(std::string_view closer) {
    TSqlNodes nodes;
    while (closer.empty() ? !AtEnd() : !Accept(closer)) {
      if (AtEnd()) throw EDatabaseError("incomplete input: missing " + Quoted(closer, '"'));
      // After an operand, + or - is a binary operator and becomes a node of its own. At the start
      // or after anything else it is a sign: in a - -b the second minus joins b.
      nodes.push_back(nodes.empty() || !nodes.back().IsOperand() ? SignedNode() : Node());
    }
    // Products are folded first, so that in a + b * c the product is already one operand when the
    // sum is formed.
    return JoinOperands(JoinOperands(std::move(nodes), kProductOperators), kSumOperators);
  }

 private:
  bool AtEnd() const { return FAt == FTokens.size(); }
  bool NextIs(std::string_view word, size_t ahead = 0) const {
    return FAt + ahead < FTokens.size() && FTokens[FAt + ahead].Is(word);
  }

  bool Accept(std::string_view word) {
    const bool found = NextIs(word);
    FAt += found;
    return found;
  }

  TSqlNode SignedNode() {
    // A sign needs a token after it; as the very last token it stays a plain keyword.
    const auto atSign = [this] { return FAt + 1 < FTokens.size() && IsOneOf(FTokens[FAt], kSigns); };
    bool signs = atSign();
    TSqlNode node = Node();
    while (signs) {
      // Looks before Node moves on: for - - 5 it is true at the second minus and false at 5, which
      // is then added as the last piece.
      signs = atSign();
      node = Phrase(std::move(node), Node());
    }
    return node;
  }

  TSqlNode Node() {
    if (++FDepth > kMaxDepth) throw EDatabaseError("The statement is nested too deeply");
    if (AtEnd()) throw EDatabaseError("incomplete input");  // a phrase that wants one more word
    const TSqlToken& first = FTokens[FAt++];
    TSqlNode node = NodeFrom(first);
    // FAt has moved past everything that the node took in, so the token before it is the node's
    // last, such as a closing bracket.
    node.source = Spanning(first.text, FTokens[FAt - 1].text);
    if (node.kind == TKind::Call) node = WithWindow(std::move(node));
    --FDepth;
    return node;
  }

  TSqlNode NodeFrom(const TSqlToken& token) {
    std::string text(token.text);
    if (token.Is("(")) return {TKind::Group, {}, Sequence(")")};
    if (token.Is("case")) return {TKind::Case, {}, Sequence("end")};
    // Keywords leave here, before the test for a call, so in (1, 2) gives a keyword and a group.
    // The opening bracket and CASE had to be tested earlier for the same kind of reason.
    if (token.kind == TTokenKind::Symbol || IsOneOf(token, kKeywords))
      return {TKind::Keyword, std::move(text)};
    if (token.kind == TTokenKind::Number) return {TKind::Number, std::move(text)};
    if (token.kind == TTokenKind::Text) return {TKind::Text, PlainLiteral(text)};
    if (token.kind == TTokenKind::Blob || token.kind == TTokenKind::Parameter || token.Is("null")) {
      return {TKind::Opaque, std::move(text)};
    }
    // date '2024-03-05' becomes to_date('2024-03-05'); without a literal after it, date is an
    // ordinary name.
    if (token.Is("date") && !AtEnd() && FTokens[FAt].kind == TTokenKind::Text) {
      return {TKind::Call, "to_date", {Node()}};
    }
    while (FAt + 1 < FTokens.size() && Accept(".")) text.append(".").append(FTokens[FAt++].text);
    if (Accept("(")) return {TKind::Call, std::move(text), Sequence(")")};
    return {TKind::Name, std::move(text)};
  }

  // Ties FILTER and OVER to their call as one phrase, so that they do not stand as separate
  // operands, which SelectItem would take for an alias.
  TSqlNode WithWindow(TSqlNode call) {
    if (NextIs("filter") && NextIs("(", 1)) call = Phrase(std::move(call), Node());
    if (NextIs("over") && FAt + 1 < FTokens.size()) {
      // Asked before Node moves on. over (...) is read whole as a call, whereas over w is two
      // names and takes a second Node.
      const bool named = !NextIs("(", 1);
      call = Phrase(std::move(call), Node());
      if (named) call = Phrase(std::move(call), Node());
    }
    return call;
  }

  std::vector<TSqlToken> FTokens;
  size_t FAt = 0;
  int FDepth = 0;
};

bool EndsSelectList(TSqlSpan nodes, size_t at) {
  const bool isComparison = at > 0 && nodes[at - 1].Is("distinct");  // a is distinct from b
  return !isComparison && IsOneOf(nodes[at], kSelectListEnds);
}

TSelectItem SelectItem(TSqlSpan nodes) {
  if (nodes.size() >= 2 && nodes.back().IsOperand()) {
    const TSqlNode& before = nodes[nodes.size() - 2];
    if (before.Is("as")) return {nodes.first(nodes.size() - 2), &nodes.back()};
    // Two operands side by side mean an alias without AS, since arithmetic has already been
    // folded: a + b total is a call and a name.
    if (before.IsOperand()) return {nodes.first(nodes.size() - 1), &nodes.back()};
  }
  TSqlSpan inner = nodes;
  while (inner.size() == 1 && inner[0].kind == TKind::Group) inner = inner[0].children;
  const bool isColumn = inner.size() == 1 && (inner[0].kind == TKind::Name || inner[0].Is("*"));
  // Without an alias, only a plain column or * names the item, even in brackets: ((a)) points at
  // a, while a + 1 gives null.
  return {nodes, isColumn ? inner.data() : nullptr};
}

}  // namespace

bool TSqlNode::Is(std::string_view word) const {
  // Literals never match, so the text 'from' is not taken for the keyword.
  return (kind == TKind::Keyword || kind == TKind::Name) && SameText(text, word);
}

bool TSqlNode::IsCall(std::string_view function) const {
  return kind == TKind::Call && SameText(text, function);
}

TSqlNodes ParseSql(std::string_view sql) { return TParser(sql).Sequence({}); }

// Commas inside brackets lie in child nodes and do not split. Empty input gives one empty part.
std::vector<TSqlSpan> SplitAtCommas(TSqlSpan nodes) {
  std::vector<TSqlSpan> parts;
  for (auto first = nodes.begin();; ++first) {
    const auto comma = std::find_if(first, nodes.end(), [](const TSqlNode& node) { return node.Is(","); });
    parts.emplace_back(first, comma);
    if (comma == nodes.end()) return parts;
    first = comma;
  }
}

std::vector<TSelectItem> SelectItems(TSqlSpan nodes, size_t select) {
  // `select` is the index of the SELECT keyword itself, which is skipped here.
  nodes = nodes.subspan(select + 1);
  if (!nodes.empty() && (nodes[0].Is("distinct") || nodes[0].Is("all"))) nodes = nodes.subspan(1);
  size_t end = 0;
  while (end < nodes.size() && !EndsSelectList(nodes, end)) ++end;
  std::vector<TSelectItem> items;
  std::ranges::transform(SplitAtCommas(nodes.first(end)), std::back_inserter(items), SelectItem);
  return items;
}

}  // namespace vantrel
