// The operation log, table torvoplog. It is written when the parameter OrvLogEvent lists the kind 2.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vantrel {

struct TOpLogEntry {
  std::string content;
  std::string reference1;
  std::string reference2;
};

inline constexpr size_t kOpLogBatchSize = 1000;
/// The width of c_opcontent, in bytes of UTF-8. A longer content is cut to it and ends in kOpLogCutMark.
inline constexpr size_t kOpContentWidth = 4000;
inline constexpr std::string_view kOpLogCutMark = "…（已截断）";

/// `content` as it fits c_opcontent.
std::string FitOpContent(std::string_view content);

/// Neither fails: a row that is refused shows a warning, and any other error goes to the host's log.
void WriteOpLog(const TOpLogEntry& entry, std::string_view objectCode);
/// More than one entry is written through sqlplus, `batchSize` to a script.
void WriteOpLogs(std::span<const TOpLogEntry> entries, std::string_view objectCode,
                 size_t batchSize = kOpLogBatchSize);

}  // namespace vantrel
