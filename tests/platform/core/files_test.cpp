#include "platform/core/files.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

TEST(SafeFile, LeavesTheOldFileAloneUntilCommitted) {
  const TTempDirectory folder;
  ReplaceFile(folder / "report", AsBytes("old"));
  TSafeFile(folder / "report").Write(AsBytes("new"));
  EXPECT_EQ(ReadTextFile(folder / "report"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);
}

TEST(SafeFile, KeepsPermissionsAndLinks) {
  const TTempDirectory folder;
  const fs::perms secret = fs::perms::owner_read | fs::perms::owner_write;
  ReplaceFile(folder / "report", AsBytes("old"));
  fs::permissions(folder / "report", secret);
  fs::create_symlink("report", folder / "link");
  ReplaceFile(folder / "link", AsBytes("new"));
  EXPECT_EQ(ReadTextFile(folder / "report"), "new");
  EXPECT_EQ(fs::status(folder / "report").permissions(), secret);
}

}  // namespace
}  // namespace vantrel
