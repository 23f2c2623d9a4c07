#include "templates/tags/expression_parser.h"

#include <algorithm>

#include "templates/marks.h"
#include "templates/tags/tag_values.h"

namespace vantrel {
namespace {

constexpr std::string_view kSigns = "+-*/()";
// How many signs of a caption such as 金额(元) are looked past when it is an operand.
constexpr size_t kMaxSignsInCaption = 8;

size_t NextSign(std::string_view text, size_t from = 0) {
  return std::min(text.find_first_of(kSigns, from), text.size());
}

std::string_view SkipBlanks(std::string_view text) {
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

bool HasTagAfterSign(std::string_view text) {
  for (size_t at = NextSign(text); at < text.size(); at = NextSign(text, at + 1)) {
    if (HasTagMark(SkipBlanks(text.substr(at + 1)))) return true;
  }
  return false;
}

std::optional<TTag> TryParseTag(std::string_view text, TTagParser& tags) {
  try {
    return tags.ParseTag(text);
  } catch (const Exception&) {
    return std::nullopt;
  }
}

// Any text can follow "#.NAME#.", so being valid does not show that "#.Rate#.*2" is meant as one tag.
bool TakesItsArguments(const TMemberTag& tag, TCustomTemplateReport& report) {
  if (NextSign(tag.args) == tag.args.size()) return true;
  if (std::holds_alternative<const TComponent::TMethod*>(tag.member))
    return SkipBlanks(tag.args).find_first_of("+*/") != 0 && !HasTagAfterSign(tag.args);
  const auto isIndex = [](std::string_view text) { return TryStrToInt(text).has_value(); };
  return std::ranges::all_of(Split(tag.args, mark::kProperty), isIndex) && ReadMember(tag, report).IfArray();
}

std::optional<TTag> TryParseWhole(std::string_view text, TTagParser& tags) {
  std::optional<TTag> tag = TryParseTag(text, tags);
  const auto* member = tag ? std::get_if<TMemberTag>(&*tag) : nullptr;
  if (member && !TakesItsArguments(*member, tags.Report())) return std::nullopt;
  return tag;
}

TLiteral ConstantOf(std::string_view text) {
  if (const auto integer = TryStrToInt(text)) return {*integer};
  if (const auto number = TryStrToFloat(text)) return {*number};
  return {text};
}

int Precedence(char sign) { return sign == '(' ? 0 : sign == '+' || sign == '-' ? 1 : 2; }

// Operators wait on a stack of its own, so no depth of parentheses can exhaust the program's.
class TExpressionParser {
 public:
  TExpressionParser(std::string_view text, TTagParser& tags) : FRest(text), FTags(tags) {}

  std::optional<TExpression> Parse() && {
    do {
      while (Take("(")) FWaiting.push_back('(');
      if (!ReadOperand()) return std::nullopt;
      while (Take(")")) {
        if (!CloseParenthesis()) return std::nullopt;
      }
    } while (ReadOperator());
    if (!SkipBlanks(FRest).empty() || CloseParenthesis()) return std::nullopt;
    return std::move(FOutput);
  }

 private:
  std::optional<char> Take(std::string_view signs) {
    const std::string_view rest = SkipBlanks(FRest);
    if (rest.find_first_of(signs) != 0) return std::nullopt;
    FRest = rest.substr(1);
    return rest.front();
  }

  bool ReadOperator() {
    const std::optional<char> sign = Take("+-*/");
    if (!sign) return false;
    EmitWaiting(Precedence(*sign));
    FWaiting.push_back(*sign);
    return true;
  }

  void EmitWaiting(int leastPrecedence) {
    for (; !FWaiting.empty() && Precedence(FWaiting.back()) >= leastPrecedence; FWaiting.pop_back())
      FOutput.emplace_back(static_cast<TOperator>(FWaiting.back()));
  }

  // False when none is open.
  bool CloseParenthesis() {
    EmitWaiting(Precedence('+'));
    if (FWaiting.empty()) return false;
    FWaiting.pop_back();
    return true;
  }

  bool ReadOperand() {
    if (ReadFieldWithSigns()) return true;
    const std::string_view text = FRest.substr(0, NextSign(FRest));
    if (text.empty()) return false;
    FRest.remove_prefix(text.size());
    FOutput.emplace_back(HasTagMark(Trim(text)) ? FTags.ParseTag(Trim(text)) : ConstantOf(text));
    return true;
  }

  // Takes the longest caption that a field has.
  bool ReadFieldWithSigns() {
    const std::string_view rest = SkipBlanks(FRest);
    if (!HasTagMark(rest) || rest.starts_with(mark::kProperty)) return false;
    std::vector<size_t> ends;
    for (size_t end = NextSign(rest); end < rest.size() && ends.size() < kMaxSignsInCaption;) {
      if (HasTagMark(SkipBlanks(rest.substr(end + 1)))) break;
      end = NextSign(rest, end + 1);
      ends.push_back(end);
    }
    for (; !ends.empty(); ends.pop_back()) {
      std::optional<TTag> tag = TryParseTag(Trim(rest.substr(0, ends.back())), FTags);
      if (!tag || !std::holds_alternative<TFieldTag>(*tag)) continue;
      FOutput.emplace_back(std::move(*tag));
      FRest = rest.substr(ends.back());
      return true;
    }
    return false;
  }

  std::string_view FRest;
  TTagParser& FTags;
  std::vector<char> FWaiting;
  TExpression FOutput;
};

}  // namespace

std::optional<std::variant<TTag, TExpression>> ParseExpressionCell(std::string_view text, TTagParser& tags) {
  if (HasTagMark(text)) {
    if (NextSign(text) == text.size()) return tags.ParseTag(text);
    if (std::optional<TTag> tag = TryParseWhole(text, tags)) return std::move(*tag);
  } else if (!HasTagAfterSign(text)) {
    return TLiteral{ToUtf16(text)};
  }
  std::optional<TExpression> expression = TExpressionParser(text, tags).Parse();
  if (!expression) return std::nullopt;
  if (expression->size() == 1) return std::get<TTag>(std::move(expression->front()));
  return std::move(*expression);
}

}  // namespace vantrel
