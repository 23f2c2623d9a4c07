/*
 * Reads a formula's text from front to back, where FRest is the part of FText still unread and
 * Take is what shortens it. Accept takes nothing on a mismatch, so callers can try one alternative
 * after another. Word returns a view into the caller's text, which must outlive it.
 */
#include "workbook/formulas/notation/scanner.h"

#include <algorithm>
#include <charconv>

#include "workbook/formulas/cell_errors.h"
#include "workbook/messages.h"

namespace vantrel {
namespace {

constexpr size_t kMaxStringLength = 255;

bool IsWordCharacter(char16_t c) {
  constexpr char16_t kLastAscii = 0x7F;
  return IsAsciiLetter(c) || IsDigit(c) || c > kLastAscii ||
         std::u16string_view(u"_.$?\\`|").find(c) != std::u16string_view::npos;
}

bool IsNumberCharacter(char16_t c) {
  // Signs are included for exponents such as 1E+5, so the run may reach too far: for 1+2 it is the
  // whole text, and Number then takes only the 1.
  return IsDigit(c) || std::u16string_view(u".eE+-").find(c) != std::u16string_view::npos;
}

template <class Predicate>
size_t RunLength(std::u16string_view text, Predicate belongs) {
  return std::ranges::find_if_not(text, belongs) - text.begin();
}

}  // namespace

std::u16string_view TFormulaScanner::Take(size_t count) {
  // A count beyond the end takes what is left. SkipBlanks and QuotedText rely on this when their
  // search finds nothing and returns npos.
  const std::u16string_view taken = FRest.substr(0, count);
  FRest.remove_prefix(taken.size());
  return taken;
}

bool TFormulaScanner::AtWord() const { return IsWordCharacter(Peek()); }

bool TFormulaScanner::SkipBlanks() { return !Take(FRest.find_first_not_of(u" \t\r\n")).empty(); }

bool TFormulaScanner::Accept(std::u16string_view expected) {
  if (!std::ranges::equal(FRest.substr(0, expected.size()), expected, {}, AsciiUpper<char16_t>)) return false;
  Take(expected.size());
  return true;
}

void TFormulaScanner::Expect(std::u16string_view expected) {
  if (!Accept(expected)) FailUnexpected();
}

std::u16string_view TFormulaScanner::Word() { return Take(RunLength(FRest, IsWordCharacter)); }

std::u16string TFormulaScanner::QuotedText() {
  const std::u16string_view quote = Take(1);
  for (std::u16string text;; text += quote) {
    text += Take(FRest.find(quote));
    if (!Accept(quote)) Fail(msg::kUnterminatedString, FText);
    // A second quote right behind the first stands for itself: "a""b" yields a"b.
    if (!Accept(quote)) return text;
  }
}

double TFormulaScanner::Number() {
  const std::string digits = ToUtf8(FRest.substr(0, RunLength(FRest, IsNumberCharacter)));
  double number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // std::from_chars would accept a minus, but the sign belongs to the caller. Numbers out of
  // range, such as 1E999, fail as well.
  if (error != std::errc() || Peek() == '-') FailUnexpected();
  Take(end - digits.data());
  return number;
}

std::u16string TFormulaScanner::String() {
  std::u16string text = QuotedText();
  // Counted after doubled quotes have become one.
  if (text.size() > kMaxStringLength) FailTooLong();
  return text;
}

std::optional<TConstant> TFormulaScanner::Constant() {
  if (IsDigit(Peek()) || Peek() == '.') return Number();
  if (Peek() == '"') return String();
  for (const TCellError& error : kCellErrors) {
    if (Accept(error.text)) return TErrorCode{error.code};
  }
  TFormulaScanner ahead = *this;
  const bool truth = ahead.Accept(u"TRUE");
  // TRUEST is a word of its own and TRUE( opens a call, so neither is a constant.
  if (!(truth || ahead.Accept(u"FALSE")) || ahead.AtWord() || ahead.Peek() == '(') return std::nullopt;
  *this = ahead;
  return truth;
}

TConstant TFormulaScanner::ArrayValue() {
  if (Accept(u"-")) return -Number();
  if (Accept(u"+")) return Number();
  std::optional<TConstant> value = Constant();
  if (!value) FailUnexpected();
  return *std::move(value);
}

TArrayConstant TFormulaScanner::ArrayConstant() {
  TArrayConstant array;
  Expect(u"{");
  do {
    // The first row runs as long as commas follow and sets the width. Later rows stop at that
    // width: {1,2;3} fails as too short, and in {1,2;3,4,5} the comma before the 5 is left over
    // and fails at the closing brace.
    size_t cols = 0;
    do {
      SkipBlanks();
      array.values.push_back(ArrayValue());
      SkipBlanks();
    } while (++cols != array.cols && Accept(u","));
    if (array.cols == 0) array.cols = cols;
    if (cols != array.cols) FailUnexpected();
    if (cols > TArrayConstant::kMaxCols) FailTooLong();
  } while (Accept(u";"));
  Expect(u"}");
  return array;
}

void TFormulaScanner::FailUnexpected() const {
  if (AtEnd()) Fail(msg::kUnexpectedEnd, FText);
  const std::u16string_view before = FText.substr(0, FText.size() - FRest.size());
  // Counts from 1 and takes a surrogate pair as one character.
  const size_t position = before.size() - std::ranges::count_if(before, IsLowSurrogate) + 1;
  Fail(msg::kUnexpectedChar, FRest.substr(0, IsHighSurrogate(Peek()) ? 2 : 1), position, FText);
}

void TFormulaScanner::FailTooLong() const { Fail(msg::kFormulaTooLong, FText); }

}  // namespace vantrel
