/*
 * Cuts SQL text into tokens in one forward scan and answers questions about statements from those
 * tokens. Tokenize alternates SkipBlanks, which moves past blanks and comments, with Next, which
 * reads exactly one token; both work on the shared position FAt. The lexicon is reduced to two
 * flags when the scanner is made, and these steer the branches where dialects differ. Tokens and
 * statements are views of the caller's text, so that text must outlive them.
 */
#include "platform/data/sql_tokens.h"

#include <algorithm>
#include <span>
#include <string>

#include "platform/core/text.h"
#include "platform/data/connection.h"

namespace vantrel {
namespace {

using TKind = TSqlToken::TKind;

// Scan tries these before a single character, so "::" is taken whole and the name in a::text is a
// word, not the parameter ":text".
constexpr std::string_view kLongSymbols[] = {"||", "<=", ">=", "<>", "!=", "==", "<<", ">>", "::", ":="};

bool IsWordStart(char c) { return IsAsciiLetter(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80; }
bool IsWordPart(char c) { return IsWordStart(c) || IsDigit(c) || c == '$' || c == '#'; }

class TScanner {
 public:
  TScanner(std::string_view sql, TLexicon lexicon)
      : FSql(sql), FServer(lexicon != TLexicon::Oracle), FEscaping(lexicon == TLexicon::PostgreSqlEscaping) {}

  // False at the end.
  bool SkipBlanks() {
    while (FAt < FSql.size()) {
      if (Accept("--")) {
        const size_t end = FSql.find_first_of(FServer ? "\n\r" : "\n", FAt);
        FAt = end == std::string_view::npos ? FSql.size() : end + 1;
      } else if (Accept("/*")) {
        SkipComment();
      } else if (Peek() > 0 && Peek() <= ' ') {
        // Peek gives 0 both at the end and for a NUL byte, so a NUL is not skipped as a blank but
        // becomes a symbol.
        ++FAt;
      } else {
        return true;
      }
    }
    return false;
  }

  TSqlToken Next() {
    const size_t start = FAt;
    const TKind kind = Scan();
    return {kind, FSql.substr(start, FAt - start)};
  }

 private:
  char Peek(size_t ahead = 0) const { return FAt + ahead < FSql.size() ? FSql[FAt + ahead] : '\0'; }

  // Moves only on a match. FAt must not lie past the end here, because substr would throw.
  bool Accept(std::string_view text) {
    const bool found = FSql.substr(FAt).starts_with(text);
    if (found) FAt += text.size();
    return found;
  }

  void SkipPast(std::string_view end) {
    const size_t found = FSql.find(end, FAt);
    FAt = found == std::string_view::npos ? FSql.size() : found + end.size();
  }

  // A server's comments nest: "/* /* */ */" is one.
  void SkipComment() {
    for (int depth = 1; depth > 0 && FAt < FSql.size();) {
      if (Accept("*/")) {
        --depth;
      } else if (FServer && Accept("/*")) {
        ++depth;
      } else {
        ++FAt;
      }
    }
  }

  // The order matters: the prefixed quotes e', x' and q' are tried before words, or the prefix
  // letter would become a word of its own. Runs only after SkipBlanks returned true, so at least
  // one byte is left for the fallback to take.
  TKind Scan() {
    if (FServer && (Accept("e'") || Accept("E'"))) return Escaped();
    if (Accept("'")) return FEscaping ? Escaped() : Quoted("'", TKind::Text);
    if (Accept("\"")) return Quoted("\"", TKind::QuotedName);
    if (FServer && Peek() == '$') {
      if (const size_t length = DollarQuoteLength(); length > 0) {
        const std::string_view quote = FSql.substr(FAt, length);
        FAt += length;
        SkipPast(quote);
        return TKind::Text;
      }
    }
    if (!FServer && Accept("`")) return Quoted("`", TKind::QuotedName);
    if (Accept("x'") || Accept("X'")) return Quoted("'", TKind::Blob);
    if (!FServer && (Accept("q'") || Accept("Q'"))) return Delimited();
    if (IsDigit(Peek()) || (Peek() == '.' && IsDigit(Peek(1)))) return FServer ? ServerNumber() : Number();
    if (IsWordStart(Peek())) return Word(TKind::Word);
    if (Peek() == ':' && IsPartOfWord(Peek(1))) return Word(TKind::Parameter);
    if (std::ranges::none_of(kLongSymbols, [this](std::string_view symbol) { return Accept(symbol); })) ++FAt;
    return TKind::Symbol;
  }

  TKind Quoted(std::string_view quote, TKind kind) {
    // In 'it''s' the first SkipPast stops behind the quote after "it", Accept takes the doubled
    // quote, and the second SkipPast reaches the real end.
    do SkipPast(quote);
    while (Accept(quote));
    return kind;
  }

  // 'it\'s', or 'it''s'
  TKind Escaped() {
    while (FAt < FSql.size()) {
      const char c = FSql[FAt++];
      if (c == '\\') {
        ++FAt;
      } else if (c == '\'' && !Accept("'")) {
        break;
      }
    }
    // A backslash as the last byte has moved FAt one past the end.
    FAt = std::min(FAt, FSql.size());
    return TKind::Text;
  }

  // $$ or $tag$, where the tag is a name without "$"; 0 when none begins here.
  size_t DollarQuoteLength() const {
    // Gives 5 for $tag$ and 2 for $$. For $1 it gives 0, as a digit cannot begin a tag, and Scan
    // then reads a symbol and a number.
    size_t end = FAt + 1;
    if (end < FSql.size() && IsWordStart(FSql[end])) {
      while (end < FSql.size() && (IsWordStart(FSql[end]) || IsDigit(FSql[end]))) ++end;
    }
    return end < FSql.size() && FSql[end] == '$' ? end + 1 - FAt : 0;
  }

  // q'[it's]' or q'!it's!'
  TKind Delimited() {
    constexpr std::string_view kOpening = "[{(<";
    constexpr std::string_view kClosing = "]})>";
    const size_t bracket = kOpening.find(Peek());
    const std::string end = {bracket == std::string_view::npos ? Peek() : kClosing[bracket], '\''};
    ++FAt;
    SkipPast(end);
    return TKind::Text;
  }

  TKind Number() {
    // The byte at FAt - 1 exists because the loop below has already taken one. A sign counts only
    // straight after an E, so 1e+5 is one token and 1+5 is three.
    const auto isExponentSign = [this] {
      return (Peek() == '+' || Peek() == '-') && AsciiUpper(FSql[FAt - 1]) == 'E';
    };
    do ++FAt;
    while (IsDigit(Peek()) || IsAsciiLetter(Peek()) || Peek() == '.' || isExponentSign());
    return TKind::Number;
  }

  // Digits, a point and an exponent only: a server reads the letters after them as a token of their own,
  // which may open a text, as in 1e'...'.
  TKind ServerNumber() {
    while (IsDigit(Peek()) || Peek() == '.' || Peek() == '_') ++FAt;
    // Looks ahead before taking anything: the digit must stand at offset 2 in e+5 and at offset 1
    // in e5. In 1e'a' there is none, so the number ends before the e.
    const size_t sign = (Peek(1) == '+' || Peek(1) == '-') ? 2 : 1;
    if (AsciiUpper(Peek()) == 'E' && IsDigit(Peek(sign))) {
      FAt += sign;
      while (IsDigit(Peek())) ++FAt;
    }
    return TKind::Number;
  }

  TKind Word(TKind kind) {
    do ++FAt;
    while (IsPartOfWord(Peek()));
    return kind;
  }

  // A server's names hold no "#", which may stand before a dollar quote.
  bool IsPartOfWord(char c) const { return IsWordPart(c) && (!FServer || c != '#'); }

  std::string_view FSql;
  bool FServer;
  bool FEscaping;
  size_t FAt = 0;
};

// The body of a trigger holds statements of its own, up to "; end".
bool IsUnfinishedTrigger(std::span<const TSqlToken> tokens) {
  if (tokens.size() < 3 || !tokens[0].Is("create")) return false;
  if (!tokens[1].Is("trigger") && !(tokens[1].Is("temp") && tokens[2].Is("trigger"))) return false;
  // In "create trigger t ... begin delete from a; end;" the tokens before the first ";" lack the
  // closing pair, so the script is not cut there; those before the second end in "; end".
  return !(tokens.back().Is("end") && tokens[tokens.size() - 2].Is(";"));
}

}  // namespace

bool TSqlToken::Is(std::string_view word) const { return SameText(text, word); }

std::vector<TSqlToken> Tokenize(std::string_view sql, TLexicon lexicon) {
  std::vector<TSqlToken> tokens;
  for (TScanner scanner(sql, lexicon); scanner.SkipBlanks();) tokens.push_back(scanner.Next());
  return tokens;
}

bool HoldsOneStatement(std::string_view sql, TLexicon lexicon) {
  const std::vector<TSqlToken> tokens = Tokenize(sql, lexicon);
  const auto end = std::ranges::find_if(tokens, [](const TSqlToken& token) { return token.Is(";"); });
  return end == tokens.end() || end + 1 == tokens.end();
}

std::vector<std::string_view> SplitScript(std::string_view script) {
  const std::vector<TSqlToken> tokens = Tokenize(script);
  std::vector<std::string_view> statements;
  size_t first = 0;
  // Runs one step past the last token, so that a final statement without ";" is stored too. Empty
  // statements, as in ";;", are dropped, and the ";" that ends a statement is left out.
  for (size_t i = 0; i <= tokens.size(); ++i) {
    const auto pending = std::span(tokens).subspan(first, i - first);
    if (i < tokens.size() && (!tokens[i].Is(";") || IsUnfinishedTrigger(pending))) continue;
    if (!pending.empty()) statements.push_back(Spanning(pending.front().text, pending.back().text));
    first = i + 1;
  }
  return statements;
}

}  // namespace vantrel
