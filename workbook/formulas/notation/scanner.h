// Cuts a formula's text into the words and constants that the parser reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "workbook/formulas/array_constant.h"

namespace vantrel {

/// Reads the words and constants of a formula's text. Only SkipBlanks passes over blanks. It is cheap
/// to copy, which is how to look ahead.
class TFormulaScanner {
 public:
  explicit TFormulaScanner(std::u16string_view text) : FText(text), FRest(text) {}

  /// The whole formula.
  std::u16string_view Text() const { return FText; }
  bool AtEnd() const { return FRest.empty(); }
  /// 0 at the end.
  char16_t Peek() const { return AtEnd() ? 0 : FRest.front(); }
  bool AtWord() const;

  /// Returns whether there were any.
  bool SkipBlanks();
  /// Takes `expected`, in any letter case, if it comes next.
  bool Accept(std::u16string_view expected);
  void Expect(std::u16string_view expected);

  /// What may be a name, a function, a sheet or a cell; empty when no such thing comes next.
  std::u16string_view Word();
  /// The text up to the closing twin of the next character, which stands for itself where doubled.
  std::u16string QuotedText();
  /// A number without a sign, a string, a Boolean or an error, if one comes next.
  std::optional<TConstant> Constant();
  /// From its opening brace to its closing one.
  TArrayConstant ArrayConstant();

  /// Fails over the next character, or over the end.
  [[noreturn]] void FailUnexpected() const;
  [[noreturn]] void FailTooLong() const;

 private:
  std::u16string_view Take(size_t count);
  double Number();
  std::u16string String();
  TConstant ArrayValue();

  std::u16string_view FText;
  std::u16string_view FRest;
};

}  // namespace vantrel
