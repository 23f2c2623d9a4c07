/*
 * Checks that creating a window fails with the running executable's file name and the name of the
 * function it does not export.
 */
#include <QWidget>
#include <gtest/gtest.h>

#include "host/module.h"
#include "tests/support/failure.h"
#include "tests/support/test_host.h"
#include "tests/support/test_module.h"

namespace vantrel::test {
namespace {

TEST(Module, NamesTheMissingExport) {
  const TTestHost host(kOneReport);
  const TModule module(kModuleFile);
  EXPECT_EQ(FailureOf([&] { module.CreateWindow("01"); }),
            ExecutablePath().filename().string() + "文件中未找到函数" MISSING_EXPORT);
}

}  // namespace
}  // namespace vantrel::test
