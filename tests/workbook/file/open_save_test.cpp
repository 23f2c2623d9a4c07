/*
 * Opens, saves and reopens small workbooks and checks what survives, what is refused and with
 * which message. Many tests take the records of a workbook as a list, change it by hand and load
 * it again through OpenRecords, which gives streams that the engine's own methods would not write.
 * The saved records, seen through IdsOf, DataOf and OrderOf, then show what was kept and in what
 * order. A new workbook has its globals first and its sheets after them, each closed by an EOF, so
 * searching from the front finds the globals and searching from the back finds the last sheet.
 */
#include <gmock/gmock.h>

#include "platform/core/files.h"
#include "tests/support/failure.h"
#include "tests/support/printers.h"
#include "tests/support/test_workbook.h"
#include "workbook/file/xls_file.h"
#include "workbook/template_store.h"

namespace vantrel::test {
namespace {

using testing::ElementsAre;

constexpr const char* kInvalid = "Error reading Excel records. File invalid";

// The version and the type stand in front of twelve zero bytes. The types used below are 5 for the
// globals, 0x10 for a worksheet, 0x20 for a chart and 0x40 for a macro sheet.
TBaseRecord Bof(uint16_t type, uint16_t version = 0x0600) {
  return {rec::kBof, ByteWriter().U16(version).U16(type).Append(TBytes(12)).Release()};
}

const TBaseRecord kEof(rec::kEof, {});

/// The ids among `wanted`, in the order in which the workbook saves them.
std::vector<uint16_t> OrderOf(const TTestWorkbook& book, const std::vector<uint16_t>& wanted) {
  // Repeated ids stay repeated, so an expected list must name an id as often as it is saved.
  std::vector<uint16_t> ids = IdsOf(book.Records());
  std::erase_if(ids, [&](uint16_t id) { return std::ranges::count(wanted, id) == 0; });
  return ids;
}

TEST(NewFile, HasTheDefaultsAndSavesAsItWasOpened) {
  TTestWorkbook book;
  EXPECT_EQ(book->GetActiveSheetName(), u"Sheet1");
  EXPECT_EQ(book->GetFormatCount(), 21);
  EXPECT_EQ(book->GetFontCount(), 5);
  EXPECT_EQ(book->GetDefaultRowHeight(), 255);
  EXPECT_EQ(book->GetDefaultColWidth(), 8 * 293);
  // Taken before the reopening, so that the comparison shows that reading a workbook and saving it
  // again changes no byte.
  const std::string first = book.Saved();
  book.Reopen();
  EXPECT_FALSE(book->GetModified());
  EXPECT_EQ(book.Saved(), first);
}

TEST(Save, RefusesToOverwriteUnlessAllowed) {
  const TTempDirectory directory;
  const auto path = directory / "out.xls";
  ReplaceFile(path, AsBytes("old"));
  const std::string refused =
      "Can't write to file \"" + path.string() + "\". Check it is not in use by another user";
  EXPECT_EQ(FailureOf([&] { TTestWorkbook()->Save(true, path); }), refused);
  // An event that hands back no stream ends in the same message, and the file is left as it was.
  const TOnGetOutStreamEvent noStream = [](TExcelFile&, TExcelSaveFormatNative) { return nullptr; };
  EXPECT_EQ(FailureOf([&] { TTestWorkbook()->Save(true, path, {}, noStream); }), refused);

  TXLSAdapter adapter;
  adapter.AllowOverwritingFiles = true;
  const auto book = adapter.CreateExcelFile();
  book->Connect();
  book->NewFile(1);
  // Overwriting is allowed by now, so what stops the save is the hidden sheet. The file must still
  // read "old": the check has to come before the file is touched.
  book->SetActiveSheetVisible(TXlsSheetVisible::Hidden);
  EXPECT_EQ(FailureOf([&] { book->Save(true, path); }), "To save this file, you must select a visible sheet");
  EXPECT_EQ(ReadTextFile(path), "old");

  book->SetActiveSheetVisible(TXlsSheetVisible::Visible);
  book->SetCellValue(1, 1, 7);
  book->Save(true, path);
  // The name is given without its extension, and out.xls is found all the same.
  book->OpenFile(directory / "out");
  EXPECT_EQ(book->GetCellValue(1, 1), TVariant(7));
}

TEST(Save, WritesEachFormatWhereTheEventsSay) {
  const TTempDirectory directory;
  TTestWorkbook book;
  book->SetCellValue(1, 1, "a");
  book->SetCellValue(1, 2, 2);
  book.Adapter().SaveFormat = {snXLS, snCSVSemiColon};
  book->Save(true, directory / "out",
             [](TExcelFile&, TExcelSaveFormatNative format, std::filesystem::path& name) {
               name += format == snXLS ? ".xls" : ".csv";
             });
  EXPECT_EQ(ReadTextFile(directory / "out.xls").substr(0, 4), "\xD0\xCF\x11\xE0");
  EXPECT_EQ(ReadTextFile(directory / "out.csv"), "a;2\r\n");

  std::ostringstream commas, tabs;
  book.Adapter().SaveFormat = {snCSVComma, snTabDelimited};
  book->Save(true, {}, {}, [&](TExcelFile&, TExcelSaveFormatNative format) {
    return format == snCSVComma ? &commas : &tabs;
  });
  EXPECT_EQ(commas.str() + tabs.str(), "a,2\r\na\t2\r\n");

  // A stream already in a failed state takes no bytes, and the save must report that rather than
  // end quietly.
  tabs.setstate(std::ios::badbit);
  EXPECT_EQ(FailureOf([&] { book->Save(true, {}, {}, {}, &tabs); }), "Error writing output file");
}

TEST(Save, WritesEachOfItsFormatsAndNoOther) {
  const TTempDirectory directory;
  TTestWorkbook book;
  book->SetCellValue(1, 1, "a");
  std::ostringstream both;
  book.Adapter().SaveFormat = {snCSVComma, snTabDelimited};
  // One stream given for two formats gets both outputs, one behind the other.
  book->Save(true, {}, {}, {}, &both);
  EXPECT_EQ(both.str(), "a\r\na\r\n");

  book.Adapter().SaveFormat = {};
  book->Save(true, directory / "none.xls");
  EXPECT_FALSE(exists(directory / "none.xls"));

  // No event tells the two formats apart here, so both go to the same file. The workbook is
  // written first; the text then meets a file that exists and is refused, which leaves the
  // workbook's opening bytes in place.
  book.Adapter().SaveFormat = {snXLS, snCSVComma};
  const auto twice = directory / "twice";
  EXPECT_EQ(FailureOf([&] { book->Save(true, twice); }),
            "Can't write to file \"" + twice.string() + "\". Check it is not in use by another user");
  EXPECT_EQ(ReadTextFile(twice).substr(0, 4), "\xD0\xCF\x11\xE0");

  TXLSFile alone(nullptr, false);
  alone.Connect();
  alone.NewFile(1);
  std::ostringstream workbookOnly;
  alone.Save(true, {}, {}, {}, &workbookOnly);
  // Compared inside EXPECT_TRUE so that a mismatch does not print two binary files.
  EXPECT_TRUE(workbookOnly.str() == TTestWorkbook().Saved());
}

TEST(Open, AsksTheTemplateStoreWhileItLives) {
  // Ignores the path and returns its member by reference, so the test can fill the storages after
  // the adapter has been given the store.
  struct TStore : TXlsBaseTemplateStore {
    const TXlsStorageList& GetStorages(const std::filesystem::path&) override { return storages; }
    bool IsUpToDate() const override { return true; }
    TXlsStorageList storages;
  };
  TTestWorkbook book(2);
  const std::string file = book.Saved();
  {
    TStore store;
    book.Adapter().TemplateStore = &store;
    // One sheet now, so that the two sheets counted below must have come from the store.
    book->NewFile(1);
    EXPECT_EQ(FailureOf([&] { book->OpenFile("missing"); }), "Can't open Stream \"Workbook\"");
    store.storages = TOle2Storage(AsBytes(file)).LoadStorageTree().Children;
    book->OpenFile("missing");
  }
  book.Reopen();
  EXPECT_EQ(book->GetSheetCount(), 2);
  // The store has been destroyed, so the same name is now looked for among the files.
  EXPECT_EQ(FailureOf([&] { book->OpenFile("missing"); }), "Can't find the file \"missing\"");
}

TEST(Open, RefusesBadStreamsAndKeepsTheOpenWorkbook) {
  using TRecords = TBaseRecordList;
  const struct {
    const char* name;
    void (*damage)(TRecords&);
    const char* message;
  } cases[] = {
      {"nothing", [](TRecords& records) { records.clear(); }, kInvalid},
      {"Excel 95", [](TRecords& records) { records[0] = Bof(5, 0x0500); },
       "Template file is saved with an invalid Excel version"},
      {"encrypted",
       [](TRecords& records) {
         records[1] = {rec::kFilePass, TBytes(6)};
       },
       "File is password protected"},
      {"no globals", [](TRecords& records) { records[0] = Bof(0x10); }, kInvalid},
      {"second globals",
       [](TRecords& records) {
         records.insert(records.end(), {Bof(5), kEof});
       },
       kInvalid},
      {"BOF in globals", [](TRecords& records) { records[1] = Bof(0x10); }, kInvalid},
      {"BOF in a sheet", [](TRecords& records) { records.insert(records.end() - 1, Bof(0x10)); }, kInvalid},
      {"BOF in a macro sheet",
       [](TRecords& records) {
         *std::ranges::find(records.rbegin(), records.rend(), rec::kBof, &TBaseRecord::Id) = Bof(0x40);
         // The last BOF and the last EOF frame the one sheet, turned into a macro sheet here. A
         // section inside it is refused, whereas a chart sheet may hold some, as the OtherSheets
         // tests show.
         records.insert(records.end() - 1, {Bof(0x40), kEof});
       },
       kInvalid},
      {"globals without their EOF",
       [](TRecords& records) {
         // Cuts from the first EOF, which ends the globals, to the end of the stream, so the sheet
         // goes too.
         records.erase(std::ranges::find(records, rec::kEof, &TBaseRecord::Id), records.end());
       },
       kInvalid},
      {"record between sections",
       [](TRecords& records) {
         records.insert(std::ranges::find(records, rec::kEof, &TBaseRecord::Id) + 1, {rec::kGuts, TBytes(8)});
       },
       kInvalid},
      {"string of a chart beyond the table",
       [](TRecords& records) {
         *std::ranges::find(records.rbegin(), records.rend(), rec::kBof, &TBaseRecord::Id) = Bof(0x20);
         // The last four bytes of the LABELSST are the string's index. The records come from a
         // workbook without text, so even index 0 lies beyond its table.
         records.insert(records.end() - 1,
                        {Bof(0x20), {rec::kLabelSst, {0, 0, 0, 0, 15, 0, 0, 0, 0, 0}}, kEof});
       },
       kInvalid},
      {"string of a macro sheet beyond the table",
       [](TRecords& records) {
         *std::ranges::find(records.rbegin(), records.rend(), rec::kBof, &TBaseRecord::Id) = Bof(0x40);
         records.insert(records.end() - 1, {rec::kLabelSst, {0, 0, 0, 0, 15, 0, 3, 0, 0, 0}});
       },
       kInvalid},
      {"stray STRING",
       [](TRecords& records) {
         // A STRING carries the text result of the formula before it, and this sheet has no
         // formula.
         records.insert(records.end() - 1, {rec::kString, TBytes(3)});
       },
       kInvalid},
  };
  for (const auto& test : cases) {
    TTestWorkbook book;
    TRecords records = book.Records();
    test.damage(records);
    // Set after the records were taken, so it is not among them: finding it afterwards shows that
    // the failed opening left the old workbook in place.
    book->SetCellValue(1, 1, "kept");
    EXPECT_EQ(FailureOf([&] { book.OpenRecords(records); }), test.message) << test.name;
    EXPECT_EQ(book->GetCellValue(1, 1), TVariant("kept")) << test.name;
  }
}

TEST(Open, IgnoresWhatFollowsTheLastSheet) {
  TTestWorkbook book;
  const std::vector<uint16_t> sound = IdsOf(book.Records());
  TBaseRecordList records = book.Records();
  // A BOF of globals right behind the last sheet is refused above. Here a stray EOF comes first,
  // and the records from there on leave no trace.
  records.insert(records.end(), {kEof, {0x4242, TBytes(9)}, Bof(0x10)});
  book.OpenRecords(records);
  EXPECT_EQ(IdsOf(book.Records()), sound);
}

// Other readers open a file whose writer left out the final EOF, or filled its place with zeros.
TEST(Open, TakesTheEndOfTheStreamForTheEofOfTheLastSheet) {
  const struct {
    const char* name;
    uint16_t sheetType;
    int zeroRecords;
  } cases[] = {
      {"worksheet", 0x10, 0},
      {"worksheet, then zeros", 0x10, 3},
      {"macro sheet", 0x40, 0},
  };
  for (const auto& test : cases) {
    TTestWorkbook book(2);
    book->SetActiveSheet(2);
    book->SetCellValue(1, 1, "on the last sheet");
    TBaseRecordList records = book.Records();
    *std::ranges::find(records.rbegin(), records.rend(), rec::kBof, &TBaseRecord::Id) = Bof(test.sheetType);
    // Taken while the last EOF is still there: the save must give that EOF back and none of the
    // zero records.
    const std::vector<uint16_t> sound = IdsOf(records);
    records.pop_back();
    records.insert(records.end(), test.zeroRecords, TBaseRecord(0, {}));
    book.OpenRecords(records);
    EXPECT_EQ(IdsOf(book.Records()), sound) << test.name;
    if (test.sheetType == 0x10) {
      book->SetActiveSheet(2);
      EXPECT_EQ(book->GetCellValue(1, 1), TVariant("on the last sheet")) << test.name;
    }
  }
}

TEST(Open, GivesEachTabTheSheetThatItPointsAt) {
  TTestWorkbook book(2);
  book->SetCellValue(1, 1, "of Sheet1");
  TBaseRecordList records = book.Records();
  const auto tabs = std::ranges::find(records, rec::kBoundSheet, &TBaseRecord::Id);
  // The swap changes the order of the tabs but leaves the sheets' own records in place, so the
  // second tab now points at the sheet that comes first in the stream.
  std::swap(tabs[0], tabs[1]);
  book.OpenRecords(records);
  book->SetActiveSheet(2);
  EXPECT_EQ(book->GetActiveSheetName(), u"Sheet1");
  EXPECT_EQ(book->GetCellValue(1, 1), TVariant("of Sheet1"));
}

TEST(KeptRecords, StayWhereExcelLooksForThem) {
  constexpr uint16_t kUnknown = 0x0777, kTheme = 0x0896;
  TTestWorkbook book;
  book->MergeCells(1, 1, 2, 2);
  book.InsertRecords(rec::kExtSst, {{kTheme, TBytes(16)}});
  book.InsertRecords(rec::kWindow2, {{kUnknown, {1}}, {rec::kPivotView, {2}}, {kUnknown, {3}}});
  book.InsertRecords(rec::kEof, {{rec::kCFEx, {4}}, {rec::kContinueFrt12, {5}}, {kUnknown, {6}}});
  // An unknown record was put in behind CONTINUEFRT12, yet none is expected there: records of that
  // id are saved further up. CONTINUEFRT12 has to stay behind the CFEX that it continues.
  const std::vector<uint16_t> order = {rec::kSst,         kTheme,     kUnknown,           rec::kDimensions,
                                       rec::kPivotView,   kUnknown,   rec::kWindow2,      kUnknown,
                                       rec::kMergedCells, rec::kCFEx, rec::kContinueFrt12};
  EXPECT_EQ(OrderOf(book, order), order);
}

TEST(KeptRecords, OfAnotherWorkbooksCellsGoWithItsSupBook) {
  const TBaseRecord cells(rec::kXct, {1, 0, 0, 0});
  const TBaseRecord value(rec::kCrn, {1, 2, 3, 0, 1, 0x9a, 0x99, 0x99, 0x99, 0x99, 0x99, 0x28, 0x40});
  const TBaseRecord otherBook(rec::kSupBook,
                              {1, 0, 5, 0, 0, 'B', '.', 'x', 'l', 's', 4, 0, 0, 'D', 'a', 't', 'a'});
  TTestWorkbook book;
  // XCT and CRN stand before the EXTERNNAME here and are saved behind it, still in the block of
  // their own SUPBOOK.
  book.InsertRecords(rec::kSst, {otherBook,
                                 cells,
                                 value,  // as some writers place them
                                 {rec::kExternName, {0, 0, 0, 0, 0, 0, 1, 0, 'T'}},
                                 {rec::kExternSheet, {1, 0, 0, 0, 0, 0, 0, 0}}});
  book->InsertSheets(0, 1, 1);
  // A reference to the workbook itself brings in a second SUPBOOK. The cells must stay in front of
  // it, or they would belong to the wrong book.
  book->SetCellFormula(1, 1, u"=Sheet1!A1");
  EXPECT_EQ(OrderOf(book, {rec::kSupBook, rec::kExternName, rec::kXct, rec::kCrn, rec::kExternSheet}),
            (std::vector<uint16_t>{rec::kSupBook, rec::kExternName, rec::kXct, rec::kCrn, rec::kSupBook,
                                   rec::kExternSheet}));
  EXPECT_THAT(DataOf(book.Records(), rec::kCrn), ElementsAre(value.View().Joined()));
}

TEST(KeptRecords, OfACustomViewAreNotTheSheets) {
  // The break at row 5 and the header text lie between the begin and the end of the view. Taken
  // for the sheet's own, they would show in the two getters below.
  const TBaseRecordList view = {{rec::kCustomViewBegin, TBytes(64)},
                                {rec::kHPageBreaks, {1, 0, 5, 0, 0, 0, 255, 0}},
                                {rec::kHeader, {1, 0, 0, 'v'}},
                                {rec::kCustomViewEnd, {1, 0}}};
  TTestWorkbook book;
  book.InsertRecords(rec::kPhoneticInfo, view);
  EXPECT_FALSE(book->HasHPageBreak(5));
  EXPECT_EQ(book->GetPageHeader(), u"");
  const std::vector<uint16_t> saved = IdsOf(book.Records());
  // The search returns an empty range unless the four ids are found side by side and in this
  // order.
  EXPECT_EQ(std::ranges::search(saved, IdsOf(view)).size(), view.size());
}

TEST(OtherSheets, AreKeptWithTheirStrings) {
  constexpr uint16_t kChart = 0x20, kMacroSheet = 0x40;
  for (const uint16_t type : {kChart, kMacroSheet}) {
    TTestWorkbook book;
    book->SetCellValue(1, 1, "zz");
    TBaseRecordList records = book.Records();
    *std::ranges::find(records.rbegin(), records.rend(), rec::kBof, &TBaseRecord::Id) = Bof(type);
    // Two sections, one inside the other, so the first EOF met is not the one that ends the sheet.
    if (type == kChart) records.insert(records.end() - 1, {Bof(kChart), Bof(kChart), kEof, kEof});
    book.OpenRecords(records);

    EXPECT_FALSE(book->IsWorksheet(1));
    book->SetCellValue(1, 1, "ignored");
    EXPECT_EQ(book->GetCellValueX(1, 1), TXlsCellValue{});
    EXPECT_EQ(book->GetDefaultColWidth(), 10);

    // A text that sorts first moves "zz" to index 1 of the shared strings.
    book->InsertSheets(0, 2, 1);
    book->SetActiveSheet(2);
    book->SetCellValue(1, 1, "a");
    // The kept sheet comes first. Its index must go from 0 to 1 although the engine gives no
    // access to that sheet's cells; left at 0 it would show "a" in place of "zz".
    EXPECT_THAT(DataOf(book.Records(), rec::kLabelSst),
                ElementsAre(TBytes{0, 0, 0, 0, 15, 0, 1, 0, 0, 0}, TBytes{0, 0, 0, 0, 15, 0, 0, 0, 0, 0}));
    EXPECT_EQ(DataOf(book.Records(), rec::kDimensions).size(), 2u);
    // One EOF for the globals and one for each of the two sheets, plus two for the sections inside
    // the chart.
    EXPECT_EQ(DataOf(book.Records(), rec::kEof).size(), type == kChart ? 5u : 3u);
  }
}

// The view of a chart or macro sheet has its zoom as a worksheet's has.
TEST(OtherSheets, TakeTheZoomWhereTheirKindHasOne) {
  constexpr uint16_t kChart = 0x20, kMacroSheet = 0x40;
  const struct {
    const char* name;
    uint16_t type;
    bool window, scl;
    int zoom;
  } cases[] = {
      {"chart", kChart, true, true, 55},
      {"chart without SCL", kChart, true, false, 55},
      {"chart without a window", kChart, false, false, 55},
      {"macro sheet", kMacroSheet, true, true, 55},
      {"macro sheet without SCL", kMacroSheet, true, false, 55},
      {"macro sheet without a window", kMacroSheet, false, false, 55},
  };
  for (const auto& test : cases) {
    TTestWorkbook book;
    TBaseRecordList records = book.Records();
    *std::ranges::find(records.rbegin(), records.rend(), rec::kBof, &TBaseRecord::Id) = Bof(test.type);
    // For this reverse iterator, base() is the place right after WINDOW2: SCL goes in there, and
    // the record before it is the one to erase. No case does both, and none should be added that
    // does, since the insertion may leave `window` invalid.
    const auto window = std::ranges::find(records.rbegin(), records.rend(), rec::kWindow2, &TBaseRecord::Id);
    // SCL keeps the zoom as a fraction: 64 over 100 reads as 64 percent.
    if (test.scl) records.insert(window.base(), {rec::kScl, {64, 0, 100, 0}});
    if (!test.window) records.erase(std::prev(window.base()));
    book.OpenRecords(records);
    EXPECT_EQ(book->GetSheetZoom(), test.scl ? 64 : 100) << test.name;

    book->SetSheetZoom(55);
    book.Reopen();
    EXPECT_EQ(book->GetSheetZoom(), test.zoom) << test.name;
    const std::vector<uint16_t> ids = IdsOf(book.Records());
    EXPECT_EQ(std::ranges::count(ids, rec::kScl), test.zoom == 55 ? 1 : 0) << test.name;
    // SCL has to come straight after WINDOW2. In the cases without a window its number alone is
    // checked.
    if (test.window && test.zoom == 55) {
      EXPECT_EQ(*std::next(std::ranges::find(ids, rec::kWindow2)), rec::kScl) << test.name;
    }
  }
}

}  // namespace
}  // namespace vantrel::test
