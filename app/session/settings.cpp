#include "app/session/settings.h"

#include <concepts>

#include <fmt/format.h>

#include "app/session/session.h"
#include "app/session/statements.h"
#include "app/session/utilities.h"
#include "app/session/xml_values.h"
#include "platform/core/text.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

/// The host's subsystem if it has one of `rows`, else any that has.
std::string DefaultSysName(const std::string& rows) {
  std::string own = Session().SubSysId;
  if (FetchValue("select count(1)" + rows + " and c_sysname = " + Quoted(own)).AsInteger() != 0) return own;
  return FetchValue("select c_sysname" + rows).AsText();
}

bool IsEnciphered(std::string_view cryptFlag) {
  return cryptFlag == "1" || cryptFlag == "2" || cryptFlag == "12";
}

fs::path CachedDirectory(std::optional<fs::path>& cache, std::invocable auto readSetting) {
  if (!cache) cache = CombinePath({}, readSetting()) / "";
  return *cache;
}

}  // namespace

std::string ReadParam(std::string_view paramClass, std::string_view item, std::string_view defaultValue,
                      std::string_view sysName) {
  const std::string rows =
      fmt::format(" from tsysparameter where c_class={} and c_item={}", Quoted(paramClass), Quoted(item));
  const std::string system = sysName.empty() ? DefaultSysName(rows) : std::string(sysName);
  std::string value = FetchValue("select c_value,nvl(c_cryptflag,'0') c_cryptflag" + rows +
                                 " and c_sysname = " + Quoted(system))
                          .AsText();
  if (value.empty()) return std::string(defaultValue);
  return IsEnciphered(Session().CommandQuery.FieldByName("c_cryptflag").AsString()) ? std::string() : value;
}

std::string ReadParamDefaults(std::string_view item, std::string_view defaultValue,
                              std::string_view paramClass, std::string_view sysName) {
  return ReadParam(paramClass.empty() ? kProductClass : paramClass, item, defaultValue,
                   sysName.empty() ? kSystemName : sysName);
}

fs::path GetTempDir() {
  return CachedDirectory(Session().Caches.tempDir,
                         [] { return ReadParamDefaults("TempDir", "", "Security"); });
}

fs::path GetLogDir() {
  return CachedDirectory(Session().Caches.logDir, [] { return ReadParamDefaults("LogDir", "", "Security"); });
}

fs::path GetReportTemplateDir() {
  return CachedDirectory(Session().Caches.reportTemplateDir,
                         [] { return ReadParamDefaults("ReportTemplateDir", "rpttmpdir", "Report"); });
}

fs::path GetConfigPath() {
  return CachedDirectory(Session().Caches.configPath, [] {
    return ReadXmlPath("fundclient.xml", "Config\\configpath", "configfilepath");
  });
}

}  // namespace vantrel
