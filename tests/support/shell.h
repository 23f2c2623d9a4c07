// Commands for the shell, which the tests use to run programs that we did not write, and our own.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/text.h"

namespace vantrel::test {

/// The text in single quotes, for the shell: it stands for itself whatever it holds.
inline std::string ShellQuoted(std::string_view text) { return "'" + ReplaceAll(text, "'", "'\\''") + "'"; }

}  // namespace vantrel::test
