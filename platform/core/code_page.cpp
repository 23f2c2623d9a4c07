/*
 * Converts text between UTF-16 and the code page of the process's locale by way of UTF-8, with "?"
 * for what iconv can't carry over.
 */
#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <cstdint>

#include "platform/core/exception.h"
#include "platform/core/scope_exit.h"
#include "platform/core/text.h"

namespace vantrel {
namespace {

constexpr const char* kUtf8 = "UTF-8";

std::string ProcessCodePage() {
  const std::string name = nl_langinfo(CODESET);
  // glibc gives this name to the plain ASCII of the C locale; UTF-8 holds ASCII unchanged.
  return name == "ANSI_X3.4-1968" ? kUtf8 : name;
}

std::string Recode(std::string text, const std::string& from, const std::string& to) {
  if (from == to) return text;
  const auto converter = iconv_open(to.c_str(), from.c_str());
  if (reinterpret_cast<intptr_t>(converter) == -1) throw Exception("Can't convert " + from + " to " + to);
  const ScopeExit close([&] { iconv_close(converter); });

  // Room for four bytes out per byte in; the unused tail is cut off at the end.
  std::string result(4 * text.size(), '\0');
  char* in = text.data();
  char* out = result.data();
  size_t inLeft = text.size();
  size_t outLeft = result.size();
  while (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) && errno != E2BIG) {
    *out++ = '?', --outLeft;
    // A faulty UTF-8 character is skipped together with its continuation bytes (10xxxxxx), so a
    // two-byte "é" gives one "?", not two.
    do {
      ++in, --inLeft;
    } while (from == kUtf8 && inLeft > 0 && (*in & 0xC0) == 0x80);
  }
  result.resize(result.size() - outLeft);
  return result;
}

}  // namespace

std::string ToCodePage(std::u16string_view text) { return Recode(ToUtf8(text), kUtf8, ProcessCodePage()); }

std::u16string FromCodePage(std::string_view bytes) {
  return ToUtf16(Recode(std::string(bytes), ProcessCodePage(), kUtf8));
}

}  // namespace vantrel
