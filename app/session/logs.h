// Traces for whoever looks after the installation.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel {

/// Passes a line to the host's log, when the parameter EnableWriteLog is 1.
void HostWriteLog(const std::string& text, int kind = 0);

/// Appends to MyWriteLog.txt beside the host program. Never fails: a trace is written while something else
/// has gone wrong, and must not take that failure's place. What cannot be written goes to standard error.
void AppendTraceLog(std::string_view text);
/// The same, to another file.
void AppendTraceLog(std::string_view text, const std::filesystem::path& file);

}  // namespace vantrel
