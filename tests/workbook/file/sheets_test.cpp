/*
 * Checks what happens to a workbook when its sheets are added, copied, renamed, selected and
 * deleted: names, code names, the selection, defined names and the formulas that refer to sheets.
 * InsertSheets takes the sheet to copy, or 0 for an empty one, then the position and the count;
 * DeleteSheet removes that many sheets from the active one on. Calls on a sheet's content act on
 * the active sheet, so the tests select one first. Reopen then shows whether the result survives a
 * save.
 */
#include <gmock/gmock.h>

#include "tests/support/failure.h"
#include "tests/support/printers.h"
#include "tests/support/test_workbook.h"

namespace vantrel::test {
namespace {

using testing::ElementsAre;

/// What `read` gives on each sheet.
std::vector<std::string> OfEachSheet(TExcelFile& book, std::u16string (TExcelFile::*read)() const) {
  // Leaves the last sheet active, and callers must reckon with that: in the first test below, the
  // rename after Names hits the third sheet.
  std::vector<std::string> texts;
  for (int sheet = 1; sheet <= book.GetSheetCount(); ++sheet) {
    book.SetActiveSheet(sheet);
    texts.push_back(ToUtf8((book.*read)()));
  }
  return texts;
}

std::vector<std::string> Names(TExcelFile& book) {
  return OfEachSheet(book, &TExcelFile::GetActiveSheetName);
}

/// For each sheet, whether its window says that it is selected.
std::vector<bool> Selection(const TTestWorkbook& book) {
  std::vector<bool> selected;
  // The flags of WINDOW2 are 16 bits wide, low byte first; "selected" is 0x0200 and so sits in the
  // second byte.
  for (const TBytes& window : DataOf(book.Records(), rec::kWindow2)) selected.push_back(window[1] & 0x02);
  return selected;
}

// New sheets count up in the order they stand, after the sheets there are and the highest number in use.
TEST(Sheets, GetNamesOfTheirOwn) {
  TTestWorkbook book(3);
  EXPECT_THAT(Names(*book), ElementsAre("Sheet1", "Sheet2", "Sheet3"));
  book->SetActiveSheetName(u"SHEET5");
  // The highest number in use is 5, found in spite of the capitals, so the copy is called Sheet6.
  book->InsertSheets(1, 1, 1);
  book.Reopen();
  EXPECT_THAT(Names(*book), ElementsAre("Sheet6", "Sheet1", "Sheet2", "SHEET5"));
  // The ids follow the sheets and not their places: the new sheet takes the next free one, 4, and
  // the others keep 1 to 3 behind it.
  EXPECT_THAT(DataOf(book.Records(), rec::kTabId), ElementsAre(TBytes{4, 0, 1, 0, 2, 0, 3, 0}));

  TTestWorkbook four(4);
  EXPECT_THAT(Names(*four), ElementsAre("Sheet1", "Sheet2", "Sheet3", "Sheet4"));
  TTestWorkbook copies;
  copies->SetActiveSheetName(u"Report");
  // No name has a number, but one sheet is there, so the copies start at 2.
  copies->InsertSheets(1, 2, 3);
  EXPECT_THAT(Names(*copies), ElementsAre("Report", "Sheet2", "Sheet3", "Sheet4"));
  copies->SetActiveSheet(3);
  copies->SetActiveSheetName(u"sheet9");
  // Four sheets and the highest number 9: the new ones go on from 10.
  copies->InsertSheets(0, 5, 2);
  EXPECT_THAT(Names(*copies), ElementsAre("Report", "Sheet2", "sheet9", "Sheet4", "Sheet10", "Sheet11"));
}

TEST(Sheets, AreRenamedAsExcelAllows) {
  const std::u16string thirty(30, u'x');
  // Slashes and brackets become underscores and a colon a dot. Names are cut to 31 UTF-16 units;
  // the emoji takes two, the 31st and 32nd, and is dropped whole because half a pair would be no
  // valid text. A sheet may take its own name in other capitals.
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"a/b:c[基金]", u"a_b.c_基金_"},
      {thirty + u"yz", thirty + u"y"},
      {thirty + u"😀", thirty},
      {u"SHEET1", u"SHEET1"},
      {u"", u"Sheet1"},
  };
  for (const auto& [given, name] : cases) {
    TTestWorkbook book;
    book->SetActiveSheetName(given);
    book.Reopen();
    EXPECT_EQ(book->GetActiveSheetName(), name);
  }
  TTestWorkbook book(2);
  // Names are compared without regard to case, so this one collides with Sheet2.
  EXPECT_EQ(FailureOf([&] { book->SetActiveSheetName(u"sheet2"); }), "Sheet name already exists: sheet2");
}

TEST(Sheets, ACopyStandsAloneAndRefersToItself) {
  TTestWorkbook book;
  book->SetCellValue(1, 1, "text");
  book->SetCellFormula(2, 1, u"=Sheet1!A1");
  book->SetColumnWidth(1, 5000);
  book->MergeCells(3, 1, 3, 2);
  book->SetCellComment(1, 1, u"note", {.Col2 = 3, .Row2 = 3});
  book->AddRange({u"band", u"=Sheet1!$A$1:$B$2"});
  // Both copies go in front, which moves the original to place 3. Clearing it there shows that the
  // copies share nothing with it.
  book->InsertSheets(1, 1, 2);
  book->SetActiveSheet(3);
  book->ClearSheet();
  book.Reopen();

  EXPECT_EQ(book->GetActiveSheet(), 3);
  EXPECT_EQ(book->GetMaxRow(), 0);
  for (const int sheet : {1, 2}) {
    book->SetActiveSheet(sheet);
    EXPECT_EQ(book->GetCellValue(1, 1), TVariant("text"));
    // The formula named its own sheet, so in each copy it must name the copy.
    EXPECT_EQ(book->GetCellFormula(2, 1), u"='" + book->GetActiveSheetName() + u"'!A1");
    EXPECT_EQ(book->GetColumnWidth(1), 5000);
    EXPECT_EQ(book->GetCellMergedListCount(), 1);
    EXPECT_EQ(book->GetCellComment(1, 1), u"note");
  }
  // Each copy brings a "band" of its own. The original comes first and now refers to sheet 3,
  // followed by those of the copies.
  ASSERT_EQ(book->GetRangeCount(), 3);
  EXPECT_THAT((std::array{book->GetRangeSheet(1), book->GetRangeSheet(2), book->GetRangeSheet(3)}),
              ElementsAre(3, 1, 2));
}

TEST(Sheets, TheSelectionFollowsItsSheet) {
  TTestWorkbook book(2);
  book->SelectSheet(2);
  // Copies the selected sheet to the front. The copy must not be selected with it, and the
  // selection moves from 2 to 3 with its sheet.
  book->InsertSheets(2, 1, 1);
  book.Reopen();
  EXPECT_EQ(book->GetActiveSheet(), 3);
  EXPECT_THAT(Selection(book), ElementsAre(false, false, true));

  book->DeleteSheet(1);
  // The selected sheet was the last one, so the one before it takes over.
  EXPECT_EQ(book->GetActiveSheet(), 2);
  book.Reopen();
  EXPECT_EQ(book->GetActiveSheet(), 2);
  EXPECT_THAT(Selection(book), ElementsAre(false, true));
}

TEST(Sheets, FormulasKeepTheirNamesWhenOthersAreDeleted) {
  TTestWorkbook book(2);
  book->AddRange({.Name = u"local", .RangeFormula = u"=Sheet1!$A$1", .NameSheetIndex = 1});
  book->AddRange({u"spare", u"=Sheet2!$A$1"});
  book->AddRange({u"rate", u"=Sheet2!$B$2"});
  book->SetActiveSheet(2);
  book->SetCellFormula(1, 1, u"=rate*2");
  book->SetActiveSheet(1);
  // Takes the name "local" along with its sheet. Formulas hold names by number, so "rate" moves
  // from 3 to 2, and then to 1 when "spare" is deleted; the formula must follow both times.
  book->DeleteSheet(1);
  EXPECT_EQ(book->GetCellFormula(1, 1), u"=rate*2");
  book->DeleteRange(1);
  book.Reopen();
  EXPECT_EQ(book->GetCellFormula(1, 1), u"=rate*2");
  ASSERT_EQ(book->GetRangeCount(), 1);
  EXPECT_EQ(book->GetRangeFormula(1), u"='Sheet2'!$B$2");
}

TEST(Sheets, AFormulaThatUsedADeletedNameBecomesAnErrorAndTheOthersKeepTheirs) {
  TTestWorkbook book(2);
  book->AddRange({u"gone", u"=Sheet2!$A$1"});
  book->AddRange({u"rate", u"=Sheet2!$B$2"});
  // A name that uses another name: its own formula has to be renumbered as well when "gone" is
  // deleted and "rate" moves from 2 to 1.
  book->AddRange({u"twice", u"=rate*2"});
  book->SetCellFormula(1, 1, u"=gone+rate");
  book->SetActiveSheet(2);
  book->SetCellFormula(1, 1, u"=SUM(twice,rate)");
  book->DeleteRange(1);
  book.Reopen();
  // Only the operand that used the deleted name is lost, not the whole formula.
  EXPECT_EQ(book->GetCellFormula(1, 1), u"=#REF!+rate");
  book->SetActiveSheet(2);
  EXPECT_EQ(book->GetCellFormula(1, 1), u"=SUM(twice,rate)");
  ASSERT_EQ(book->GetRangeCount(), 2);
  EXPECT_EQ(book->GetRangeFormula(2), u"=rate*2");
}

// A reference to a run of sheets keeps the sheets of the run that are left, as spreadsheet programs do; it
// is lost only with all of them. A sheet inserted inside the run joins it.
TEST(Sheets, ARunOfSheetsShrinksAndGrowsWithItsSheets) {
  // The formulas start as B:C, B:D and A:D, and the name as B:C. In the case with both ends, the
  // first insertion moves D to place 5, so the second new sheet lands between C and D, just
  // outside B:C.
  const struct {
    const char* name;
    std::function<void(TExcelFile&)> edit;
    std::vector<std::string> formulas;  // of B4, B5, B6 on sheet A, and the name
  } cases[] = {
      {"the last sheet deleted",
       [](TExcelFile& book) { book.SetActiveSheet(4), book.DeleteSheet(1); },
       {"=SUM('B:C'!A1)", "=SUM('B:C'!A1)", "=SUM('A:C'!A1)", "='B:C'!$A$1"}},
      {"the first sheet of a run deleted",
       [](TExcelFile& book) { book.SetActiveSheet(2), book.DeleteSheet(1); },
       {"=SUM('C'!A1)", "=SUM('C:D'!A1)", "=SUM('A:D'!A1)", "='C'!$A$1"}},
      {"a whole run deleted",
       [](TExcelFile& book) { book.SetActiveSheet(2), book.DeleteSheet(2); },
       {"=SUM(#REF!A1)", "=SUM('D'!A1)", "=SUM('A:D'!A1)", "=#REF!$A$1"}},
      {"a sheet inside a run",
       [](TExcelFile& book) { book.InsertSheets(0, 3, 1); },
       {"=SUM('B:C'!A1)", "=SUM('B:D'!A1)", "=SUM('A:D'!A1)", "='B:C'!$A$1"}},
      {"sheets at both ends of a run",
       [](TExcelFile& book) { book.InsertSheets(0, 2, 1), book.InsertSheets(0, 5, 1); },
       {"=SUM('B:C'!A1)", "=SUM('B:D'!A1)", "=SUM('A:D'!A1)", "='B:C'!$A$1"}},
      {"a copy inside a run",
       [](TExcelFile& book) { book.InsertSheets(2, 3, 1); },
       {"=SUM('B:C'!A1)", "=SUM('B:D'!A1)", "=SUM('A:D'!A1)", "='B:C'!$A$1"}},
  };
  for (const auto& test : cases) {
    TTestWorkbook book(4);
    for (int sheet = 1; sheet <= 4; ++sheet) {
      book->SetActiveSheet(sheet);
      book->SetActiveSheetName(std::u16string(1, u'A' + sheet - 1));
    }
    book->SetActiveSheet(1);
    book->SetCellFormula(4, 2, u"=SUM(B:C!A1)");
    book->SetCellFormula(5, 2, u"=SUM(B:D!A1)");
    book->SetCellFormula(6, 2, u"=SUM(A:D!A1)");
    book->AddRange({u"run", u"=B:C!$A$1"});
    test.edit(*book);
    book.Reopen();
    // The edits may change the active sheet, and the formulas stand on A.
    book->SetActiveSheet(1);
    EXPECT_THAT((std::vector{ToUtf8(book->GetCellFormula(4, 2)), ToUtf8(book->GetCellFormula(5, 2)),
                             ToUtf8(book->GetCellFormula(6, 2)), ToUtf8(book->GetRangeFormula(1))}),
                testing::ElementsAreArray(test.formulas))
        << test.name;
  }
}

TEST(Sheets, RefuseWhatWouldBreakTheWorkbook) {
  TTestWorkbook book(2);
  // Two sheets from the first one on would leave none.
  EXPECT_EQ(FailureOf([&] { book->DeleteSheet(2); }), "There are not visible sheets on the file");
  // The sheet to copy may be 0, the position may not; in return the position may be one past the
  // last sheet, to append.
  EXPECT_EQ(FailureOf([&] { book->InsertSheets(3, 1, 1); }),
            "Sheet number \"3\" invalid. Must be between 0 and 2");
  EXPECT_EQ(FailureOf([&] { book->InsertSheets(1, 4, 1); }),
            "Sheet number \"4\" invalid. Must be between 1 and 3");
  // Choosing sheet 0 does not fail by itself; the next call that needs a sheet does.
  book->SetActiveSheet(0);
  EXPECT_EQ(FailureOf([&] { book->GetCellValue(1, 1); }),
            "Sheet number \"0\" invalid. Must be between 1 and 2");
  book->Disconnect();
  EXPECT_EQ(FailureOf([&] { book->GetSheetCount(); }), "There is no open file");
}

TEST(Sheets, ACopyHasNoCodeName) {
  TTestWorkbook book;
  book->SetActiveSheetCodeName(u"Main");
  book->InsertSheets(1, 2, 1);
  book.Reopen();
  EXPECT_THAT(OfEachSheet(*book, &TExcelFile::GetActiveSheetCodeName), ElementsAre("Main", ""));
  // The copy has no record at all, rather than one with empty text.
  EXPECT_EQ(DataOf(book.Records(), rec::kCodeName).size(), 1u);
}

TEST(Sheets, OfAWorkbookWithMacrosGetCodeNames) {
  TTestWorkbook book(3);
  // The mere presence of this record makes it a workbook with macros.
  book.InsertRecords(rec::kWindow1, {{rec::kObProj, {}}});
  book->SetActiveSheet(2);
  book->SetActiveSheetCodeName(u"SHEET1");
  // Unlike a sheet's name, a code name is refused even when it is the sheet's own already.
  EXPECT_EQ(FailureOf([&] { book->SetActiveSheetCodeName(u"SHEET1"); }), "Sheet name already exists: SHEET1");
  book->SetActiveSheet(3);
  EXPECT_EQ(FailureOf([&] { book->SetActiveSheetCodeName(u"Sheet1"); }), "Sheet name already exists: Sheet1");
  EXPECT_EQ(FailureOf([&] { book->DeleteSheet(1); }), "Can't delete a sheet on a file containing macros");
  book.Reopen();
  // Sheets without a code name have one after the save. SHEET1 is taken in any capitals, so the
  // first sheet gets Sheet2 and the third Sheet3.
  EXPECT_THAT(OfEachSheet(*book, &TExcelFile::GetActiveSheetCodeName),
              ElementsAre("Sheet2", "SHEET1", "Sheet3"));
}

}  // namespace
}  // namespace vantrel::test
