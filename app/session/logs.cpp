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

void AppendTraceLog(std::string_view text) { AppendTraceLog(text, CombinePath({}, "MyWriteLog.txt")); }

void AppendTraceLog(std::string_view text, const std::filesystem::path& file) {
  const std::string entry = fmt::format("\n{}--[{}]\n\n", text, FormatDateTime("yyyy-mm-dd hh:nn:ss", Now()));
  std::ofstream out(file, std::ios::app);
  out << entry << std::flush;
  if (!out) fmt::print(stderr, "{}: {}{}", file.string(), SystemErrorText(errno), entry);
}

}  // namespace vantrel
