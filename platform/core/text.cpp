/*
 * Converts between UTF-8 and UTF-16 and does the plain text work: case, trimming, splitting,
 * replacing and quoting. The conversions go code point by code point through DecodeSequence and
 * AppendUtf8, and put U+FFFD where the input is malformed, so they do not fail on bad text. The
 * narrow and wide overloads share the templates at the top. Trim and Split return views into the
 * caller's text, which must outlive them.
 */
#include "platform/core/text.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>

namespace vantrel {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the multi-byte sequence at `at` and moves past it.
char32_t DecodeSequence(std::string_view text, size_t& at) {
  // The smallest code for each count of trailing bytes; a lower one is an overlong form, such as
  // C0 80 for zero, and is refused.
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  const auto lead = static_cast<unsigned char>(text[at++]);
  // A stray trailing byte or an impossible lead costs one byte and gives one replacement.
  if (lead < 0xC0 || lead >= 0xF8) return kReplacement;
  const int trailing = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  // Keeps the payload bits of the lead: five, four or three for one, two or three trailing bytes.
  char32_t code = lead & (0x3F >> trailing);
  for (int i = 0; i < trailing; ++i) {
    // The byte that breaks the sequence is not consumed, so C3 41 gives U+FFFD and then "A".
    if (at == text.size() || (text[at] & 0xC0) != 0x80) return kReplacement;
    code = code << 6 | (text[at++] & 0x3F);
  }
  const bool valid =
      code >= kSmallest[trailing] && code <= 0x10FFFF && !IsHighSurrogate(code) && !IsLowSurrogate(code);
  return valid ? code : kReplacement;
}

void AppendUtf8(std::string& out, char32_t code) {
  constexpr unsigned char kLead[] = {0x00, 0xC0, 0xE0, 0xF0};
  // Each limit passed adds a byte: U+20AC passes two, so it becomes E2 82 AC.
  const int trailing = (code >= 0x80) + (code >= 0x800) + (code >= 0x10000);
  out += static_cast<char>(kLead[trailing] | code >> (6 * trailing));
  for (int i = trailing - 1; i >= 0; --i) out += static_cast<char>(0x80 | (code >> (6 * i) & 0x3F));
}

template <class Char, class Map>
std::basic_string<Char> Mapped(std::basic_string_view<Char> text, Map map) {
  std::basic_string<Char> result(text);
  for (Char& c : result) c = static_cast<Char>(map(c));
  return result;
}

template <class View>
View Trimmed(View text) {
  // Compared as unsigned, because where char is signed the bytes of non-ASCII letters are negative
  // and would pass for blanks.
  const auto isBlank = [](auto c) { return static_cast<std::make_unsigned_t<decltype(c)>>(c) <= ' '; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

template <class View>
std::vector<View> Pieces(View text, View separator) {
  std::vector<View> pieces;
  // An empty separator would be found at 0 forever, so it skips the loop and the whole text is one
  // piece.
  for (size_t at = 0; !separator.empty() && (at = text.find(separator)) != View::npos;) {
    pieces.push_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  pieces.push_back(text);
  return pieces;
}

template <class Char>
std::basic_string<Char> QuotedText(std::basic_string_view<Char> text, Char quote) {
  std::basic_string<Char> quoted(1, quote);
  for (const Char c : text) quoted.append(c == quote ? 2 : 1, c);
  return quoted + quote;
}

}  // namespace

std::u16string ToUtf16(std::string_view utf8) {
  // One unit for each byte is always enough: four bytes make at most two units, and a malformed
  // sequence makes one from at least one byte. The loop can thus write without checking for room,
  // and the excess is cut off at the end.
  std::u16string result(utf8.size(), u'\0');
  char16_t* out = result.data();
  for (size_t at = 0; at < utf8.size();) {
    if (static_cast<unsigned char>(utf8[at]) < 0x80) {
      *out++ = static_cast<unsigned char>(utf8[at++]);
    } else if (const char32_t code = DecodeSequence(utf8, at); code < 0x10000) {
      *out++ = static_cast<char16_t>(code);
    } else {
      *out++ = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      *out++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    }
  }
  result.resize(out - result.data());
  return result;
}

std::string ToUtf8(std::u16string_view utf16) {
  std::string result;
  result.reserve(utf16.size());
  for (size_t at = 0; at < utf16.size(); ++at) {
    char32_t code = utf16[at];
    if (IsHighSurrogate(code) && at + 1 < utf16.size() && IsLowSurrogate(utf16[at + 1])) {
      // Joins a pair and steps past its second half: D83D DE00 becomes U+1F600.
      code = 0x10000 + ((code - 0xD800) << 10) + (utf16[++at] - 0xDC00);
    } else if (IsHighSurrogate(code) || IsLowSurrogate(code)) {
      // Half a pair on its own has no valid UTF-8 form.
      code = kReplacement;
    }
    AppendUtf8(result, code);
  }
  return result;
}

std::string UpperCase(std::string_view text) { return Mapped(text, AsciiUpper<char>); }

std::u16string UpperCase(std::u16string_view text) { return Mapped(text, AsciiUpper<char16_t>); }

std::string LowerCase(std::string_view text) {
  return Mapped(text, [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
}

bool SameText(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

std::u16string UpperCaseWide(std::u16string_view text) {
  // Created once and kept for the life of the process; if the system lacks this locale, only A to
  // Z are folded.
  static const auto unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  if (!unicode) return UpperCase(text);
  // Maps unit by unit, so the length stays the same and a letter whose upper case needs two units
  // cannot expand.
  return Mapped(text, [](char16_t c) { return towupper_l(c, unicode); });
}

std::string_view Trim(std::string_view text) { return Trimmed(text); }

std::u16string_view Trim(std::u16string_view text) { return Trimmed(text); }

std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
  return Pieces(text, separator);
}

std::vector<std::u16string_view> Split(std::u16string_view text, std::u16string_view separator) {
  return Pieces(text, separator);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // Empty before the first piece, then `to`, so the replacement lands only between pieces.
  std::string_view joint;
  for (const std::string_view piece : Split(text, from)) {
    result.append(joint).append(piece);
    joint = to;
  }
  return result;
}

std::string Quoted(std::string_view text, char quote) { return QuotedText(text, quote); }
std::u16string Quoted(std::u16string_view text, char quote) { return QuotedText<char16_t>(text, quote); }

}  // namespace vantrel
