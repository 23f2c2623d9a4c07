/*
 * Runs small programs and checks the exit code, the error text and the output that come back.
 * Shell scripts serve for the ways a program can end, while the input and output test starts its
 * programs directly. Cases with a window also check that no window or busy cursor remains.
 */
#include "app/session/process.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <gmock/gmock.h>

namespace vantrel::test {
namespace {

TProcessResult RunShell(const std::string& script, const TProcessOptions& options = {}) {
  return RunProcess("/bin/sh", {"-c", script}, options);
}

TEST(RunProcess, ReportsHowTheProgramEnded) {
  // A killed program has no exit code and gives -1. The last script writes far more than a pipe
  // holds, so it would hang if its output were not read while it runs.
  const std::tuple<const char*, int, const char*> cases[] = {
      {"true", 0, ""},
      {"exit 3", 3, "运行错误"},
      {"kill -9 $$", -1, "运行错误"},
      {"seq 100000; echo ORA-00942: last words >&2; exit 1", 1, "ORA-00942: last words"},
  };
  for (const auto& [script, exitCode, errMsg] : cases) {
    const TProcessResult result = RunShell(script);
    EXPECT_EQ(result.exitCode, exitCode) << script;
    EXPECT_EQ(result.errMsg, errMsg) << script;
  }
  EXPECT_THAT(RunProcess("/no/such/program", {}).errMsg, testing::EndsWith("\r\n/no/such/program"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(RunProcess, FeedsInputAndShowsOutputWithoutAShell) {
  QPlainTextEdit memo;
  RunProcess("/bin/cat", {}, {.input = "中文", .showOutput = true, .memo = &memo});
  RunProcess("/bin/echo", {"$HOME; a  b"}, {.showOutput = true, .memo = &memo});
  EXPECT_EQ(memo.toPlainText(), "中文\n$HOME; a  b\n");
}

TEST(RunProcess, ClosingTheOutputWindowStopsTheProgram) {
  // "exec" replaces the shell, so stopping the process stops the sleep itself and leaves no child
  // behind.
  const TProcessResult result = RunShell(
      "exec sleep 100", {.callback = [](auto) { QApplication::closeAllWindows(); }, .showOutput = true});
  EXPECT_EQ(result.exitCode, -1);
  EXPECT_EQ(result.errMsg, "运行中断");
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

}  // namespace
}  // namespace vantrel::test
