/*
 * Turns one section of a number format into a list of typed pieces, which the drawing code then
 * walks. SplitSections cuts a format at its semicolons, and ParseSection runs a TSectionParser
 * over one of the parts. The parser keeps the unread text in FRest and tries its Read methods in
 * turn at the front of it; each one takes what it knows or leaves the text untouched. ConditionOf
 * reads the opening brackets on its own, and its result is not stored in the section. The split
 * sections are views into the format, which must outlive them, while pieces own their text.
 */
#include "workbook/text/format_section.h"

#include <algorithm>
#include <charconv>

#include "platform/core/text.h"

namespace vantrel {
namespace {

using enum TFormatPiece::TKind;

constexpr std::string_view kLiterals = " !$&'()<=>^{}~";
// Beyond ASCII, Excel takes the acute accent, the currency signs and the degree sign without quotes.
constexpr std::string_view kWideLiterals[] = {"´", "¢", "£", "¥", "€", "元", "°"};
constexpr std::string_view kGeneral = "General";
constexpr std::string_view kNumberCharacters = "#%+,-.0?Ee";
constexpr std::string_view kDateLetters = "CDHMNSTY";
constexpr std::string_view kDateSeparators = "/:";
constexpr std::string_view kPlainDateLetters = "APQW";  // belong to dates, but stand for themselves

// Red is the lowest byte and blue the highest of the three, so [Red] is 0x0000FF and [Blue]
// 0xFF0000. The case of a name counts: [red] sets no colour.
constexpr std::pair<std::string_view, uint32_t> kColors[] = {
    {"[Black]", 0x000000},   {"[Cyan]", 0xFFFF00}, {"[Blue]", 0xFF0000},  {"[Green]", 0x008000},
    {"[Magenta]", 0xFF00FF}, {"[Red]", 0x0000FF},  {"[White]", 0xFFFFFF}, {"[Yellow]", 0x00FFFF}};

bool IsOneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

class TSectionParser {
 public:
  explicit TSectionParser(std::string_view section) : FRest(section) {}

  TFormatSection Parse() && {
    // The colour may follow a condition, as in [<0][Red].
    for (std::string_view brackets = FRest; brackets.starts_with('[');) {
      for (const auto& [name, color] : kColors) {
        if (brackets.starts_with(name)) FSection.color = color;
      }
      const size_t close = brackets.find(']');
      // A condition lets the search go on to the next bracket; anything else ends it. Nothing is
      // taken from FRest here, so the loop below meets the same brackets again and ReadBracket
      // drops them.
      if (close == std::string_view::npos || !ConditionOf(brackets.substr(0, close + 1))) break;
      brackets.remove_prefix(close + 1);
    }
    while (!FRest.empty() && FSection.understood) {
      // A reader that returns true has taken at least one byte, so the loop ends. A character that
      // none accepts, such as an unquoted x or a semicolon, clears the flag and stops the reading;
      // the earlier pieces stay.
      FSection.understood = ReadBracket() || ReadLiteral() || ReadDate() || ReadValue();
    }
    return std::move(FSection);
  }

 private:
  std::string_view Take(size_t length) {
    const std::string_view taken = FRest.substr(0, length);
    // The length may be npos from a find without a match, so the rest moves on by what was really
    // taken.
    FRest.remove_prefix(taken.size());
    return taken;
  }

  // Takes an opening mark and what follows up to `close`, or to the end; returns the inside.
  std::string_view TakeEnclosed(char close) {
    Take(1);
    const std::string_view inside = Take(FRest.find(close));
    Take(1);
    return inside;
  }

  // Takes a mark such as the backslash, and returns the whole character after it.
  std::string_view TakeEscaped() {
    Take(1);
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the three bytes of an escaped €
    // stay together. A mark at the very end yields an empty text.
    size_t length = 1;
    while (length < FRest.size() && (FRest[length] & 0xC0) == 0x80) ++length;
    return Take(length);
  }

  bool Add(TFormatPiece::TKind kind, std::string_view text) {
    FSection.pieces.push_back({kind, std::string(text)});
    return true;
  }

  // Colours, conditions and locales show nothing; "[$€-407]" shows its currency symbol.
  bool ReadBracket() {
    if (FRest.front() != '[') return false;
    const std::string_view inside = TakeEnclosed(']');
    // From "$€-407" the first cut leaves "$€" and the second "€". "$-409" leaves an empty literal,
    // which draws nothing.
    if (inside.starts_with('$')) return Add(Literal, inside.substr(0, inside.find('-')).substr(1));
    const std::string letters = UpperCase(inside);
    // Only a run of one letter is an elapsed time: [hh] gives HH, while [Magenta] starts with M
    // but goes on with other letters and adds no piece.
    if (!letters.empty() && IsOneOf(letters[0], "HMS") &&
        letters.find_first_not_of(letters[0]) == letters.npos) {
      Add(Elapsed, letters);
    }
    return true;
  }

  bool ReadLiteral() {
    const char c = FRest.front();
    if (c == '"') return Add(Literal, TakeEnclosed('"'));
    if (c == '\\') return Add(Literal, TakeEscaped());
    // A fill repeats into the room that the cell has over, which a text has none of. A blank is kept, as
    // the gap of an accounting format; another character would read as a sign.
    if (c == '*') return Add(Literal, TakeEscaped() == " " ? " " : "");
    if (c == '_') return Add(Literal, TakeEscaped().empty() ? "" : " ");
    for (const std::string_view literal : kWideLiterals) {
      if (FRest.starts_with(literal)) return Add(Literal, Take(literal.size()));
    }
    return IsOneOf(c, kLiterals) && Add(Literal, Take(1));
  }

  bool ReadDate() {
    // These marks must be tried before single letters, or A and P would become literals and M a
    // date field.
    for (const std::string_view mark : {"AM/PM", "AMPM", "A/P"}) {
      if (SameText(FRest.substr(0, mark.size()), mark)) return Add(Meridiem, UpperCase(Take(mark.size())));
    }
    const char letter = AsciiUpper(FRest.front());
    // The number is taken together with its slash because 1 to 9 are not number characters, and
    // ReadValue would reject them.
    if (letter == '/' && FRest.size() > 1 && FRest[1] >= '1' && FRest[1] <= '9') {
      // The fixed denominator of a fraction, as in # ?/16
      Add(Date, Take(1));
      return Add(Digits, Take(FRest.find_first_not_of("0123456789")));
    }
    if (IsOneOf(letter, kDateSeparators)) return Add(Date, Take(1));
    if (IsOneOf(letter, kPlainDateLetters)) return Add(Literal, Take(1));
    if (!IsOneOf(letter, kDateLetters)) return false;
    // A field is a run of one letter in either case. "yyyy-mm" gives YYYY, then "-" as a Digits
    // piece from ReadValue, then MM.
    const auto* end = std::ranges::find_if(FRest, [&](char c) { return AsciiUpper(c) != letter; });
    return Add(Date, UpperCase(Take(end - FRest.begin())));
  }

  bool ReadValue() {
    if (FRest.front() == '@') return Add(Text, Take(1));
    if (SameText(FRest.substr(0, kGeneral.size()), kGeneral)) {
      Take(kGeneral.size());
      return Add(General, kGeneral);
    }
    return IsOneOf(FRest.front(), kNumberCharacters) &&
           Add(Digits, Take(FRest.find_first_not_of(kNumberCharacters)));
  }

  std::string_view FRest;
  TFormatSection FSection;
};

std::optional<TCondition> ParseCondition(std::string_view inside) {
  using enum TCondition::TOperator;
  constexpr std::pair<std::string_view, TCondition::TOperator> kOperators[] = {
      {"<=", LessOrEqual}, {">=", GreaterOrEqual}, {"<>", NotEqual},
      {"<", Less},         {">", Greater},         {"=", Equal}};
  // The marks of two characters come first. Were "<" tried before "<=", the number in "<=5" would
  // be read from "=5" and the condition lost.
  for (const auto& [mark, op] : kOperators) {
    if (!inside.starts_with(mark)) continue;
    const std::string_view number = inside.substr(mark.size());
    double bound = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), bound);
    // The number must fill the rest of the bracket, so "<5x", "< 5" and a bare "<" are no
    // conditions.
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return TCondition{op, bound};
  }
  return std::nullopt;
}

}  // namespace

bool TCondition::Holds(double value) const {
  switch (op) {
    case TOperator::Less:
      return value < bound;
    case TOperator::LessOrEqual:
      return value <= bound;
    case TOperator::Equal:
      return value == bound;
    case TOperator::NotEqual:
      return value != bound;
    case TOperator::GreaterOrEqual:
      return value >= bound;
    case TOperator::Greater:
      return value > bound;
  }
  return false;
}

std::optional<TCondition> ConditionOf(std::string_view section) {
  while (section.starts_with('[')) {
    const size_t close = section.find(']');
    if (close == std::string_view::npos) break;
    // Brackets without a condition are passed over: in "[Red][<0]", "Red" gives none and "<0"
    // gives Less with a bound of 0.
    if (const auto condition = ParseCondition(section.substr(1, close - 1))) return condition;
    section.remove_prefix(close + 1);
  }
  return std::nullopt;
}

bool TFormatSection::Has(const TFormatPiece& piece) const {
  return std::ranges::find(pieces, piece) != pieces.end();
}

std::vector<std::string_view> SplitSections(std::string_view format) {
  std::vector<std::string_view> sections;
  size_t start = 0;
  bool quoted = false;
  for (size_t at = 0; at < format.size(); ++at) {
    quoted ^= format[at] == '"';
    // Between quotes a backslash is an ordinary character. Outside them, the step over the
    // character after it also keeps an escaped quote from changing the flag.
    if (quoted) continue;
    if (format[at] == '\\') {
      ++at;
    } else if (format[at] == ';') {
      sections.push_back(format.substr(start, at - start));
      start = at + 1;
    }
  }
  // The last section has no semicolon after it, so the result is never empty: an empty format
  // gives one empty section, and RenderText relies on that when it reads the first.
  sections.push_back(format.substr(start));
  return sections;
}

TFormatSection ParseSection(std::string_view section) { return TSectionParser(section).Parse(); }

}  // namespace vantrel
