/*
 * Runs the built vantrel-host and vantrel-sample as child processes and judges them by exit code
 * and printed text; the sample test also loads the module into this process and works its window
 * directly. Each test first makes a TTestHost, and the relative folder name "sample" is then found
 * under that host's Folder. The export test joins two sources: the lines that the driver plugin
 * prints from inside the host, and the two workbooks as xlrd reads them. Row count and captions
 * from the first must match the second.
 */
#include <QProcess>
#include <QTreeWidget>
#include <gmock/gmock.h>

#include "host/module.h"
#include "platform/core/text.h"
#include "platform/ui/data_grid.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/test_host.h"
#include "tests/support/test_module.h"
#include "tests/support/xls_reader.h"

namespace vantrel::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

struct TOutcome {
  int exitCode;
  std::string output;
};

// The default environment is read at each call, so a variable that a test has set by then reaches
// the program.
TOutcome RunProgram(const QString& name, const QStringList& arguments,
                    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(environment);
  // Errors and normal output arrive as one text, so checks on the output cover both.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(VANTREL_BINARY_DIR "/bin/" + name, arguments);
  // Well inside the test's own time limit, so that a program that hangs fails with what it printed.
  constexpr int kPatience = 150'000;
  // This is also false when the program cannot be started, so that case too comes back as exit
  // code -1 with the "no end in sight" text.
  if (!process.waitForFinished(kPatience)) {
    process.kill();
    process.waitForFinished();
    return {-1, "no end in sight: " + process.readAll().toStdString()};
  }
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
    // The first line break must be the last character, which allows exactly one line. Empty output
    // would pass here, as both sides become npos; the message check above rules it out.
    EXPECT_EQ(output.find('\n'), output.size() - 1) << output;
  }
  EXPECT_EQ(RunProgram("vantrel-host", {"--help"}).exitCode, 0);
}

TEST(Sample, EveryReportRunsAndHasAllItsColumns) {
  TTestHost host;
  ASSERT_EQ(RunProgram("vantrel-sample", {"sample/"}).output, "");
  // The same folder, now without the slash: a second run must refuse it.
  EXPECT_THAT(RunProgram("vantrel-sample", {"sample"}).output, HasSubstr("exists already"));
  TConnection sample(EmbeddedConnectionString(host.Folder / "sample/vantrel.db"));
  host.Services.Connection = &sample;
  // Comes after both runs, since "sample" would from here on mean a folder inside the sample.
  std::filesystem::current_path("sample");

  TDialogAnswers user;
  // Outlives the windows it creates: each is destroyed at the end of its turn of the loop.
  const TModule module(kModuleFile);
  for (const char* menuType : {"01", "04"}) {
    const auto window = module.CreateWindow(menuType);
    window->show();
    auto& tree = Child<QTreeWidget>(*window, "tvReport");
    const auto& grid = Child<TDataGrid>(*window, "dbgrdhReport");
    EXPECT_FALSE(grid.DataSet()->IsEmpty()) << "The first report opens with rows showing";
    // The count only limits the steps; the Down key at the end of each turn picks the next report.
    // This relies on the window opening with the first report current.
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

// The real host loads the real library on a sample folder; a plugin inside it clicks 导出数据 and then
// 导出报表 on the first report, and xlrd reads both files.
TEST(Host, ExportsTheFirstReportBothWaysToWorkbooksThatXlrdReads) {
  const TTestHost host;
  ASSERT_EQ(RunProgram("vantrel-sample", {"sample"}).output, "");
  const std::filesystem::path file = host.Folder / "grid.xls";
  const std::filesystem::path report = host.Folder / "report.xls";
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("QT_PLUGIN_PATH", VANTREL_BINARY_DIR "/plugins");
  // Qt loads the generic plugins named here as the application starts, which is how TDriver gets
  // into the host.
  environment.insert("QT_QPA_GENERIC_PLUGINS", "vantrel-drive");
  environment.insert("VANTREL_DRIVE_FILE", QString::fromStdString(file.string()));
  environment.insert("VANTREL_DRIVE_REPORT", QString::fromStdString(report.string()));

  const auto [exitCode, output] = RunProgram("vantrel-host", {"--data", "sample"}, environment);
  ASSERT_EQ(exitCode, 0) << output;
  // The driver prints a message box as its title, a colon and its text.
  EXPECT_THAT(output, HasSubstr("提示: 导出数据完成\n"));
  EXPECT_THAT(output, HasSubstr("提示: 导出报表[" + report.string() + "]成功！\n"));
  // Gives the rest of the line after the name and a space: for "rows 12" at the start of the
  // output, the line break is at 7, so 7 - 0 - 4 - 1 = 2 characters are taken from position 5. A
  // missing name gives an empty string.
  const auto field = [&](std::string_view name) {
    const size_t at = output.find(std::string(name) + ' ');
    return at == std::string::npos
               ? std::string()
               : output.substr(at + name.size() + 1, output.find('\n', at) - at - name.size() - 1);
  };
  // The leading zero turns a missing line into 0, so the assertion below fails with the output
  // instead of std::stoi throwing.
  const int rows = std::stoi("0" + field("rows"));
  ASSERT_GT(rows, 0) << output;
  // Spelled as the reader prints a row of text cells: "A,B" becomes "t:A|t:B", whose one bar means
  // two columns.
  const std::string captions = "t:" + ReplaceAll(field("captions"), ",", "|t:");
  const std::string workbook = ReadWithXlrd(file);
  const size_t columns = std::ranges::count(captions, '|') + 1;
  // The two extra rows are the captions above the data and the footer below it.
  EXPECT_THAT(workbook, StartsWith(fmt::format("[1] {} x {}\n{}\n", rows + 2, columns, captions)));

  // The daily report: a section per report row, under it a line per trade, as many as the grid's footer
  // counts in its second column.
  const std::vector<std::string_view> gridLines = Split(workbook, "\n");
  const std::string trades(Split(gridLines.at(rows + 2), "|").at(1));
  const std::string filled = ReadWithXlrd(report);
  EXPECT_THAT(filled, StartsWith("[大额交易日报] "));
  int sections = 0;
  int tradeLines = 0;
  int totals = 0;
  for (const std::string_view line : Split(filled, "\n")) {
    sections += line.starts_with("t:交易日期|d:2024-");
    tradeLines += line.starts_with("n:24");  // the serial numbers of the sample's trades
    totals += line.starts_with("t:本期合计");
  }
  EXPECT_EQ(sections, rows) << filled.substr(0, 2000);
  // The footer cell keeps its "n:" prefix, so the count is compared as text.
  EXPECT_EQ("n:" + std::to_string(tradeLines), trades);
  EXPECT_EQ(totals, 1);
}

}  // namespace
}  // namespace vantrel::test
