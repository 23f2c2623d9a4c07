#include "app/session/utilities.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <system_error>

#include "platform/core/files.h"
#include "platform/core/scope_exit.h"
#include "platform/core/text.h"

namespace vantrel {
namespace {

constexpr size_t kNotFound = std::string_view::npos;

bool StartsCharacter(char byte) { return (byte & 0xC0) != 0x80; }

size_t CharacterCount(std::string_view text) { return std::ranges::count_if(text, StartsCharacter); }

/// Where character `index` starts; the end of the text when it has no such character.
size_t OffsetOfCharacter(std::string_view text, size_t index) {
  for (size_t at = 0; at < text.size(); ++at) {
    if (StartsCharacter(text[at]) && index-- == 0) return at;
  }
  return text.size();
}

}  // namespace

std::string ComputerName() {
  std::array<char, HOST_NAME_MAX + 1> name{};
  return gethostname(name.data(), name.size() - 1) == 0 ? name.data() : "";
}

std::string OSUserName() {
  const passwd* account = getpwuid(geteuid());
  return account ? account->pw_name : "";
}

std::string LocalIPAddress() {
  const addrinfo wanted{.ai_family = AF_INET};
  addrinfo* found = nullptr;
  if (getaddrinfo(ComputerName().c_str(), nullptr, &wanted, &found) != 0) return {};
  const ScopeExit release([found] { freeaddrinfo(found); });
  std::array<char, INET_ADDRSTRLEN> text{};
  getnameinfo(found->ai_addr, found->ai_addrlen, text.data(), text.size(), nullptr, 0, NI_NUMERICHOST);
  return text.data();
}

std::string SystemErrorText(int code) { return std::system_category().message(code); }

std::string_view TextBefore(std::string_view text, std::string_view separator) {
  return text.substr(0, text.find(separator));
}

std::string_view TextAfter(std::string_view text, std::string_view separator) {
  const size_t at = text.find(separator);
  return at == kNotFound ? std::string_view() : text.substr(at + separator.size());
}

std::string_view SplitAt(std::string_view& text, std::string_view separator) {
  return TextBefore(std::exchange(text, TextAfter(text, separator)), separator);
}

std::string LeftChars(std::string_view text, size_t count) {
  return std::string(text.substr(0, OffsetOfCharacter(text, count)));
}

std::string RightChars(std::string_view text, size_t count) {
  const size_t length = CharacterCount(text);
  return std::string(text.substr(OffsetOfCharacter(text, length - std::min(length, count))));
}

int LastPos(char character, std::string_view text) {
  const size_t at = text.rfind(character);
  return at == kNotFound ? -1 : static_cast<int>(CharacterCount(text.substr(0, at + 1)));
}

int CountOf(std::string_view text, std::string_view part) {
  if (part.empty()) return 0;
  int count = 0;
  for (size_t at = text.find(part); at != kNotFound; at = text.find(part, at + 1)) ++count;
  return count;
}

std::string_view FieldOf(std::string_view text, int index, char separator) {
  const auto fields = Split(text, {&separator, 1});
  return index >= 0 && index < std::ssize(fields) ? fields[index] : std::string_view();
}

std::string_view FindLineByField(std::string_view key, int index, char separator,
                                 std::span<const std::string> lines) {
  const auto found =
      std::ranges::find(lines, key, [&](const std::string& line) { return FieldOf(line, index, separator); });
  return found == lines.end() ? std::string_view() : *found;
}

std::string ReplaceAllNoCase(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  const std::string folded = UpperCase(text);
  const std::string wanted = UpperCase(from);
  std::string result;
  size_t done = 0;
  for (size_t at = folded.find(wanted); at != kNotFound; at = folded.find(wanted, done)) {
    result.append(text.substr(done, at - done)).append(to);
    done = at + wanted.size();
  }
  return result.append(text.substr(done));
}

TVariant Decode(const TVariant& value, const ArrayOfVariant& items) {
  for (size_t search = 0; search + 1 < items.size(); search += 2) {
    if (items[search] == value) return items[search + 1];
  }
  return items.size() % 2 == 1 ? items.back() : Null;
}

std::filesystem::path CombinePath(const std::filesystem::path& directory, std::string_view name) {
  const std::filesystem::path base = directory.empty() ? ExecutablePath().parent_path() : directory;
  return (base / ReplaceAll(name, "\\", "/")).lexically_normal();
}

}  // namespace vantrel
