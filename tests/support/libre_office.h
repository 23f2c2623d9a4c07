// LibreOffice, headless: a reader and a calculator of workbooks that we did not write.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "tests/support/shell.h"

namespace vantrel::test {

/// Converts the files, named inside `folder`, to `filter` there, with a profile of its own in the folder;
/// what LibreOffice prints goes to folder/output. It runs in a UTF-8 locale whatever the caller's, since it
/// names the files of the sheets that it writes in the locale's encoding.
inline bool ConvertWithLibreOffice(const std::filesystem::path& folder, const std::vector<std::string>& files,
                                   std::string_view filter) {
  std::string names;
  for (const std::string& file : files) names += ' ' + ShellQuoted(file);
  const std::string command = fmt::format(
      "cd {} && LC_ALL=C.UTF-8 soffice -env:UserInstallation=file://\"$PWD\"/profile --headless "
      "--convert-to {}{} >output 2>&1",
      ShellQuoted(folder.string()), ShellQuoted(filter), names);
  return std::system(command.c_str()) == 0;
}

}  // namespace vantrel::test
