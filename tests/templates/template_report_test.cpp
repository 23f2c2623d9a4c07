/*
 * Runs whole reports on small templates and checks what surrounds the cell values: which datasets
 * are left open, how records are counted, which sheets and files appear, progress, cancelling and
 * cut texts. A test draws its template, sets up the report and calls Run, or Failure where the run
 * must throw. FilePerRecord starts from a report that makes one file for each client. The Checker
 * tests read the list of problems that Check returns for the saved template, and two of them also
 * run the report to compare.
 */
#include "templates/messages.h"
#include "templates/template_checker.h"
#include "tests/support/test_data_set.h"
#include "tests/templates/report_test.h"

namespace vantrel::test {
namespace {

using testing::ElementsAre;
using Report = TReportTest;

TEST_F(Report, ReadsAnyComponentThatIsADataSet) {
  module.Create<TListDataSet>("S", TListDataSet::TFieldNames{"square"},
                              TListDataSet::TRecords{{1}, {4}, {9}});
  Draw({"##S##square"}, {{"__S__", 1, 1}});
  EXPECT_EQ(Run(), (TRows{"1", "4", "9"}));
}

TEST_F(Report, ClosesJustWhatItOpenedEvenWhenItFails) {
  // Opened by the test, so the run has to leave it open, whereas clients is opened by the run and
  // must be closed again, even after a failure.
  all.Open();
  Draw({"##C##id|##A##id|##A##nope"}, {{"__C__", 1, 1}});
  ReplaceFile(report.FileName, AsBytes("old"));
  EXPECT_EQ(Failure(), R"(Field not found: "nope")");
  EXPECT_TRUE(all.Active());
  EXPECT_FALSE(clients.Active());
  EXPECT_EQ(report.Progress().Phase, TReportPhase::RunEnded);
  EXPECT_EQ(ReadTextFile(report.FileName), "old");
}

TEST_F(Report, CountsRecordsByItsRule) {
  all.Open();
  for (const TCalcRecordCount rule : {cr_None, cr_Count, cr_SlowCount}) {
    report.CalcRecordCount = rule;
    // Moved to the end first: the count must still find all five trades and leave the dataset on
    // its first record, whichever rule is set.
    all.Last();
    EXPECT_EQ(report.CountRecords(&all), 5);
    EXPECT_EQ(all.Row(), 0);
  }
  // No dataset counts as one record, a cancelled report as none.
  EXPECT_EQ(report.CountRecords(nullptr), 1);
  report.Cancelled = true;
  EXPECT_EQ(report.CountRecords(&all), 0);
  report.Cancelled = false;
  fees.Open("select * from fees where 1 = 2");
  report.CalcRecordCount = cr_SlowCount;
  EXPECT_EQ(report.CountRecords(&fees), 0);
  EXPECT_TRUE(fees.Eof());

  // The handler's number limits what is written: two of the five trades, with the row below the
  // band right after them.
  report.OnRecordCount = [](TDataSet&, int& count) { count = 2; };
  Draw({"##A##id", "End"}, {{"__A__", 1, 1}});
  EXPECT_EQ(Run(), (TRows{"11", "12", "End"}));
}

TEST_F(Report, RefusesWrongComponentsAndForgetsDestroyedOnes) {
  EXPECT_EQ(FailureOf([&] { report.SetPagesDataSet(&report); }),
            R"(Component "report" does not supports interface IXlsDataSet)");
  report.SetPagesDataSet(&all);
  report.SetFilesDataSet(&all);
  report.SetDataModule(&all);
  // Three links of the report point to this query, and each must be dropped with it; the data
  // module falls back to the one that holds the report. The reference `all` must not be used from
  // here on.
  module.Destroy(all);
  EXPECT_EQ(&report.GetDataModule(), &module);
  EXPECT_EQ(ValueOf("##C##id"), 1);

  // The temporary adapter lives until the end of this statement, so the link is made first and its
  // target destroyed after. The report must notice that, or the next run would use a dead pointer.
  report.Adapter = std::make_unique<TXLSAdapter>().get();
  EXPECT_EQ(Failure(), "There is no Adapter linked to the report");
}

TEST_F(Report, MakesASheetForEachPageRecord) {
  design->NewFile(3);
  Draw({"Cover"});
  // The selected sheet is the one that is repeated. The sheets before and after it stay single, so
  // 1 + 3 + 1 gives the 5 sheets counted below.
  design->SelectSheet(2);
  design->SetActiveSheet(2);
  Draw({"##C##id", "##T##id"}, {{"__MAIN__", 1, 2}, {"__T__", 2, 2}});
  report.SetPagesDataSet(&clients);
  report.PagesDataField = "name";
  EXPECT_EQ(Run(), TRows{"Cover"});
  std::vector<std::string> sheets;
  for (int sheet = 2; sheet <= 4; ++sheet) {
    result->SetActiveSheet(sheet);
    sheets.push_back(
        fmt::format("{}: {}", ToUtf8(result->GetActiveSheetName()), fmt::join(SheetRows(*result), " ")));
  }
  EXPECT_THAT(sheets, ElementsAre("张三: 1 11 12", "Li: 2", "Wang: 3 31 32 33"));
  EXPECT_EQ(result->GetSheetCount(), 5);

  // No page at all is refused with the same message as too many.
  for (const int count : {0, 251}) {
    report.OnRecordCount = [count](TDataSet&, int& recordCount) { recordCount = count; };
    EXPECT_EQ(Failure(), "Tried to insert more sheets than the maximum allowed");
  }
}

class FilePerRecord : public TReportTest {
 protected:
  FilePerRecord() {
    Draw({"##T##id"}, {{"__T__", 1, 1}});
    // Overwriting is off and Wang.xls exists already, yet the files made for records must replace
    // old ones.
    adapter.AllowOverwritingFiles = false;
    report.SetFilesDataSet(&clients);
    report.FilesDataField = "name";
    clients.Open();
    ReplaceFile(directory / "Wang.xls", AsBytes("old"));
  }
};

TEST_F(FilePerRecord, ReplacesFilesOfTheSameName) {
  // Run opens the file that FileName holds after the report, which is that of the last record, so
  // these are Wang's trades.
  EXPECT_EQ(Run(), (TRows{"31", "32", "33"}));
  EXPECT_EQ(report.FileName, directory / "Wang.xls");
  EXPECT_EQ(clients.Row(), 0);
  result->OpenFile(directory / "张三.xls");
  EXPECT_EQ(SheetRows(*result), (TRows{"11", "12"}));
}

TEST_F(FilePerRecord, KeepsAFileWhoseSuccessorFails) {
  report.OnAfterGenerateWorkbook = [&](TExcelFile&) {
    // Rows count from zero, so this throws for the third client, when the workbook is filled but
    // has not yet replaced the old Wang.xls.
    if (clients.Row() == 2) throw Exception("late");
  };
  EXPECT_EQ(Failure(), "late");
  EXPECT_EQ(ReadTextFile(directory / "Wang.xls"), "old");
}

TEST_F(FilePerRecord, RefusesPathsAndRepeatedNames) {
  // Joined to a directory, the first name would climb out of it, and the second, being absolute,
  // would take its place altogether.
  for (const std::string name : {"../x", "/tmp/x", "a\\b"}) {
    clients.Open("select id, :name name from clients", {{"name", name}});
    EXPECT_EQ(Failure(), fmt::format(R"(The file name "{}" holds a path separator)", name));
  }
  clients.Open("select id, 'same' name from clients");
  EXPECT_EQ(Failure(), R"(Two records name the file "same.xls")");
}

TEST_F(Report, TellsOfItsProgress) {
  // Without a join condition, 5 trades and 3 clients give 15 records.
  all.SetSQL("select a.id from trades a, clients c");
  Draw({"##A##id", "x"}, {{"__A__", 1, 2}, {"__MAIN__", 2, 2}});
  std::string events;
  TRows captions;
  report.OnProgress = [&](const TReportProgress& progress, bool&) {
    events += progress.Counter > 0 ? "+" : std::to_string(static_cast<int>(progress.Phase));
  };
  report.OnBeforeGenerateWorkbook = [&](TExcelFile&) { events += "["; };
  report.OnBeforeGeneratePage = [&](TExcelFile&) { events += "("; };
  report.OnAfterGeneratePage = [&](TExcelFile&) { events += ")"; };
  report.OnAfterGenerateWorkbook = [&](TExcelFile&) { events += "]"; };
  report.OnUpdateProgressBar = [&](const std::string& caption, int) { captions.push_back(caption); };
  Run();
  // Digits are phases, square brackets enclose the workbook and round ones the page. Phases 3 and
  // 4 show one plus each for 15 records, so OnProgress is not called for each of them.
  EXPECT_EQ(events, "01[22(3+4+5)]6");
  // Two steps of 15 records each. The first record is 1/15 or 6.67 percent, which is cut to 6, not
  // rounded.
  ASSERT_EQ(captions.size(), 30U);
  EXPECT_EQ(captions.front(), "工作页: Sheet1  步骤: 1  (共 2 )     进度: 6% ");
  EXPECT_EQ(captions.back(), "工作页: Sheet1 步骤: 2 (共 2 步)   进度: 100% ");
}

TEST_F(Report, SavesNothingWhereverItIsCancelled) {
  all.SetSQL("select a.id from trades a, clients c");
  Draw({"##A##id", "##F##*"}, {{"__A__", 1, 2}, {"__MAIN__", 2, 2}});
  SaveTemplate();
  report.SetPagesDataSet(&clients);
  // Cancels at the first call, then at the second, and so on, until a run gets through all its
  // calls and writes the file, which ends the loop.
  for (int allowed = 0; !exists(report.FileName); ++allowed) {
    int calls = 0;
    report.OnProgress = [&](const TReportProgress& progress, bool& cancel) {
      // The closing phase is left out, as the run is over by then and can't be stopped.
      if (progress.Phase != TReportPhase::RunEnded) cancel = calls++ >= allowed;
    };
    report.RunReport();
    // Just one of the two may hold. This also ends the test if a run is neither cancelled nor
    // writes a file, where the loop would otherwise go on for ever.
    ASSERT_NE(report.Cancelled, exists(report.FileName)) << allowed;
    EXPECT_FALSE(all.Active());
  }
}

class Checker : public TReportTest {
 protected:
  TTemplateCheck Check() {
    SaveTemplate();
    return CheckTemplate(report, report.Template);
  }
};

TEST_F(Checker, PassesASoundTemplate) {
  Draw({"2024-01-01|##Acitygroup##city", "#$A$$city##id*2", "...delete row..."},
       {{"__MAIN1__", 1, 3}, {"__Acitygroup__", 1, 2}});
  AddPicture(u"##C##photo##PNG", 1);
  EXPECT_EQ(Check().Text(), fmt::format("{}\nChecking report report with template {}...\nOK",
                                        std::string(67, '#'), report.Template.string()));
  EXPECT_FALSE(all.Active());
}

TEST_F(Checker, NamesEachProblem) {
  AddQuery("Bad", "select * from nowhere");
  report.SetPagesDataSet(&clients);
  report.PagesDataField = "nope";
  // The tags on Bad, in columns 3 and 7, and its picture share one message, so the list is shorter
  // than the number of faults drawn.
  Draw({"##X##id|##report##id|##Bad##id|##A##nope|#.Nope|##A##id+|##Bad##name",
        "…delete row…|...page break...", "##A##id"},
       {{"__X__", 1, 2}, {"__report__", 1, 1}, {"__C", 2, 2}});
  // The bracket is left open; a fault in a comment is told with the row and column of its cell.
  design->SetCellComment(2, 3, u"<##A##id", {});
  for (const char16_t* name :
       {u"##X##photo##PNG", u"##C##nope##PNG", u"##C##photo##GIF", u"##Bad##photo##PNG"})
    AddPicture(name, 1);
  const auto cell = [](int row, int col, std::string_view rest) {
    return fmt::format("Cell at Row {}, Column {}, Sheet 1 with value {}", row, col, rest);
  };
  // The order matters too: the report's settings first, then the cells row by row, the pictures,
  // and the bands.
  const TRows expected = {
      R"(PagesDatasetField "nope" is not an existing field of PagesDataSet "C")",
      cell(1, 1, R"("##X##id" refers to a non existing dataset.)"),
      cell(1, 2, R"("##report##id" refers to an invalid dataset.)"),
      R"(Dataset "Bad" cannot be opened: no such table: nowhere)",  // once, for all its tags
      cell(1, 4, R"("##A##nope" refers to an invalid field.)"),
      cell(1, 5, R"("#.Nope" refers to an invalid field.)"),
      cell(1, 6, R"("##A##id+" has a malformed expression.)"),
      cell(2, 1, R"("…delete row…" has a "..." character that is not 3 dots ("." "." ".").)"),
      cell(2, 2, R"("...page break..." is not on first column)"),
      cell(2, 3, R"("<##A##id" refers to an invalid field.)"),
      cell(3, 1, R"("##A##id" is not included in any named range)"),
      R"(Image at Sheet 1 named "##X##photo##PNG" refers to an invalid dataset.)",
      R"(Image at Sheet 1 named "##C##nope##PNG" refers to an invalid field.)",
      R"(Image at Sheet 1 named "##C##photo##GIF" has an invalid ImageType (GIF).)",
      R"(Error: Dataset "X" for Range name "__X__" not found)",
      R"(Error: Component "report" for Range name "__report__" is not valid for this kind of report)",
      "Error: Invalid Range name: __C",
  };
  EXPECT_EQ(Check().problems, expected);
}

// A picture that neither moves nor sizes with cells, as LibreOffice saves one drawn on the page, stays where
// it was drawn while its band's rows are copied: it came out on the first record alone, and the check said
// OK.
TEST_F(Checker, WarnsOfAPictureThatStaysWhileItsBandRepeats) {
  // Row 2 lies in all three bands, and the warning names the innermost, T. Row 3 is in the main
  // band alone, which comes once, so a fixed picture there needs no warning.
  Draw({"##C##name", "##T##amount", "total"}, {{"__MAIN__", 1, 3}, {"__C__", 1, 2}, {"__T__", 2, 2}});
  AddPicture(u"fixed in T", 2, TPictureAnchorType::Fixed);
  AddPicture(u"moving in C", 1, TPictureAnchorType::MoveOnly);
  AddPicture(u"fixed in MAIN alone", 3, TPictureAnchorType::Fixed);
  EXPECT_THAT(
      Check().problems,
      testing::ElementsAre(R"(Warning: Image at Sheet 1 named "fixed in T" neither moves nor sizes with )"
                           R"(cells: it appears once, not with each record of the band "__T__")"));
  Run();
  EXPECT_EQ(result->GetPicturesCount(0), 5) << "the moving one for each of 3 clients, each fixed one once";
}

// Without any band nothing is filled: the check passed, and the export wrote the template as it stood.
TEST_F(Checker, AndTheReportSayThatATemplateHasNoBand) {
  Draw({"##C##name"});
  EXPECT_THAT(
      Check().problems,
      testing::ElementsAre(R"(Cell at Row 1, Column 1, Sheet 1 with value "##C##name" is not included in )"
                           "any named range",
                           std::string(msg::kNoBand)));
  EXPECT_EQ(Failure(), msg::kNoBand);
  EXPECT_FALSE(exists(report.FileName));
}

TEST_F(Checker, TellsOnceThatThePagesDataSetDoesNotOpen) {
  report.SetPagesDataSet(&AddQuery("Bad", "select * from nowhere"));
  report.PagesDataField = "id";  // which it would have: the field is not what fails
  Draw({"##Bad##id"}, {{"__Bad__", 1, 1}});
  // One message stands for the page dataset, its field, the tag and the band.
  EXPECT_THAT(Check().problems,
              testing::ElementsAre(R"(Dataset "Bad" cannot be opened: no such table: nowhere)"));
}

// A cell holds 32,767 characters: a longer text, alone or joined to other text, is cut, counted, and the
// report is written.
TEST_F(Report, CutsTextsLongerThanACellHoldsAndCountsThem) {
  // One byte for each character, so that substr on the UTF-8 text below cuts where the cell does.
  const std::string opinion(40000, 'x');
  module.Create<TListDataSet>("S", TListDataSet::TFieldNames{"opinion"},
                              TListDataSet::TRecords{{opinion}, {"short"}});
  Draw({"##S##opinion|Note: <##S##opinion>"}, {{"__S__", 1, 1}});
  const TRows rows = Run();
  // One cut for each cell of the first record. The limit is on the joined text, so the 6
  // characters of "Note: " leave room for 32761 of the opinion.
  EXPECT_EQ(report.CutTexts, 2);
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_EQ(rows[0], opinion.substr(0, 32767) + "|Note: " + opinion.substr(0, 32767 - 6));
  EXPECT_EQ(rows[1], "short|Note: short");
}

}  // namespace
}  // namespace vantrel::test
