#include <QProcess>
#include <QTreeWidget>
#include <gmock/gmock.h>

#include "host/module.h"
#include "platform/ui/data_grid.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/test_host.h"
#include "tests/support/test_module.h"

namespace vantrel::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

struct TOutcome {
  int exitCode;
  std::string output;
};

TOutcome RunProgram(const QString& name, const QStringList& arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(VANTREL_BINARY_DIR "/bin/" + name, arguments);
  process.waitForFinished(-1);
  return {process.exitCode(), process.readAll().toStdString()};
}

TEST(Host, ABadArgumentGetsOneLineAndExitCodeTwo) {
  const TTestHost host;
  const TScopedVariable password("VANTREL_PASSWORD", "hunter2");
  const QString embedded = QString::fromStdString(host.ConnectionString());
  const std::pair<QStringList, const char*> cases[] = {
      {{"--colour"}, "unknown option --colour"},
      {{"--password=hunter2"}, "unknown option --password"},
      {{"--user"}, "--user needs a value"},
      {{"01", "02"}, "only one menu type"},
      {{"--data", "/no/such/folder"}, "/no/such/folder"},
      {{"--connect", "DSN=x;pwd=hunter2"}, "VANTREL_PASSWORD"},
      {{"--data", ".", "--connect", embedded, "--user", "nobody"}, "no user nobody"},
  };
  for (const auto& [arguments, message] : cases) {
    const auto [exitCode, output] = RunProgram("vantrel-host", arguments);
    EXPECT_EQ(exitCode, 2) << message;
    EXPECT_THAT(output, HasSubstr(message));
    EXPECT_THAT(output, Not(HasSubstr("hunter2")));
    EXPECT_EQ(output.find('\n'), output.size() - 1) << output;
  }
  EXPECT_EQ(RunProgram("vantrel-host", {"--help"}).exitCode, 0);
}

TEST(Sample, EveryReportRunsAndHasAllItsColumns) {
  TTestHost host;
  ASSERT_EQ(RunProgram("vantrel-sample", {"sample/"}).output, "");
  EXPECT_THAT(RunProgram("vantrel-sample", {"sample"}).output, HasSubstr("exists already"));
  TConnection sample(EmbeddedConnectionString(host.Folder / "sample/vantrel.db"));
  host.Services.Connection = &sample;
  std::filesystem::current_path("sample");

  TDialogAnswers user;
  const TModule module(kModuleFile);
  for (const char* menuType : {"01", "04"}) {
    const auto window = module.CreateWindow(menuType);
    window->show();
    auto& tree = Child<QTreeWidget>(*window, "tvReport");
    const auto& grid = Child<TDataGrid>(*window, "dbgrdhReport");
    EXPECT_FALSE(grid.DataSet()->IsEmpty()) << "The first report opens with rows showing";
    for (int report = 0; report < tree.topLevelItem(0)->childCount(); ++report) {
      SCOPED_TRACE(tree.currentItem()->text(0).toStdString());
      Click(*window, "刷新");
      EXPECT_THAT(user.TakeMessages(), IsEmpty());
      EXPECT_FALSE(grid.DataSet()->IsEmpty());
      for (const TGridColumn& column : grid.Setup().columns)
        EXPECT_TRUE(grid.DataSet()->FindField(column.fieldName)) << column.fieldName;
      QTest::keyClick(&tree, Qt::Key_Down);
    }
  }
}

}  // namespace
}  // namespace vantrel::test
