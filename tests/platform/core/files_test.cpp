/*
 * Tests that saving a file either replaces it completely or leaves the old one as it was, and that
 * a path is judged by where its links really lead. Injected faults make each step of a save fail
 * in turn, for drafts with and without a name, and the folder is then examined for what is left.
 * The path tests build a small tree of links and compare real paths.
 */
#include "platform/core/files.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "tests/support/failure.h"
#include "tests/support/file_faults.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::MatchesRegex;

TEST(SafeFile, LeavesTheOldFileAloneUntilCommitted) {
  const TTempDirectory folder;
  ReplaceFile(folder / "report", AsBytes("old"));
  // The temporary is destroyed at the end of this statement without a Commit, which must drop the
  // draft.
  TSafeFile(folder / "report").Write(AsBytes("new"));
  EXPECT_EQ(ReadTextFile(folder / "report"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);
}

TEST(SafeFile, KeepsPermissionsAndLinks) {
  const TTempDirectory folder;
  const fs::perms secret = fs::perms::owner_read | fs::perms::owner_write;
  ReplaceFile(folder / "report", AsBytes("old"));
  fs::permissions(folder / "report", secret);
  // The target is relative to the link's own folder. Saving through the link must change the file
  // it points to.
  fs::create_symlink("report", folder / "link");
  ReplaceFile(folder / "link", AsBytes("new"));
  EXPECT_EQ(ReadTextFile(folder / "report"), "new");
  EXPECT_EQ(fs::status(folder / "report").permissions(), secret);
}

// Three writes, so that a fault can come before, between and after them.
void SaveInPieces(const fs::path& path) {
  TSafeFile file(path);
  for (const char* piece : {"n", "e", "w"}) file.Write(AsBytes(piece));
  file.Commit();
}

void ReplaceWithNew(const fs::path& path) { ReplaceFile(path, AsBytes("new")); }

TEST(SafeFile, AnyFailingStepLeavesTheOldFileAndNoDraft) {
  const struct {
    const char* name;
    void (*save)(const fs::path&);
    // The steps that a successful save takes. Three writes make 6 and one write makes 4, so three
    // steps are not writes. A change in how files are saved changes these numbers.
    int steps;
  } saves[] = {{"in pieces", SaveInPieces, 6}, {"whole", ReplaceWithNew, 4}};
  for (const auto& [name, save, steps] : saves)
    for (const TDrafts drafts : {TDrafts::Unnamed, TDrafts::Named})
      for (const bool old : {true, false}) {
        SCOPED_TRACE(fmt::format("{}, {}, {}", name, NameOf(drafts), old ? "replacing" : "new"));
        const TTempDirectory folder;
        const fs::path path = folder / "report.xls";
        {
          // Counts without failing anything. It is gone at the end of the block, before the faults
          // below are set up.
          const TFileFaults counter(drafts);
          save(path);
          EXPECT_EQ(counter.Steps(), steps);
        }
        // Steps count from 1, and with the count checked above this loop reaches each of them.
        for (int failing = 1; failing <= steps; ++failing) {
          SCOPED_TRACE(fmt::format("step {}", failing));
          // The starting state is restored before the fault is in place, or this save would fail
          // instead of the one under test.
          if (old) ReplaceFile(path, AsBytes("old"));
          if (!old) fs::remove(path);
          const TFileFaults faults(drafts, failing);
          EXPECT_EQ(FailureOf([&] { save(path); }),
                    fmt::format("Can't write to file \"{}\": No space left on device", path.string()));
          // A draft left behind would show up here as a second name, or as the only one where
          // there was no old file.
          EXPECT_EQ(NamesIn(folder.Path()),
                    old ? std::vector<std::string>{"report.xls"} : std::vector<std::string>{});
          if (old) {
            EXPECT_EQ(ReadTextFile(path), "old");
          }
        }
      }
}

TEST(SafeFile, ADraftIsUnnamedOrHiddenWithANameOfChance) {
  for (const TDrafts drafts : {TDrafts::Unnamed, TDrafts::Named}) {
    SCOPED_TRACE(NameOf(drafts));
    const TTempDirectory folder;
    ReplaceFile(folder / "report", AsBytes("old"));
    std::vector<std::string> whileFlushing;
    {
      // Looks into the folder at the flush, when the draft is written but has not yet replaced the
      // file. Returning 0 lets the step go on.
      const TFileFaults watcher(drafts, [&](int, TFileStep step) {
        if (step == TFileStep::Flush) whileFlushing = NamesIn(folder.Path());
        return 0;
      });
      ReplaceFile(folder / "report", AsBytes("new"));
    }
    // An unnamed draft has no entry in the folder, so only the old file is seen.
    if (drafts == TDrafts::Unnamed) {
      EXPECT_THAT(whileFlushing, ElementsAre("report"));
    } else {
      EXPECT_THAT(whileFlushing, ElementsAre(MatchesRegex(R"(\.vantrel-[0-9a-f]{16}\.tmp)"), "report"));
    }
    EXPECT_THAT(NamesIn(folder.Path()), ElementsAre("report"));
  }
}

// A folder "forms", its links, and a file "secret" beside it.
TEST(RealPathInside, FollowsEveryLinkBeforeItJudges) {
  const TTempDirectory top;
  fs::create_directories(top / "forms/sub");
  ReplaceFile(top / "forms/a.xls", AsBytes("a"));
  ReplaceFile(top / "forms/sub/b.xls", AsBytes("b"));
  ReplaceFile(top / "secret", AsBytes("s"));
  fs::create_symlink("../secret", top / "forms/file-out");
  fs::create_symlink("sub/b.xls", top / "forms/file-in");
  fs::create_symlink("..", top / "forms/up");
  fs::create_symlink(top.Path(), top / "forms/top");
  fs::create_symlink("../nothing", top / "forms/to-nothing");
  fs::create_symlink("sub/nothing", top / "forms/to-nothing-in");
  fs::create_symlink("loop", top / "forms/loop");
  fs::create_symlink("forms", top / "linked-forms");
  const struct {
    const char* name;
    fs::path folder;
    fs::path path;
    // No value means that the path must be refused.
    std::optional<fs::path> real;  // under top
  } cases[] = {
      {"a file", "forms", "forms/a.xls", "forms/a.xls"},
      {"a relative name", "forms", "sub/b.xls", "forms/sub/b.xls"},
      {"a new file", "forms", "forms/new.xls", "forms/new.xls"},
      {"a step up", "forms", "forms/../secret", std::nullopt},
      {"a link at the file, out", "forms", "forms/file-out", std::nullopt},
      {"a link at the file, in", "forms", "forms/file-in", "forms/sub/b.xls"},
      {"a link above the file", "forms", "forms/up/secret", std::nullopt},
      {"an absolute link above the file", "forms", "forms/top/secret", std::nullopt},
      {"a link above a new file", "forms", "forms/up/new.xls", std::nullopt},
      {"a link to nothing, out", "forms", "forms/to-nothing", std::nullopt},
      {"a link to nothing, in", "forms", "forms/to-nothing-in", "forms/sub/nothing"},
      {"a link out and a way back in", "forms", "forms/up/forms/a.xls", "forms/a.xls"},
      {"a loop of links", "forms", "forms/loop", std::nullopt},
      {"the folder itself", "forms", "forms", std::nullopt},
      {"a folder reached by a link", "linked-forms", "linked-forms/a.xls", "forms/a.xls"},
      {"a folder that is missing", "none", "none/a.xls", std::nullopt},
  };
  // The temporary folder may itself be reached by a link, so the expected paths start from its
  // real place.
  const fs::path real = fs::canonical(top.Path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A path that begins with the folder's name is made absolute under `top`. Another, such as
    // sub/b.xls, is passed as it is and must be taken as relative to the folder, giving
    // forms/sub/b.xls.
    const fs::path path = c.path.begin()->string() == c.folder ? top.Path() / c.path : c.path;
    const std::optional<fs::path> found = RealPathInside(top / c.folder.string(), path);
    EXPECT_EQ(found, c.real ? std::optional(real / *c.real) : std::nullopt);
  }
}

}  // namespace
}  // namespace vantrel::test
