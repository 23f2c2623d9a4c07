// Text is UTF-8 (std::string) in the application and UTF-16 (std::u16string) in the workbook engine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

/// Malformed input becomes U+FFFD, in both directions.
std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);

/// The process code page is the locale's character set, and UTF-8 under the C locale.
/// What the other side cannot hold becomes "?".
std::string ToCodePage(std::u16string_view text);
std::u16string FromCodePage(std::string_view bytes);

/// These fold the letters A to Z only.
std::string UpperCase(std::string_view text);
std::u16string UpperCase(std::u16string_view text);
std::string LowerCase(std::string_view text);
bool SameText(std::string_view a, std::string_view b);

/// Upper case of every alphabet.
std::u16string UpperCaseWide(std::u16string_view text);

/// Without the blanks and control characters at either end.
std::string_view Trim(std::string_view text);
std::u16string_view Trim(std::u16string_view text);

/// Every piece between separators, empty ones included; an empty text has one empty piece.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator);
std::vector<std::u16string_view> Split(std::u16string_view text, std::u16string_view separator);

/// Replaced text is not searched again. An empty `from` matches nowhere.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// The text between two `quote`s, with each one inside doubled: by default an SQL literal.
std::string Quoted(std::string_view text, char quote = '\'');
std::u16string Quoted(std::u16string_view text, char quote = '\'');

constexpr bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

template <class Char>
constexpr Char AsciiUpper(Char c) {
  return c >= 'a' && c <= 'z' ? static_cast<Char>(c - 'a' + 'A') : c;
}

}  // namespace vantrel
