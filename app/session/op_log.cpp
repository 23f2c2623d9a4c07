#include "app/session/op_log.h"

#include <functional>

#include <fmt/format.h>

#include "app/session/host_bridge.h"
#include "app/session/logs.h"
#include "app/session/session.h"
#include "app/session/settings.h"
#include "app/session/sql_script.h"
#include "app/session/statements.h"
#include "app/session/utilities.h"
#include "platform/core/text.h"
#include "platform/ui/message_boxes.h"

namespace vantrel {
namespace {

/// How far a call had come, under the numbers that the host's log knows.
enum class TStep { ReadingGate = 1, MakingStatement = 6, RunningBatch = 12 };

/// Gives the text that stands for a value in the statement.
using TValueWriter = std::function<std::string(std::string_view)>;

bool QueriesAreLogged() {
  std::string& opLogEvents = Session().Caches.opLogEvents;
  if (opLogEvents.empty()) opLogEvents = "," + ReadParamDefaults("OrvLogEvent", "0") + ",";
  return opLogEvents.find(",2,") != std::string::npos;
}

/// Who is querying, and from where.
struct TOrigin {
  std::string userCode = CurrentUserCode();
  std::string machine = ComputerName();
  std::string address = LocalIPAddress();
  std::string osUserName = OSUserName();
};

std::string InsertStatement(const TOpLogEntry& entry, std::string_view objectCode, const TOrigin& origin,
                            const TValueWriter& literal) {
  return fmt::format(
      "insert into torvoplog (l_opid, d_optime, c_usercode, c_opcontent, c_machine, c_ipaddr, c_osusername, "
      "c_opflag, c_opobject, c_reference1, c_reference2)\n"
      "values (seq_torvoplog.nextval, sysdate, {},\n{},\n{}, {}, {}, '9', {},\n{},\n{})",
      literal(origin.userCode), literal(FitOpContent(entry.content)), literal(origin.machine),
      literal(origin.address), literal(origin.osUserName), literal(objectCode), literal(entry.reference1),
      literal(entry.reference2));
}

void WarnOf(const std::string& error) { ShowWarning("记录菜单日志出错：" + error); }

// Bound, so that no text of the user's is ever read as SQL, whatever a server makes of a backslash.
void WriteRow(const TOpLogEntry& entry, std::string_view objectCode, const TOrigin& origin) {
  TParameters values;
  const auto bind = [&](std::string_view text) {
    values.push_back({fmt::format("v{}", values.size()), std::string(text)});
    return ":" + values.back().name;
  };
  try {
    const std::string statement = InsertStatement(entry, objectCode, origin, bind);
    ExecuteStatement(statement, TStatementMode::Execute, values);
  } catch (const Exception& error) {
    WarnOf(error.what());
  }
}

void WriteBatches(std::span<const TOpLogEntry> entries, std::string_view objectCode, const TOrigin& origin,
                  size_t batchSize) {
  std::string script;
  for (size_t count = 1; count <= entries.size(); ++count) {
    script += InsertStatement(entries[count - 1], objectCode, origin, ScriptLiteral) + ";\n";
    if (count % batchSize != 0 && count != entries.size()) continue;
    const std::string error = RunSqlScript(std::exchange(script, {}) + "commit;");
    if (!error.empty()) return WarnOf(error);
  }
}

void TellHost(TStep step, std::string_view error) {
  try {
    HostWriteLog(fmt::format("WriteOrvOpLogError = {}[{}]", static_cast<int>(step), error));
  } catch (const Exception&) {
    // With the database gone the host's log cannot be reached either, and the user's query must go on.
  }
}

}  // namespace

std::string FitOpContent(std::string_view content) {
  if (content.size() <= kOpContentWidth) return std::string(content);
  size_t end = kOpContentWidth - kOpLogCutMark.size();
  while (end > 0 && (static_cast<unsigned char>(content[end]) & 0xC0) == 0x80)
    --end;  // not inside a character
  return std::string(content.substr(0, end)) + std::string(kOpLogCutMark);
}

void WriteOpLog(const TOpLogEntry& entry, std::string_view objectCode) {
  WriteOpLogs({&entry, 1}, objectCode);
}

void WriteOpLogs(std::span<const TOpLogEntry> entries, std::string_view objectCode, size_t batchSize) {
  TStep step = TStep::ReadingGate;
  try {
    if (!QueriesAreLogged() || entries.empty()) return;
    step = TStep::MakingStatement;
    const TOrigin origin;
    if (entries.size() == 1) return WriteRow(entries.front(), objectCode, origin);
    step = TStep::RunningBatch;
    WriteBatches(entries, objectCode, origin, std::max<size_t>(batchSize, 1));
  } catch (const std::exception& error) {
    TellHost(step, error.what());
  }
}

}  // namespace vantrel
