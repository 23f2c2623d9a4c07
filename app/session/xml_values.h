// Reads values out of a configuration file by a path of element names, such as "Config\configpath".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

/// For each element at `path`, in document order: its attribute, or without `attrName` its text. Elements
/// that lack it are skipped. Fails when the file is missing or malformed.
std::vector<std::string> ReadXmlValues(const std::filesystem::path& file, std::string_view path,
                                       std::string_view attrName = {});

/// The first of those values; empty when there is none.
std::string ReadXmlPath(const std::filesystem::path& file, std::string_view path,
                        std::string_view attrName = {});

}  // namespace vantrel
