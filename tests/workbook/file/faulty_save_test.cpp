// A save that fails, or whose process is killed, at any step: the workbook that was there stays whole.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "tests/support/failure.h"
#include "tests/support/file_faults.h"
#include "tests/support/test_workbook.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::MatchesRegex;

constexpr double kOldValue = 1234;

/// A folder with a workbook in report.xls, which a test means to keep.
class TOldWorkbook {
 public:
  TOldWorkbook() {
    TTestWorkbook book;
    book->SetCellValue(1, 1, kOldValue);
    book->Save(false, Path());
    FBytes = ReadFile(Path());
  }

  fs::path Path() const { return FFolder / "report.xls"; }
  const fs::path& Folder() const { return FFolder.Path(); }

  /// The same bytes as at first, and a workbook that opens with its value.
  void ExpectIntact() const {
    EXPECT_EQ(ReadFile(Path()), FBytes);
    TTestWorkbook reader;
    reader->OpenFile(Path());
    EXPECT_EQ(reader->GetCellValue(1, 1), TVariant(kOldValue));
  }

 private:
  TTempDirectory FFolder;
  TBytes FBytes;
};

/// A workbook whose save takes many writes.
void Fill(TExcelFile& book, int rows) {
  for (int row = 1; row <= rows; ++row)
    for (int col = 1; col <= 8; ++col)
      if (col % 2)
        book.SetCellValue(row, col, row * col);
      else
        book.SetCellValue(row, col, fmt::format("text {} of row {}", col, row));
}

/// The steps that a save of `book` takes, elsewhere.
int StepsOfSave(TExcelFile& book, TDrafts drafts) {
  const TTempDirectory scratch;
  const TFileFaults counter(drafts);
  book.Save(false, scratch / "report.xls");
  return counter.Steps();
}

TEST(FaultySave, AnyFailingStepLeavesTheOldWorkbookAndNoDraft) {
  TTestWorkbook book;
  Fill(*book, 300);
  book->SetAllowOverwritingFiles(true);
  for (const TDrafts drafts : {TDrafts::Unnamed, TDrafts::Named}) {
    SCOPED_TRACE(NameOf(drafts));
    const TOldWorkbook old;
    const int steps = StepsOfSave(*book, drafts);
    ASSERT_GT(steps, 6);
    for (int failing = 1; failing <= steps; ++failing) {
      SCOPED_TRACE(fmt::format("step {} of {}", failing, steps));
      const TFileFaults faults(drafts, failing);
      EXPECT_EQ(FailureOf([&] { book->Save(false, old.Path()); }),
                fmt::format("Can't write to file \"{}\": No space left on device", old.Path().string()));
      EXPECT_THAT(NamesIn(old.Folder()), ElementsAre("report.xls"));
    }
    old.ExpectIntact();
  }
}

/// Saves `book` in a child process, which the parent kills at the step numbered `killed`.
void KillWhileSaving(TExcelFile& book, const fs::path& path, TDrafts drafts, int killed) {
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const TFileFaults killer(drafts, [&](int step, TFileStep) {
      if (step == killed) {
        (void)!write(pipe[1], "k", 1);
        for (;;) pause();
      }
      return 0;
    });
    try {
      book.Save(false, path);
    } catch (...) {
    }
    _exit(0);  // only when the kill missed, which the parent sees
  }
  close(pipe[1]);
  char signal = 0;
  const bool reached = read(pipe[0], &signal, 1) == 1;
  close(pipe[0]);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(reached) << "the save ended before its step " << killed;
  ASSERT_TRUE(WIFSIGNALED(status));
}

TEST(FaultySave, AKilledSaveLeavesTheOldWorkbook) {
  TTestWorkbook book;
  Fill(*book, 5000);
  book->SetAllowOverwritingFiles(true);
  for (const TDrafts drafts : {TDrafts::Unnamed, TDrafts::Named}) {
    const int steps = StepsOfSave(*book, drafts);
    // The first write, one amid the others, the flush, and the rename.
    for (const int killed : {drafts == TDrafts::Named ? 2 : 1, steps / 2, steps - 1, steps}) {
      SCOPED_TRACE(fmt::format("{}, killed at step {} of {}", NameOf(drafts), killed, steps));
      const TOldWorkbook old;
      KillWhileSaving(*book, old.Path(), drafts, killed);
      old.ExpectIntact();
      // A named draft outlives the process, hidden and under a name no other file has; the next save
      // neither reads nor minds it. An unnamed draft is named just before the rename.
      if (drafts == TDrafts::Unnamed && killed < steps) {
        EXPECT_THAT(NamesIn(old.Folder()), ElementsAre("report.xls"));
      } else {
        EXPECT_THAT(NamesIn(old.Folder()),
                    ElementsAre(MatchesRegex(R"(\.vantrel-[0-9a-f]{16}\.tmp)"), "report.xls"));
      }
      book->Save(false, old.Path());
      TTestWorkbook reader;
      reader->OpenFile(old.Path());
      EXPECT_EQ(reader->GetCellValue(5000, 1), TVariant(5000));
    }
  }
}

// The kill lands wherever the child happens to be, mostly amid a write or a flush: the file is then the old
// workbook or the new one, whole.
TEST(FaultySave, ASaveKilledAtAnyMomentLeavesOneWholeWorkbook) {
  TTestWorkbook book;
  Fill(*book, 5000);
  book->SetAllowOverwritingFiles(true);
  const TTempDirectory scratch;
  book->Save(false, scratch / "new.xls");
  const TBytes saved = ReadFile(scratch / "new.xls");
  for (const int delay : {0, 3, 7, 15, 30}) {
    SCOPED_TRACE(fmt::format("killed after {} ms", delay));
    const TOldWorkbook old;
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      (void)!write(pipe[1], "s", 1);
      try {
        for (;;) book->Save(false, old.Path());
      } catch (...) {
        _exit(1);  // which the parent sees, for no kill ended it
      }
    }
    close(pipe[1]);
    char started = 0;
    ASSERT_EQ(read(pipe[0], &started, 1), 1);
    close(pipe[0]);
    usleep(delay * 1000);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    const TBytes found = ReadFile(old.Path());
    if (found != saved) old.ExpectIntact();
  }
}

}  // namespace
}  // namespace vantrel::test
