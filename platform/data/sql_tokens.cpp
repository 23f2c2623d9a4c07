#include "platform/data/sql_tokens.h"

#include <algorithm>
#include <span>
#include <string>

#include "platform/core/text.h"
#include "platform/data/connection.h"

namespace vantrel {
namespace {

using TKind = TSqlToken::TKind;

constexpr std::string_view kLongSymbols[] = {"||", "<=", ">=", "<>", "!=", "==", "<<", ">>", "::", ":="};

bool IsWordStart(char c) { return IsAsciiLetter(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80; }
bool IsWordPart(char c) { return IsWordStart(c) || IsDigit(c) || c == '$' || c == '#'; }

class TScanner {
 public:
  explicit TScanner(std::string_view sql) : FSql(sql) {}

  // False at the end.
  bool SkipBlanks() {
    while (FAt < FSql.size()) {
      if (Accept("--")) {
        SkipPast("\n");
      } else if (Accept("/*")) {
        SkipPast("*/");
      } else if (Peek() > 0 && Peek() <= ' ') {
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

  bool Accept(std::string_view text) {
    const bool found = FSql.substr(FAt).starts_with(text);
    if (found) FAt += text.size();
    return found;
  }

  void SkipPast(std::string_view end) {
    const size_t found = FSql.find(end, FAt);
    FAt = found == std::string_view::npos ? FSql.size() : found + end.size();
  }

  TKind Scan() {
    if (Accept("'")) return Quoted("'", TKind::Text);
    if (Accept("\"")) return Quoted("\"", TKind::QuotedName);
    if (Accept("`")) return Quoted("`", TKind::QuotedName);
    if (Accept("x'") || Accept("X'")) return Quoted("'", TKind::Blob);
    if (Accept("q'") || Accept("Q'")) return Delimited();
    if (IsDigit(Peek()) || (Peek() == '.' && IsDigit(Peek(1)))) return Number();
    if (IsWordStart(Peek())) return Word(TKind::Word);
    if (Peek() == ':' && IsWordPart(Peek(1))) return Word(TKind::Parameter);
    if (std::ranges::none_of(kLongSymbols, [this](std::string_view symbol) { return Accept(symbol); })) ++FAt;
    return TKind::Symbol;
  }

  TKind Quoted(std::string_view quote, TKind kind) {
    do SkipPast(quote);
    while (Accept(quote));
    return kind;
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
    const auto isExponentSign = [this] {
      return (Peek() == '+' || Peek() == '-') && AsciiUpper(FSql[FAt - 1]) == 'E';
    };
    do ++FAt;
    while (IsDigit(Peek()) || IsAsciiLetter(Peek()) || Peek() == '.' || isExponentSign());
    return TKind::Number;
  }

  TKind Word(TKind kind) {
    do ++FAt;
    while (IsWordPart(Peek()));
    return kind;
  }

  std::string_view FSql;
  size_t FAt = 0;
};

// The body of a trigger holds statements of its own, up to "; end".
bool IsUnfinishedTrigger(std::span<const TSqlToken> tokens) {
  if (tokens.size() < 3 || !tokens[0].Is("create")) return false;
  if (!tokens[1].Is("trigger") && !(tokens[1].Is("temp") && tokens[2].Is("trigger"))) return false;
  return !(tokens.back().Is("end") && tokens[tokens.size() - 2].Is(";"));
}

}  // namespace

bool TSqlToken::Is(std::string_view word) const { return SameText(text, word); }

std::vector<TSqlToken> Tokenize(std::string_view sql) {
  std::vector<TSqlToken> tokens;
  for (TScanner scanner(sql); scanner.SkipBlanks();) tokens.push_back(scanner.Next());
  return tokens;
}

std::vector<std::string_view> SplitScript(std::string_view script) {
  const std::vector<TSqlToken> tokens = Tokenize(script);
  std::vector<std::string_view> statements;
  size_t first = 0;
  for (size_t i = 0; i <= tokens.size(); ++i) {
    const auto pending = std::span(tokens).subspan(first, i - first);
    if (i < tokens.size() && (!tokens[i].Is(";") || IsUnfinishedTrigger(pending))) continue;
    if (!pending.empty()) statements.push_back(Spanning(pending.front().text, pending.back().text));
    first = i + 1;
  }
  return statements;
}

}  // namespace vantrel
