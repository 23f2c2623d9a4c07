// A report whose output fails at any step of its save keeps the file it was to replace.
#include "tests/support/file_faults.h"
#include "tests/templates/report_test.h"

namespace vantrel::test {
namespace {

using testing::ElementsAre;

// One run without a fault counts the steps that the saves take; then the report is run again for
// each step number, with that step failing. The counting and the failing runs must be set up
// alike, or their step numbers would not match.
class FaultyOutput : public TReportTest {
 protected:
  /// Saves the template, and counts the steps of the report's own saves.
  int StepsOfRun(TDrafts drafts) {
    SaveTemplate();
    // Made after the template is saved, so that the template's own write isn't counted.
    const TFileFaults counter(drafts);
    report.RunReport();
    return counter.Steps();
  }

  std::string FailureAt(TDrafts drafts, int failing) {
    const TFileFaults faults(drafts, failing);
    return FailureOf([&] { report.RunReport(); });
  }

  std::string NoSpaceFor(const std::filesystem::path& file) const {
    return fmt::format("Can't write to file \"{}\": No space left on device", file.string());
  }
};

TEST_F(FaultyOutput, AnyFailingStepLeavesTheOldReport) {
  Draw({"##A##id"}, {{"__A__", 1, 1}});
  for (const TDrafts drafts : {TDrafts::Unnamed, TDrafts::Named}) {
    SCOPED_TRACE(NameOf(drafts));
    const int steps = StepsOfRun(drafts);
    // With a count near zero the loop below would pass without having tested anything.
    ASSERT_GT(steps, 3);
    // The counting run has left a finished report here; a known text in its place shows whether a
    // failing run touches it.
    ReplaceFile(report.FileName, AsBytes("old report"));
    for (int failing = 1; failing <= steps; ++failing) {
      SCOPED_TRACE(fmt::format("step {} of {}", failing, steps));
      EXPECT_EQ(FailureAt(drafts, failing), NoSpaceFor(report.FileName));
      EXPECT_EQ(ReadTextFile(report.FileName), "old report");
      EXPECT_THAT(NamesIn(directory.Path()), ElementsAre("report.xls", "template.xls"));
    }
  }
}

TEST_F(FaultyOutput, AFilePerRecordEndsAtTheFirstFailure) {
  Draw({"##T##id"}, {{"__T__", 1, 1}});
  report.SetFilesDataSet(&clients);
  report.FilesDataField = "name";
  clients.Open();
  const int steps = StepsOfRun(TDrafts::Unnamed);
  const std::vector<std::string> written = {"Li.xls", "Wang.xls", "template.xls", "张三.xls"};
  ASSERT_EQ(NamesIn(directory.Path()), written);
  ReplaceFile(directory / "Wang.xls", AsBytes("old"));
  // The steps run on through all three files, so a failure in the first must also end the run
  // before Wang.xls, the last, is replaced.
  for (int failing = 1; failing <= steps; ++failing) {
    SCOPED_TRACE(fmt::format("step {} of {}", failing, steps));
    EXPECT_THAT(FailureAt(TDrafts::Unnamed, failing), testing::StartsWith("Can't write to file \""));
    EXPECT_EQ(ReadTextFile(directory / "Wang.xls"), "old");  // the last to be written
    EXPECT_EQ(NamesIn(directory.Path()), written);
  }
}

}  // namespace
}  // namespace vantrel::test
