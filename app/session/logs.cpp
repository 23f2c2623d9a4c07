#include "app/session/logs.h"

#include <cerrno>
#include <fstream>

#include <fmt/format.h>

#include "app/session/host_bridge.h"
#include "app/session/session.h"
#include "app/session/utilities.h"
#include "platform/core/text.h"

namespace vantrel {
namespace {

/// On a query of its own, which leaves CommandQuery to the statement whose failure is being logged.
std::string ReadEnableWriteLog() {
  TQuery query(&SharedConnection());
  query.Open(
      "select t.c_value from tsysparameter t"
      " where t.c_item = 'EnableWriteLog' and t.c_sysname = 'TELMORA' and t.c_class = 'QUERNSIDE'");
  return query.IsEmpty() ? "0" : query.Field(0).AsString();
}

}  // namespace

void HostWriteLog(const std::string& text, int kind) {
  std::string& enabled = Session().Caches.enableWriteLog;
  if (Trim(enabled).empty()) enabled = ReadEnableWriteLog();
  if (enabled == "1") HostFunction<decltype(WriteLog)>("WriteLog")(kind, text.c_str());
}

void AppendTraceLog(std::string_view text) {
  const std::filesystem::path path = CombinePath({}, "MyWriteLog.txt");
  std::ofstream file(path, std::ios::app);
  file << fmt::format("\n{}--[{}]\n\n", text, FormatDateTime("yyyy-mm-dd hh:nn:ss", Now())) << std::flush;
  if (!file) throw Exception(fmt::format("{}: {}", path.string(), SystemErrorText(errno)));
}

}  // namespace vantrel
