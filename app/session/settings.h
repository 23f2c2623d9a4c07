// The parameters of tsysparameter, and the directories that they and fundclient.xml name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel {

inline constexpr std::string_view kProductClass = "QUERNSIDE";
inline constexpr std::string_view kSystemName = "TELMORA";

/// A missing or empty value gives `defaultValue`, an enciphered one an empty text. Without a system name
/// the host's subsystem is tried first, then any.
std::string ReadParam(std::string_view paramClass, std::string_view item, std::string_view defaultValue,
                      std::string_view sysName);

/// The same, where an empty class or system name means the product's own.
std::string ReadParamDefaults(std::string_view item, std::string_view defaultValue,
                              std::string_view paramClass = {}, std::string_view sysName = {});

/// Each is read once, and is absolute with a trailing separator. A relative setting starts at the host
/// program's directory.
std::filesystem::path GetTempDir();
std::filesystem::path GetLogDir();
std::filesystem::path GetReportTemplateDir();
std::filesystem::path GetConfigPath();

}  // namespace vantrel
