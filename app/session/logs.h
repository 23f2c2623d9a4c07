// Traces for whoever looks after the installation.
#pragma once

#include <string>
#include <string_view>

namespace vantrel {

/// Passes a line to the host's log, when the parameter EnableWriteLog is 1.
void HostWriteLog(const std::string& text, int kind = 0);

/// Appends to MyWriteLog.txt beside the host program.
void AppendTraceLog(std::string_view text);

}  // namespace vantrel
