/*
 * Fills small templates with the records of a test database and checks the rows, formats, comments
 * and pictures of the workbook that comes out. A test draws cells and bands, each band a name with
 * its first and last row, then calls Run for the filled rows or Failure for the error text. In a
 * row's text "|" separates the cells, and empty cells at the end are left out. The Bands tests
 * repeat template rows for each record, while the WholeDataSets tests let a single "*" cell write
 * a table of captions and records.
 */
#include "templates/messages.h"
#include "tests/templates/report_test.h"

namespace vantrel::test {
namespace {

using Bands = TReportTest;

// Five records turn row 2 into rows 2 to 6 and push the marked row 3 down to row 7. The sum
// reaches one row past the band, so it must grow from B2:B3 to B2:B7 and shrink to B2:B6 once the
// marked row is deleted.
TEST_F(Bands, RepeatRowsAndStretchTheFormulasAroundThem) {
  Draw({"Title", "##A##id|##A##amount|=B2*2|x", "...delete row...", "Total|=SUM(B2:B3)"},
       {{"__MAIN__", 1, 4}, {"__A__", 2, 2}});
  EXPECT_EQ(Run(), (TRows{"Title", "11|100.1|=B2*2|x", "12|20|=B3*2|x", "31|3|=B4*2|x", "32|4|=B5*2|x",
                          "33||=B6*2|x", "Total|=SUM(B2:B6)"}));
}

// Trade 12 has no fees, so its row 3 goes; Li has no trades, so rows 2 and 3 both go and "end 2"
// follows the name directly.
TEST_F(Bands, NestThreeDeepAndVanishWithoutRecords) {
  Draw({"##C##name", "|##T##id", "||##F##fee", "end <##C##id>", "below"},
       {{"__C__", 1, 4}, {"__T__", 2, 3}, {"__F__", 3, 3}});
  EXPECT_EQ(Run(), (TRows{"张三", "|11", "||1", "||2", "|12", "end 1", "Li", "end 2", "Wang", "|31", "|32",
                          "||7", "|33", "end 3", "below"}));
}

TEST_F(Bands, WithoutRecordsAreDeletedOrKeptOnce) {
  all.SetSQL("select * from trades where 1 = 2");
  Draw({"Title", "row|##A##id|##A##id*2", "End"}, {{"__A__", 2, 2}});
  EXPECT_EQ(Run(), (TRows{"Title", "End"}));
  // The row now stays once with its fixed text, while the field and the expression id*2 both come
  // out empty.
  report.DeleteEmptyRows = false;
  EXPECT_EQ(Run(), (TRows{"Title", "row", "End"}));
}

TEST_F(Bands, OfTwoDataSetsRunToTheEndOfTheLonger) {
  // Three clients run beside five trades. From the fourth row on the clients are at their end, and
  // their cells are empty, id*10 included, instead of repeating the last client.
  Draw({"##C##id|##A##id|##C##id*10"}, {{"__C__A__", 1, 1}});
  EXPECT_EQ(Run(), (TRows{"1|11|10", "2|12|20", "3|31|30", "|32", "|33"}));
}

TEST_F(Bands, AreFoundByTheirNamesAndRows) {
  struct TCase {
    const char* what;
    std::vector<TBand> bands;
    const char* expected;  ///< null: the template has no band, and the report fails
  };
  // The expected text joins the filled rows with spaces. In the third case the client band on rows
  // 1 to 2 lies inside rows 1 to 3, so "a" and the id come three times and "c" once.
  const TCase cases[] = {
      {"a name without a dataset is filled once", {{"__X", 1, 3}}, "a 1 c"},
      {"other names are no bands", {{"_C_", 1, 3}}, nullptr},
      {"the taller of two is the parent", {{"__C__", 1, 2}, {"__MAIN__", 1, 3}}, "a 1 a 2 a 3 c"},
      {"a child may fill the rest", {{"__MAIN__", 1, 3}, {"__X__", 1, 1}, {"__C__", 2, 3}}, "a 1 c 2 c 3 c"},
      {"on the same rows the later name wins", {{"__MAIN__", 2, 2}, {"__C__", 2, 2}}, "a 1 2 3 c"},
      {"only the topmost is filled", {{"__MAIN__", 1, 1}, {"__C__", 2, 2}}, "a ##C##id c"},
      {"the whole sheet is no band", {{"__C__", 1, 65535}}, nullptr},
  };
  for (const TCase& item : cases) {
    // Starting from an empty workbook keeps the bands of the previous case from being found in
    // this one.
    design->NewFile(1);
    Draw({"a", "##C##id", "c"});
    for (const TBand& band : item.bands) AddBand(band);
    if (item.expected)
      EXPECT_EQ(fmt::format("{}", fmt::join(Run(), " ")), item.expected) << item.what;
    else
      EXPECT_EQ(Failure(), msg::kNoBand) << item.what;
  }
}

TEST_F(Bands, OfADetailBesideItsMasterShowTheLastMaster) {
  // The two inner bands are neighbours, so the clients have run to their end before the trades are
  // filled. The trades still follow the last client, 3, which gives 31 to 33.
  Draw({"##C##id", "##T##id", "End"}, {{"__MAIN__", 1, 3}, {"__C__", 1, 1}, {"__T__", 2, 2}});
  EXPECT_EQ(Run(), (TRows{"1", "2", "3", "31", "32", "33", "End"}));
}

// The master opens at its first record before either pass counts the detail's rows, even where only its
// band names it.
TEST_F(Bands, OfADetailAboveItsMasterShowTheFirstMaster) {
  Draw({"##T##id", "client", "End"}, {{"__MAIN__", 1, 3}, {"__T__", 1, 1}, {"__C__", 2, 2}});
  EXPECT_EQ(Run(), (TRows{"11", "12", "client", "client", "client", "End"}));
}

TEST_F(Bands, WriteOverTheRowsBelowWhenNothingMayBeInserted) {
  // Nothing moves in this mode: three clients take rows 2 to 4, so "2" replaces "gone" while
  // "stays" and "End" keep their places. Without records row 2 is only emptied.
  report.ReportModeRows = frm_DontCopyAndDontInsert;
  Draw({"Title", "##C##id", "gone|stays", "", "End"}, {{"__MAIN__", 1, 5}, {"__C__", 2, 2}});
  EXPECT_EQ(Run(), (TRows{"Title", "1", "2|stays", "3", "End"}));
  clients.SetSQL("select * from clients where 1 = 2");
  EXPECT_EQ(Run(), (TRows{"Title", "", "gone|stays", "", "End"}));
}

TEST_F(Bands, CarryFormatsMergedCellsAndPageBreaks) {
  Draw({"##C##name", "...page break..."}, {{"__C__", 1, 2}});
  TCellFormat format = design->GetFormat(0);
  format.WrapText = true;
  design->SetCellFormat(1, 4, design->AddFormat(format));
  design->MergeCells(1, 1, 1, 3);
  EXPECT_EQ(Run(), (TRows{"张三", "", "Li", "", "Wang"}));
  EXPECT_TRUE(result->GetFormat(result->GetCellFormat(5, 4)).WrapText);
  EXPECT_EQ(result->GetCellMergedBounds(5, 2), (TXlsCellRange{1, 5, 3, 5}));
  // The two-row band comes three times. Its marker rows 2, 4 and 6 are emptied but kept, and the
  // break belongs to the row above each marker, hence the odd rows.
  for (int row = 1; row <= 6; ++row) EXPECT_EQ(result->HasHPageBreak(row), row % 2 == 1) << row;
}

TEST_F(Bands, FillCommentsAndPicturesForEachRecord) {
  Draw({"##C##id"}, {{"__C__", 1, 1}});
  design->SetCellComment(1, 1, u"客户 <##C##name>", {.Col2 = 3, .Row2 = 3});
  // Without a field this text must come through unchanged, although it looks like a date.
  design->SetCellComment(1, 2, u"2024-01-01", {.Col2 = 3, .Row2 = 3});
  AddPicture(u"##C##photo##png", 1);
  const auto pictureOf = [&](int row) {
    std::ostringstream data;
    result->IndexPicturesByRow();
    result->GetPicture(row, 0, &data);
    return data.str();
  };
  Run();
  EXPECT_EQ(result->GetCellComment(1, 1), u"客户 张三");
  EXPECT_EQ(result->GetCellComment(3, 1), u"客户 Wang");
  EXPECT_EQ(result->GetCellComment(3, 2), u"2024-01-01");
  EXPECT_EQ(pictureOf(1), "\x89PNG\x01");
  EXPECT_EQ(pictureOf(2), "template picture");
  EXPECT_EQ(pictureOf(3), "\x89PNG\x03");

  // Row 2 has no photo of its own and kept the template's picture above. With this option it gets
  // a bitmap instead, known by its first bytes "BM".
  report.KeepEmptyPictures = true;
  Run();
  EXPECT_THAT(pictureOf(2), testing::StartsWith("BM"));

  AddPicture(u"##C##photo##gif", 1);
  EXPECT_EQ(Failure(), R"(Drawing type "GIF" invalid)");
}

TEST_F(Bands, LetAHandlerSizeAndReplaceAPicture) {
  Draw({"##C##id"}, {{"__MAIN__", 1, 1}});
  for (int col = 1; col <= 5; ++col) design->SetColumnWidth(col, 2560);  // 70 pixels; rows have 17
  AddPicture(u"##C##photo##PNG", 1);
  report.OnGetImageSize = [](TExcelFile&, std::u16string_view, TXlsImgTypes type, TBytes& data,
                             TImageSize& size) {
    EXPECT_EQ(type, imgPng);
    EXPECT_DOUBLE_EQ(size.Width, 70);
    EXPECT_NEAR(size.Height, 17.0 * 200 / 255, 0.1);
    // With columns of 70 pixels and rows of 17, a width of 105 ends halfway through the second
    // column, 512 of 1024, and a height of 34 fills two rows. The anchor below therefore runs from
    // column 2, row 2 to column 3, row 3.
    size = {.Row = 2, .Col = size.Col, .Height = 34, .Width = 105};
    data.push_back('!');
  };
  Run();
  std::ostringstream data;
  EXPECT_EQ(result->GetPicture(0, 0, &data).Anchor, (TPictureAnchor{2, 2, 0, 2, 0, 3, 512, 3, 255}));
  EXPECT_EQ(data.str(), "\x89PNG\x01!");
}

TEST_F(Bands, FailAndWriteNothingBeyondTheLastRow) {
  all.SetSQL(
      "with recursive n(id) as (select 1 union all select id + 1 from n where id < 33000) select * from n");
  // Two rows for each of 33000 records make 66000, more than the 65536 rows of an xls sheet.
  Draw({"##A##id", "x"}, {{"__A__", 1, 2}});
  EXPECT_EQ(Failure(), "Ivalid arguments to call InsertAndCopyRows");
  EXPECT_FALSE(exists(report.FileName));
}

TEST_F(Bands, FailWhenADetailChangesBetweenThePasses) {
  Draw({"##C##id", "##T##id"}, {{"__C__", 1, 2}, {"__T__", 2, 2}});
  // The first pass has counted no trades for client 2. The trade added once filling starts would
  // have no row, so the report must stop.
  report.OnProgress = [&](const TReportProgress& progress, bool&) {
    if (progress.Phase == TReportPhase::Filling)
      database.Run("insert into trades(id, client) values (21, 2)");
  };
  EXPECT_EQ(Failure(), R"(The records of the band "__T__" changed while the report was being made)");
}

using WholeDataSets = TReportTest;

TEST_F(WholeDataSets, WriteCaptionsAndRecordsAndMoveWhatIsBelow) {
  all.Open("select id, day, note, city from trades where id in (11, 12) order by id");
  all.Field(0).DisplayLabel = "编号";
  all.Field(3).Visible = false;
  fees.Open("select * from fees where 1 = 2");
  report.UseHiddenFields = false;
  report.DateTimeFormat = "yyyy/mm/dd";
  // The row below a "*" cell is the pattern for the records: "•" is repeated for both trades, and
  // "gone" is deleted because there are no fees. The captions stay in either case.
  Draw({"|##A##*", "•", "##F##*", "gone", "End"}, {{"__MAIN__", 1, 5}});
  EXPECT_EQ(Run(), (TRows{"|编号|day|note", "•|11|45293|a\nb", "•|12", "trade|fee", "End"}));
  EXPECT_EQ(result->GetFormat(result->GetCellFormat(2, 3)).Format, u"yyyy/mm/dd");
}

TEST_F(WholeDataSets, SideBySideShareTheirRows) {
  clients.SetSQL("select name from clients where id < 3 order by id");
  fees.SetSQL("select fee from fees");
  Draw({"##C##*|##F##*", "", "End"}, {{"__MAIN__", 1, 3}});
  EXPECT_EQ(Run(), (TRows{"name|fee", "张三|1", "Li|2", "|7", "End"}));
}

// Every character as many pixels wide as its font has points.
class TFixedPitch final : public ITextMeasurer {
 public:
  double LineHeight(const TTextFont& font) const override { return 2 * font.points; }
  double TextWidth(const TTextFont& font, std::u16string_view text) const override {
    return font.points * static_cast<double>(text.size());
  }
};

// The table kept the template's widths: a date showed as "###" and an account number was cut by its
// neighbour.
TEST_F(WholeDataSets, WidenTheirColumnsToWhatTheirValuesNeedAndNoneNarrower) {
  adapter.TextMeasurer = std::make_shared<TFixedPitch>();
  // The check below autofits the result itself, so it must measure text exactly as the report did.
  result.Adapter().TextMeasurer = adapter.TextMeasurer;
  all.Open("select id, day, '00012345678901234567' as account, 'x' as short from trades where id = 11");
  report.DateTimeFormat = "yyyy/mm/dd hh:mm:ss";
  Draw({"##A##*", "", "after"}, {{"__MAIN__", 1, 3}});
  design->SetColumnWidth(4, 256 * 30);
  const int standard = design->GetColumnWidth(2);
  Run();
  for (const int col : {2, 3}) {
    const int before = result->GetColumnWidth(col);
    EXPECT_GT(before, standard) << col;
    // Fitting the column again must change nothing, which proves the width neither too narrow nor
    // too wide.
    result->AutofitCols(col, col, false, 1);
    EXPECT_EQ(result->GetColumnWidth(col), before) << col << " is as wide as the engine's autofit makes it";
  }
  EXPECT_EQ(result->GetColumnWidth(4), 256 * 30) << "a wider column stays as drawn";
  EXPECT_EQ(result->GetColumnWidth(5), standard) << "beyond the table";
}

TEST_F(WholeDataSets, OfADetailShowEachMastersOwnRecords) {
  trades.SetSQL("select id from trades where client = :id order by id");
  Draw({"##C##name|##T##*", ""}, {{"__C__", 1, 2}});
  EXPECT_EQ(Run(), (TRows{"张三|id", "|11", "|12", "Li|id", "Wang|id", "|31", "|32", "|33"}));
}

}  // namespace
}  // namespace vantrel::test
