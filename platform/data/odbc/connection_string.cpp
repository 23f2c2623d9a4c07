#include "platform/data/odbc/connection_string.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "platform/core/text.h"

namespace vantrel {
namespace {

constexpr std::string_view kTripleQuote = R"(""")";

// Takes the text up to `end`, and the `endSize` characters after it.
std::string_view Take(std::string_view& rest, size_t end, size_t endSize) {
  const std::string_view taken = rest.substr(0, end);
  rest.remove_prefix(std::min(rest.size(), taken.size() + endSize));
  return taken;
}

// A value is bare, "quoted", or """a password""", in which anything may stand up to the last `""";`.
std::string_view TakeValue(std::string_view& rest) {
  for (const std::string_view quote : {kTripleQuote, kTripleQuote.substr(0, 1)}) {
    if (!rest.starts_with(quote)) continue;
    rest.remove_prefix(quote.size());
    const std::string_view value =
        Take(rest, quote == kTripleQuote ? rest.rfind(quote) : rest.find(quote), 0);
    Take(rest, rest.find(';'), 1);
    return value;
  }
  return Trim(Take(rest, rest.find(';'), 1));
}

// Braces only where needed: some drivers take those around a plain name for a part of it.
std::string Escaped(std::string_view value) {
  if (value.find_first_of(";{}=") == std::string_view::npos && value == Trim(value))
    return std::string(value);
  return "{" + ReplaceAll(value, "}", "}}") + "}";
}

}  // namespace

std::string ToOdbcConnectionString(std::string_view text) {
  std::map<std::string, std::string_view> settings;
  for (std::string_view rest = text; !rest.empty();) {
    const std::string key = LowerCase(Trim(Take(rest, rest.find('='), 1)));
    settings.emplace(key, TakeValue(rest));
  }
  if (!settings.contains("provider")) return std::string(text);
  return fmt::format("DSN={};UID={};PWD={}", Escaped(settings["data source"]), Escaped(settings["user id"]),
                     Escaped(settings["password"]));
}

}  // namespace vantrel
