/*
 * Checks workbook and sheet settings of an XLS file through their setters and getters and through
 * the raw records that a save writes. A test changes values on a TTestWorkbook, may call Reopen to
 * pass them through a save and a load, and reads them back. Where getters cannot show what
 * matters, such as the order of records, it compares ids from IdsOf or bytes from DataOf. Content
 * that the setters do not produce is made by editing the record list and opening it again. One
 * test also has LibreOffice convert the saved file, as an independent reader.
 */
#include <gmock/gmock.h>

#include "platform/core/files.h"
#include "tests/support/failure.h"
#include "tests/support/libre_office.h"
#include "tests/support/test_workbook.h"

namespace vantrel::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using F = TExcelFile;

// One row of a table of settings. `changed` must differ from `initial`, or a setter that does
// nothing would pass.
template <class Value>
struct TSetting {
  const char* name;
  Value (F::*get)() const;
  void (F::*set)(Value);
  Value initial;
  Value changed;
};

/// Changes the settings one after another: each must survive a save, and leave the later ones alone.
template <class Value>
void ExpectIndependent(TTestWorkbook& book, std::initializer_list<TSetting<Value>> settings) {
  for (const TSetting<Value>& setting : settings) {
    // Read after the earlier setters have run, so a setter that spills into a later setting fails
    // here: with "1904" already true, "R1C1" must still be false.
    EXPECT_EQ((*book.*setting.get)(), setting.initial) << setting.name;
    (*book.*setting.set)(setting.changed);
  }
  // A spill into an earlier setting shows only in the second loop, which reads every setting
  // again; so does a value lost in saving.
  book.Reopen();
  for (const TSetting<Value>& setting : settings)
    EXPECT_EQ((*book.*setting.get)(), setting.changed) << setting.name;
}

TEST(Settings, FlagsAreSavedEachApartFromTheOthers) {
  TTestWorkbook book;
  ExpectIndependent<bool>(
      book,
      {
          {"1904", &F::GetOptions1904Dates, &F::SetOptions1904Dates, false, true},
          {"R1C1", &F::GetOptionsR1C1, &F::SetOptionsR1C1, false, true},
          {"links", &F::GetOptionsSaveExternalLinkValues, &F::SetOptionsSaveExternalLinkValues, true, false},
          {"precision", &F::GetOptionsPrecisionAsDisplayed, &F::SetOptionsPrecisionAsDisplayed, false, true},
          {"grid", &F::GetShowGridLines, &F::SetShowGridLines, true, false},
          {"headings", &F::GetShowGridHeaders, &F::SetShowGridHeaders, true, false},
          {"printed grid", &F::GetPrintGridLines, &F::SetPrintGridLines, false, true},
          {"fit", &F::GetPrintToFit, &F::SetPrintToFit, false, true},
          {"below", &F::GetOutlineSummaryRowsBelowDetail, &F::SetOutlineSummaryRowsBelowDetail, true, false},
          {"right", &F::GetOutlineSummaryColsRightOfDetail, &F::SetOutlineSummaryColsRightOfDetail, true,
           false},
          {"styles", &F::GetOutlineAutomaticStyles, &F::SetOutlineAutomaticStyles, false, true},
      });
  // Four of the settings above share this 16-bit field, low byte first. "styles" sets 0x0020 and
  // "fit" sets 0x0100, while "below" and "right" clear 0x0040 and 0x0080. The remaining bits,
  // 0x0001 and 0x0400, belong to no row of the table.
  EXPECT_THAT(DataOf(book.Records(), rec::kWsBool), ElementsAre(TBytes{0x21, 0x05}));
  // Nothing but getters ran since Reopen, and reading must not mark the workbook as changed.
  EXPECT_FALSE(book->GetModified());
}

TEST(Settings, NumbersAreSavedEachApartFromTheOthersAndBounded) {
  TTestWorkbook book;
  // The defaults must read 100 and 1 even before a printer is set. Setting the scale to 100 next
  // must keep them, since the table expects 1 copy and 100 dpi at its start.
  EXPECT_THAT((std::array{book->GetPrintScale(), book->GetPrintCopies()}), ElementsAre(100, 1));
  book->SetPrintScale(100);  // from here on, the printer's values count
  ExpectIndependent<int>(
      book, {
                {"zoom", &F::GetSheetZoom, &F::SetSheetZoom, 100, 75},
                {"across", &F::GetPrintNumberOfHorizontalPages, &F::SetPrintNumberOfHorizontalPages, 1, 2},
                {"down", &F::GetPrintNumberOfVerticalPages, &F::SetPrintNumberOfVerticalPages, 1, 3},
                {"paper", &F::GetPrintPaperSize, &F::SetPrintPaperSize, 0, 9},
                {"scale", &F::GetPrintScale, &F::SetPrintScale, 100, 80},
                {"copies", &F::GetPrintCopies, &F::SetPrintCopies, 1, 4},
                {"x", &F::GetPrintXResolution, &F::SetPrintXResolution, 100, 300},
                {"y", &F::GetPrintYResolution, &F::SetPrintYResolution, 100, 1200},
            });
  // Too high a zoom is cut to the limit without a failure, whereas a number of copies that does
  // not fit 16 bits is refused.
  book->SetSheetZoom(500);
  EXPECT_EQ(book->GetSheetZoom(), 400);
  EXPECT_EQ(FailureOf([&] { book->SetPrintCopies(70000); }),
            R"(The index "70000" of the property "PrintCopies" is not in the range 0-65535)");
}

// A new sheet's SETUP says that no printer is set, and holds 255 %, 0 copies and 0 dpi meanwhile. Whatever
// sets the printer first must leave the other values as they read before, and print upright.
TEST(Settings, TheFirstPrinterSetterLeavesTheOtherValuesAsTheyRead) {
  // Bits of the print options. The second one marks the printer's values as not valid.
  constexpr int kPortrait = 0x02, kNotSet = 0x04;
  struct TCase {
    const char* name;
    void (*set)(F&);
    // Paper, scale, copies, X and Y resolution, in the order in which the getters are read below.
    std::array<int, 5> paperScaleCopiesXY;
    int options;
  };
  const TCase kCases[] = {
      {"paper", [](F& b) { b.SetPrintPaperSize(9); }, {9, 100, 1, 100, 100}, kPortrait},
      {"y", [](F& b) { b.SetPrintYResolution(300); }, {0, 100, 1, 100, 300}, kPortrait},
      {"options", [](F& b) { b.SetPrintOptions(0); }, {0, 100, 1, 100, 100}, 0},
      {"driver",
       [](F& b) {
         b.SetPrinterDriverSettings({0, {1, 2}});
       },
       {0, 100, 1, 100, 100},
       kPortrait},
  };
  for (const TCase& test : kCases) {
    TTestWorkbook book(3);
    book->SetActiveSheet(3);
    // Makes sure that the case starts without a printer; otherwise the setter would not be the
    // first.
    EXPECT_EQ(book->GetPrintOptions() & kNotSet, kNotSet) << test.name;
    test.set(*book);
    book.Reopen();
    book->SetActiveSheet(3);
    EXPECT_THAT((std::array{book->GetPrintPaperSize(), book->GetPrintScale(), book->GetPrintCopies(),
                            book->GetPrintXResolution(), book->GetPrintYResolution()}),
                testing::ElementsAreArray(test.paperScaleCopiesXY))
        << test.name;
    // Compared whole, so the "not set" bit must be gone as well. Options given as 0 stay 0: the
    // portrait bit comes in only when some other value sets the printer.
    EXPECT_EQ(book->GetPrintOptions(), test.options) << test.name;
  }
}

TEST(Settings, PrinterValuesLeaveTheOtherPrintOptions) {
  // Five 16-bit fields stand before the options, hence byte 10.
  constexpr size_t kOptions = 10;  // in SETUP
  // Bit 0x0200 puts the notes at the end, and the two bits 0x0C00 print errors as #N/A.
  constexpr uint16_t kNotesAtEndErrorsAsNA = 0x0E00;
  const std::pair<const char*, void (F::*)(int)> kSetters[] = {{"scale", &F::SetPrintScale},
                                                               {"copies", &F::SetPrintCopies},
                                                               {"paper", &F::SetPrintPaperSize},
                                                               {"x", &F::SetPrintXResolution},
                                                               {"y", &F::SetPrintYResolution}};
  for (const auto& [name, set] : kSetters) {
    TTestWorkbook book;
    TBaseRecordList records = book.Records();
    for (TBaseRecord& record : records) {
      // Gives 0x0E04: options that are worth keeping, on a sheet that still has no printer.
      if (record.Id() == rec::kSetup) record.Bytes().SetU16(kOptions, kNotesAtEndErrorsAsNA | 0x0004);
    }
    book.OpenRecords(records);
    (*book.*set)(2);
    constexpr int kPortrait = 0x0002;  // as the sheet printed while it had no printer
    // The setter must swap 0x0004 for 0x0002 and touch nothing else: 0x0E04 becomes 0x0E02.
    EXPECT_EQ(book->GetPrintOptions(), kNotesAtEndErrorsAsNA | kPortrait) << name;
  }
}

TEST(Settings, ViewRecordsFollowTheWindowInTheirOrder) {
  TTestWorkbook book;
  book.InsertRecords(rec::kSelection, {TBaseRecord(rec::kPlv, TBytes(16))});
  // The panes are frozen before the zoom is set, yet SCL must stand before PANE, so a record's
  // place cannot depend on the order of the calls.
  book->FreezePanes(2, 2);
  book->SetSheetZoom(80);
  const std::vector<uint16_t> saved = IdsOf(book.Records());
  const std::array order = {rec::kWindow2, rec::kPlv, rec::kScl, rec::kPane, rec::kSelection};
  // The search wants the five ids side by side, so a stray or repeated record among them fails
  // too.
  EXPECT_FALSE(std::ranges::search(saved, order).empty());
}

TEST(Settings, PageSetupRecordsAreMadeInTheirPlaces) {
  const TXlsMargins margins{1, 2, 3, 4, 0.25, 0.75};
  // More than the 8224 bytes that one BIFF8 record can hold, so the data must be split on saving
  // and joined on loading.
  const TPrinterDriverSettings driver{0, TBytes(9000, 7)};
  TTestWorkbook book;
  book->SetMargins(margins);
  book->SetPrinterDriverSettings({1, {1}});
  // Replaces the settings of the line before. A second PLS left behind would part the margins from
  // SETUP and fail the search below.
  book->SetPrinterDriverSettings(driver);
  book->SetPageHeader(u"&C大额交易");
  book->SetPageFooter(u"&P");
  book.Reopen();
  EXPECT_EQ(book->GetMargins(), margins);
  EXPECT_EQ(book->GetPrinterDriverSettings(), driver);
  EXPECT_EQ(book->GetPageHeader() + book->GetPageFooter(), u"&C大额交易&P");

  const std::vector<uint16_t> saved = IdsOf(book.Records());
  const std::array order = {rec::kVCenter,      rec::kLeftMargin, rec::kRightMargin, rec::kTopMargin,
                            rec::kBottomMargin, rec::kPls,        rec::kSetup};
  EXPECT_FALSE(std::ranges::search(saved, order).empty());
}

// Files from other writers may have neither HEADER nor FOOTER; text set on such a sheet must still be saved.
TEST(Settings, HeaderAndFooterAreAddedToASheetWithoutThem) {
  constexpr std::u16string_view kHeader = u"&L大额交易报告", kFooter = u"&C第 &P 页";
  for (const bool footerFirst : {false, true}) {
    TTestWorkbook book;
    TBaseRecordList records = book.Records();
    std::erase_if(records,
                  [](const TBaseRecord& r) { return r.Id() == rec::kHeader || r.Id() == rec::kFooter; });
    book.OpenRecords(records);
    // Taken after the edited list was opened, so that the counts below compare like with like.
    const std::vector<uint16_t> without = IdsOf(book.Records());
    book->SetPageHeader(u"");
    book->SetPageFooter(u"");
    EXPECT_EQ(IdsOf(book.Records()), without) << "empty text adds no record";

    // With the footer there first, the header must still be put before it. The footer is then set
    // a second time, which must replace its record.
    if (footerFirst) book->SetPageFooter(kFooter);
    book->SetPageHeader(kHeader);
    book->SetPageFooter(kFooter);
    book.Reopen();
    EXPECT_EQ(book->GetPageHeader(), kHeader) << footerFirst;
    EXPECT_EQ(book->GetPageFooter(), kFooter) << footerFirst;
    const std::vector<uint16_t> saved = IdsOf(book.Records());
    const std::array order = {rec::kWsBool, rec::kHeader, rec::kFooter, rec::kHCenter};
    EXPECT_FALSE(std::ranges::search(saved, order).empty()) << footerFirst;
    // Exactly one HEADER and one FOOTER were added, also when the footer was set twice.
    EXPECT_EQ(saved.size(), without.size() + 2) << footerFirst;

    // Both rounds must give the same records, so one conversion is enough.
    if (footerFirst) continue;
    const TTempDirectory directory;
    book->Save(true, directory / "book.xls");
    ASSERT_TRUE(ConvertWithLibreOffice(directory.Path(), {"book.xls"}, "fods"))
        << ReadTextFile(directory / "output");
    const std::string seen = ReadTextFile(directory / "book.fods");
    EXPECT_NE(seen.find("大额交易报告"), std::string::npos);
    const size_t footer = seen.find("<style:footer>");
    // Must stop the test here: substr throws when it starts at npos.
    ASSERT_NE(footer, std::string::npos);
    const std::string_view shown =
        std::string_view(seen).substr(footer, seen.find("</style:footer>") - footer);
    // The page code &P becomes an element of its own, which cuts the text in two; the pieces are
    // therefore looked for one by one.
    EXPECT_THAT(shown, AllOf(HasSubstr("第 "), HasSubstr("<text:page-number>"), HasSubstr("页")));
  }
}

TEST(Settings, PanesAreFrozenOrSplitInsideTheSheet) {
  TTestWorkbook book;
  // Names the first cell that scrolls, so two rows and one column are frozen. The two refused
  // calls that follow must leave this as it is.
  book->FreezePanes(3, 2);
  EXPECT_EQ(FailureOf([&] { book->FreezePanes(1, 258); }),
            R"(The index "258" of the property "Column" is not in the range 1-256)");
  EXPECT_EQ(FailureOf([&] { book->FreezePanes(65538, 1); }),
            R"(The index "65538" of the property "Row" is not in the range 1-65536)");
  EXPECT_EQ(book->GetFrozenPanes(), (TCellPosition{3, 2}));
  EXPECT_EQ(book->GetSplitWindow(), TSplitOffsets{});
  // 16-bit fields: 1 column and 2 rows frozen, first scrolling row 2 and column 1 counted from 0,
  // then the active pane, 0 for the lower right.
  EXPECT_THAT(DataOf(book.Records(), rec::kPane), ElementsAre(TBytes{1, 0, 2, 0, 2, 0, 1, 0, 0, 0}));
  book->SplitWindow(0, 200);
  EXPECT_EQ(book->GetFrozenPanes(), (TCellPosition{1, 1}));
  // A split 200 down and none across. The first visible row and column stay from the freeze, and
  // the active pane becomes 2, the lower left, as there is no right side.
  EXPECT_THAT(DataOf(book.Records(), rec::kPane), ElementsAre(TBytes{0, 0, 200, 0, 2, 0, 1, 0, 2, 0}));
  book->FreezePanes(1, 1);
  // Freezing at the first cell freezes nothing, so the record goes away.
  EXPECT_THAT(DataOf(book.Records(), rec::kPane), ElementsAre());
}

TEST(Settings, HeightsWidthsOutlinesAndFormatsOfLinesSurviveASave) {
  TTestWorkbook book;
  book->SetRowHeight(2, 600);
  book->SetRowHidden(2, true);
  book->SetRowOutlineLevel(3, 4, 1);
  book->SetRowFormat(5, 16);
  book->SetColumnWidth(2, 0);
  // Showing a column of width 0 must give it a width again: it reads 2344 below, the same as
  // column 3, whose width was never set.
  book->SetColumnHidden(2, false);
  book->SetColumnHidden(3, true);
  // One past the last column, 256; the call must pass without an exception.
  book->SetColumnHidden(257, true);
  book->SetColOutlineLevel(4, 4, 3);
  book->SetColumnFormat(5, 17);
  book.Reopen();
  // A hidden row keeps its height of 600 for when it is shown again, and only its visible height
  // is 0.
  EXPECT_THAT((std::array{book->GetRowHeight(1), book->GetRowHeight(2), book->GetRowHeightVisible(2)}),
              ElementsAre(255, 600, 0));
  EXPECT_THAT((std::array{book->GetRowOptions(1), book->GetRowOptions(2)}), ElementsAre(true, false));
  EXPECT_THAT((std::array{book->GetColumnWidth(2), book->GetColumnWidth(3), book->GetColumnWidthVisible(3)}),
              ElementsAre(2344, 2344, 0));
  // Lines without a format of their own give -1, even row 4, which has an outline level.
  EXPECT_THAT((std::array{book->GetRowFormat(4), book->GetRowFormat(5), book->GetColumnFormat(1),
                          book->GetColumnFormat(5)}),
              ElementsAre(-1, 16, -1, 17));
  EXPECT_THAT((std::array{book->GetRowOutlineLevel(4), book->GetColOutlineLevel(4)}), ElementsAre(1, 3));
  // The deepest levels, 1 for rows and 3 for columns, are stored plus one, as 2 and 4. The gutter
  // sizes before them fit 12 for each stored level plus 17: 24 + 17 = 41 and 48 + 17 = 65.
  EXPECT_THAT(DataOf(book.Records(), rec::kGuts), ElementsAre(TBytes{41, 0, 65, 0, 2, 0, 4, 0}));
}

TEST(Settings, TheDefaultColumnWidthIsTheStandardOneWhileTheCountOfCharactersIsUsual) {
  const auto characters = [](uint8_t count) { return TBaseRecord(rec::kDefColWidth, {count, 0}); };
  // 0x0900, low byte first, is the 2304 expected below.
  const TBaseRecord standard(rec::kStandardWidth, {0x00, 0x09});
  // A count other than 8 wins over the standard width, whichever record comes first, and each
  // character takes 293: 10 give 2930 and 12 give 3516. A count of 8 lets the standard width
  // stand.
  const std::pair<TBaseRecordList, int> cases[] = {{{characters(10)}, 2930},
                                                   {{standard}, 2304},
                                                   {{standard, characters(8)}, 2304},
                                                   {{standard, characters(12)}, 3516},
                                                   {{characters(12), standard}, 3516}};
  for (const auto& [records, width] : cases) {
    TTestWorkbook book;
    book.InsertRecords(rec::kDimensions, records);
    EXPECT_EQ(book->GetDefaultColWidth(), width);
  }
}

}  // namespace
}  // namespace vantrel::test
