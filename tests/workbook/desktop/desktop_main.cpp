// The main of the desktop tests. They run on an X server of their own, so that the clipboard is a real
// desktop's, reached by other programs, and so that no other program's copy meets theirs. Started as
// `--paste IN ROW COL OUT`, the program is such another one: it pastes into the workbook IN on the display
// that it is given and saves it as OUT.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <QApplication>
#include <gtest/gtest.h>

#include "platform/core/files.h"
#include "tests/workbook/desktop/desktop_workbook.h"

namespace vantrel::test {
namespace {

/// An Xvfb on a free display, which DISPLAY names while it lives.
class TPrivateDisplay {
 public:
  TPrivateDisplay() {
    int ready[2];
    if (pipe(ready) != 0) throw std::runtime_error("no pipe for Xvfb");
    const std::string readyFd = std::to_string(ready[1]);
    const char* argv[] = {"Xvfb",         "-displayfd", readyFd.c_str(), "-screen", "0",
                          "1280x1024x24", "-nolisten",  "tcp",           nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int failed = posix_spawnp(&FPid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ready[1]);
    std::string number;
    char digit = 0;
    while (!failed && read(ready[0], &digit, 1) == 1 && digit != '\n') number += digit;
    close(ready[0]);
    if (failed || number.empty()) throw std::runtime_error("Xvfb did not start");
    setenv("DISPLAY", (":" + number).c_str(), 1);
  }
  TPrivateDisplay(const TPrivateDisplay&) = delete;
  TPrivateDisplay& operator=(const TPrivateDisplay&) = delete;
  ~TPrivateDisplay() {
    kill(FPid, SIGTERM);
    waitpid(FPid, nullptr, 0);
  }

 private:
  pid_t FPid = 0;
};

int PasteInto(const char* in, int row, int col, const char* out) {
  TDesktopWorkbook book;
  book.Open(ReadTextFile(in));
  book->PasteFromClipboard(row, col);
  book->Save(false, out);
  return EXIT_SUCCESS;
}

}  // namespace
}  // namespace vantrel::test

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  if (argc == 6 && std::string_view(argv[1]) == "--paste") {
    const QApplication application(argc, argv);
    return vantrel::test::PasteInto(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), argv[5]);
  }
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  const vantrel::test::TPrivateDisplay display;
  const QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
