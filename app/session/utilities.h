// Small stateless helpers: separated lists, paths, and the names of this machine and its user.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/variant.h"

namespace vantrel {

/// Each is empty when the system does not know.
std::string ComputerName();
std::string OSUserName();
std::string LocalIPAddress();

std::string SystemErrorText(int code);

/// All of `text` when the separator does not occur.
std::string_view TextBefore(std::string_view text, std::string_view separator);
/// Empty when the separator does not occur.
std::string_view TextAfter(std::string_view text, std::string_view separator);
/// Cuts the head off `text`, with its separator, and returns it.
std::string_view SplitAt(std::string_view& text, std::string_view separator);

/// These count characters, not bytes.
std::string LeftChars(std::string_view text, size_t count);
std::string RightChars(std::string_view text, size_t count);
/// From 1; -1 when the character does not occur.
int LastPos(char character, std::string_view text);

/// Overlapping occurrences count.
int CountOf(std::string_view text, std::string_view part);
/// From 0; empty when there is no such field.
std::string_view FieldOf(std::string_view text, int index, char separator);
/// The first line whose field is `key`; empty when there is none.
std::string_view FindLineByField(std::string_view key, int index, char separator,
                                 std::span<const std::string> lines);

/// Matches without regard to the case of A to Z. Replaced text is not searched again.
std::string ReplaceAllNoCase(std::string_view text, std::string_view from, std::string_view to);

/// As the database function: `items` are search, result, search, result... and perhaps a default.
TVariant Decode(const TVariant& value, const ArrayOfVariant& items);

/// `name` under `directory` (that of the program when empty) unless it is absolute, with "." and ".."
/// resolved. A backslash in it is read as a separator.
std::filesystem::path CombinePath(const std::filesystem::path& directory, std::string_view name);

}  // namespace vantrel
