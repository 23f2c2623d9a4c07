// embedded/ is SQLite, taught the Oracle dialect that the module and its reports use: a statement is parsed
// into a tree (here), respelled (dialect.h), and run with functions of our own (functions.h).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

/// A statement is parsed only as far as its expressions; its clauses stay a row of keywords and operands.
struct TSqlNode {
  enum class TKind {
    Keyword,  ///< or a symbol: anything that is no operand
    Name,     ///< perhaps qualified: t.a, t.*
    Number,
    Text,
    Opaque,  ///< NULL, a blob or a parameter
    Call,    ///< text(children)
    Group,   ///< (children)
    Case,    ///< case children end
    Phrase,  ///< children that make one operand: -a, sum(a) over (...)
  };

  TKind kind = TKind::Keyword;
  std::string text;
  std::vector<TSqlNode> children;
  std::string_view source;  ///< as it was written

  bool IsOperand() const { return kind != TKind::Keyword; }
  /// Whether it is this keyword, symbol or plain name, letter case aside.
  bool Is(std::string_view word) const;
  bool IsCall(std::string_view function) const;
};

using TSqlNodes = std::vector<TSqlNode>;
using TSqlSpan = std::span<const TSqlNode>;

/// The function that stands for operators of one precedence: a + b - c is arithmetic('+-', a, b, c), and
/// "|" is ||. One flat call, because SQLite's parser takes few levels of nesting.
inline constexpr std::string_view kArithmetic = "arithmetic";

/// The nodes refer to `sql`. Fails on what is nested too deeply or not closed; other errors are left to
/// SQLite.
TSqlNodes ParseSql(std::string_view sql);

/// The parts between commas.
std::vector<TSqlSpan> SplitAtCommas(TSqlSpan nodes);

struct TSelectItem {
  TSqlSpan expression;
  const TSqlNode* name = nullptr;  ///< its alias, or the column that it is; null when it has no name
};

/// The items that follow the keyword "select" at `nodes[select]`.
std::vector<TSelectItem> SelectItems(TSqlSpan nodes, size_t select);

}  // namespace vantrel
