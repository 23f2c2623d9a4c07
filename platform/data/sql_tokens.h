// SQL as tokens, so that nothing is ever searched or replaced inside a literal or a comment.
#pragma once

#include <string_view>
#include <vector>

namespace vantrel {

struct TSqlToken {
  enum class TKind { Word, QuotedName, Number, Text, Blob, Parameter, Symbol };

  TKind kind = TKind::Symbol;
  std::string_view text;  ///< a part of the SQL, with its quotes or its ":"

  /// Whether it is this word, letter case aside, or this symbol.
  bool Is(std::string_view word) const;
};

/// Whose rules read quotes, comments and numbers.
enum class TLexicon {
  Oracle,              ///< and SQLite: q'[...]', backquoted names, flat comments
  PostgreSql,          ///< dollar quotes, E'...' with backslashes, nested comments, "--" up to CR or LF
  PostgreSqlEscaping,  ///< the same, on a server that reads backslashes in every text
};

/// Leaves out blanks and comments. Never fails: what is not closed runs to the end.
std::vector<TSqlToken> Tokenize(std::string_view sql, TLexicon lexicon = TLexicon::Oracle);

/// Whether nothing but blanks and comments follows the first ";" that stands outside quotes and comments.
bool HoldsOneStatement(std::string_view sql, TLexicon lexicon);

/// From the beginning of one part of a text to the end of a later one.
inline std::string_view Spanning(std::string_view first, std::string_view last) {
  return {first.data(), last.data() + last.size()};
}

}  // namespace vantrel
