// template_probe, the program that fills a template from the command line, run by a test.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "tests/support/shell.h"

namespace vantrel::test {

/// Fills `templateFile` into `out` from the embedded `database`, with queries as template_probe takes them
/// ("NAME=SQL", "NAME:MASTER=SQL"). Relative paths are inside `folder`, and what the probe prints goes to
/// folder/output.
inline bool RunTemplateProbe(const std::filesystem::path& folder, const std::filesystem::path& templateFile,
                             const std::filesystem::path& database, const std::filesystem::path& out,
                             const std::vector<std::string>& queries) {
  std::string command =
      fmt::format("cd {} && {} {} {} {}", ShellQuoted(folder.string()),
                  ShellQuoted(VANTREL_BINARY_DIR "/bin/template_probe"), ShellQuoted(templateFile.string()),
                  ShellQuoted(database.string()), ShellQuoted(out.string()));
  for (const std::string& query : queries) command += ' ' + ShellQuoted(query);
  return std::system((command + " >output 2>&1").c_str()) == 0;
}

}  // namespace vantrel::test
