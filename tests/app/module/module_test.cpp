#include "host/module.h"

#include <dlfcn.h>

#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gmock/gmock.h>

#include "tests/support/failure.h"
#include "tests/support/test_host.h"
#include "tests/support/test_module.h"

namespace vantrel::test {
namespace {

using testing::HasSubstr;

TEST(Module, ExportsDoVantrelAndNothingElse) {
  QProcess nm;
  // Local symbols that the linker keeps in the dynamic table, such as those of the standard library's
  // unique objects, are no exports.
  nm.start("nm", {"--dynamic", "--defined-only", "--extern-only", "--just-symbols", kModuleFile});
  ASSERT_TRUE(nm.waitForFinished());
  EXPECT_EQ(nm.readAllStandardOutput().toStdString(), "DoVantrel\n");
}

/// The id of a stopped timer is the next to be used again, so a timer left running shows as another id.
int NextTimerId() {
  QTimer probe;
  probe.start(1000);
  constexpr int kWithoutSerialNumber = 0xFFFFFF;
  return probe.timerId() & kWithoutSerialNumber;
}

TEST(Module, UnloadingLeavesNoTimerAndTheHostsConnectionOpen) {
  TTestHost host(kOneReport);
  const int idle = NextTimerId();
  {
    const TModule module(kModuleFile);
    EXPECT_NE(NextTimerId(), idle);
  }
  EXPECT_EQ(NextTimerId(), idle);

  for (int load = 0; load < 2; ++load) {
    const TModule module(kModuleFile);
    const auto window = module.CreateWindow(" 01 ");
    EXPECT_TRUE(window->isHidden());
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(dlopen(kModuleFile, RTLD_NOW | RTLD_NOLOAD), nullptr);
  EXPECT_TRUE(host.Connection().Connected());
}

TEST(Module, HandsBackWhyItCouldNotAttach) {
  const TTestHost host(kOneReport);
  const auto failure = [] { return FailureOf([] { TModule(kModuleFile).CreateWindow("01"); }); };
  ReplaceFile("fundclient.xml", AsBytes("<Config>\n<configpath</Config>"));
  EXPECT_THAT(failure(), HasSubstr("fundclient.xml格式错误（第2行）"));
  std::filesystem::remove("fundclient.xml");
  EXPECT_THAT(failure(), HasSubstr("fundclient.xml"));
}

TEST(Module, AMenuTypeOfOnlyDetailsFailsEvenWithNowhereToSayWhy) {
  const TTestHost host("insert into treportmenu values ('01', '2', '明细', '1', 1, null, null);");
  const TModule module(kModuleFile);
  EXPECT_THAT(FailureOf([&] { module.CreateWindow("01"); }), HasSubstr("没有可供选择的报表"));
  void* handle = dlopen(kModuleFile, RTLD_NOW);
  EXPECT_EQ(reinterpret_cast<decltype(&DoVantrel)>(dlsym(handle, "DoVantrel"))(nullptr, "01", nullptr),
            nullptr);
  dlclose(handle);
}

}  // namespace
}  // namespace vantrel::test
