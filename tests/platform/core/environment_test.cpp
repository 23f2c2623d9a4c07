/*
 * Tests that a secret taken from the environment is gone from it, by running this same program
 * again with the secret set. The parent passes it on the command line, the child takes it and
 * prints what is left, and the parent checks that line.
 */
#include "platform/core/environment.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "platform/core/files.h"
#include "tests/support/shell.h"

namespace vantrel::test {
namespace {

// Tells the child from the parent. Without it the child would start a child in turn, and so on.
constexpr const char* kChild = "VANTREL_TEST_SECRET_CHILD";

// Run again as a program of its own, since only a variable given at the start is in the kernel's copy.
TEST(SecretVariable, LeavesNoTraceInTheEnvironmentThatOthersCanRead) {
  if (std::getenv(kChild)) {
    const std::string secret = TakeSecretVariable("VANTREL_TEST_SECRET");
    const bool seen = ReadTextFile("/proc/self/environ").find("hunter2") != std::string::npos;
    std::printf("[%s %s %s]\n", secret.c_str(), seen ? "seen" : "unseen",
                std::getenv("VANTREL_TEST_SECRET") ? "inherited" : "not inherited");
    return;
  }
  // The filter keeps the child to this test.
  const std::string command =
      fmt::format("{}=1 VANTREL_TEST_SECRET=hunter2 {} --gtest_filter=SecretVariable.*", kChild,
                  ShellQuoted(std::filesystem::read_symlink("/proc/self/exe").string()));
  std::string output;
  FILE* child = popen(command.c_str(), "r");
  ASSERT_NE(child, nullptr);
  // An int, since EOF lies outside the range of the characters.
  for (int c; (c = std::fgetc(child)) != EOF;) output += static_cast<char>(c);
  EXPECT_EQ(pclose(child), 0);
  EXPECT_THAT(output, testing::HasSubstr("[hunter2 unseen not inherited]"));
  EXPECT_EQ(TakeSecretVariable("VANTREL_TEST_NO_SUCH_VARIABLE"), "");
}

}  // namespace
}  // namespace vantrel::test
