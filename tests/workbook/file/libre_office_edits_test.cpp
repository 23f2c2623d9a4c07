// The engine's row, column and sheet edits judged against LibreOffice's own: libre_office_edits.py makes
// random workbooks holding every kind of reference, makes the same edits in LibreOffice and through
// workbook_probe, and compares formulas, array formulas, names, data validations and conditional formats
// after each. One LibreOffice serves the whole run. VANTREL_EXPLORE_SEED adds a seed to the fixed ones;
// scripts/explore-engine runs thousands.
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/core/files.h"
#include "tests/support/shell.h"

namespace vantrel::test {
namespace {

constexpr int kSteps = 12;

/// Runs seeds `first` to `last` in a LibreOffice of their own; the two halves of the fixed seeds run side
/// by side.
void ExpectSeedsAgree(int first, int last, bool withExtraSeed) {
  const TTempDirectory folder("vantrel-edits");
  std::string seeds = fmt::format("--seeds {}:{}", first, last);
  if (const char* extra = std::getenv("VANTREL_EXPLORE_SEED"); extra && withExtraSeed)
    seeds += fmt::format(" --seed {}", std::atoi(extra));
  const std::string command =
      fmt::format("/usr/bin/python3 -X utf8 {} {} {} {} --steps {} --quiet 2>&1",
                  ShellQuoted(VANTREL_SOURCE_DIR "/tests/workbook/file/libre_office_edits.py"),
                  ShellQuoted(VANTREL_BINARY_DIR "/bin/workbook_probe"), ShellQuoted(folder.Path().string()),
                  seeds, kSteps);
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  while (const size_t count = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, count);
  EXPECT_EQ(pclose(pipe), 0) << output;
  std::cout << output;
}

TEST(ExploreLibreOfficeEdits, FirstSeedsGiveWhatLibreOfficeGivesAsExcelWould) {
  ExpectSeedsAgree(1, 12, true);
}
TEST(LibreOfficeEdits, LaterSeedsGiveWhatLibreOfficeGivesAsExcelWould) { ExpectSeedsAgree(13, 24, false); }

}  // namespace
}  // namespace vantrel::test
