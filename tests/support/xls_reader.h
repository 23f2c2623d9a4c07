// A workbook as a reader that we did not write, python3-xlrd, sees it.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "tests/support/shell.h"

namespace vantrel::test {

/// What a python3 script of the tests prints, errors included, given the arguments (quoted for the shell).
inline std::string OutputOfPython(const std::filesystem::path& script, const std::string& arguments) {
  const std::string command =
      fmt::format("/usr/bin/python3 -X utf8 {} {} 2>&1", ShellQuoted(script.string()), arguments);
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  char buffer[4096];
  while (const size_t count = fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, count);
  return output;
}

/// A workbook as python3-xlrd reads it (see xls_dump.py), with the formats of the cells named "SHEET!A1".
/// A file that xlrd cannot read gives its error instead.
inline std::string ReadWithXlrd(const std::filesystem::path& file, const std::string& cells = {}) {
  return OutputOfPython(VANTREL_SOURCE_DIR "/tests/support/xls_dump.py",
                        ShellQuoted(file.string()) + ' ' + cells);
}

}  // namespace vantrel::test
