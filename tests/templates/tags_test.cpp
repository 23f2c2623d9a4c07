/*
 * Puts tags and expressions into template cells, runs a whole report for them and compares what
 * the result holds. The Tags tests mostly go through ValueOf, which fills A1 under a main band, so
 * that a tag on A sees the first trade: id 11, client 1, city b, amount 100.1. The Groups tests
 * draw nested bands and read the rows back. The design, the data module and the queries last for
 * one test, so a later run in it starts from what the earlier ones left.
 */
#include "tests/support/test_data_set.h"
#include "tests/support/xls_reader.h"
#include "tests/templates/report_test.h"

namespace vantrel::test {
namespace {

class Tags : public TReportTest {
 protected:
  Tags() {
    // The added columns cover digits held as text, a null, a name with brackets in it, and long
    // numbers on both sides of the 15 significant digits that Excel keeps.
    all.Open(R"sql(select t.*, '1' one, '2' two, null nil, 5 "金额(元)", 6222020200112233445 card,
                          1234567890123450000 zeros, 1234567890123456 * 1.0 double16
                   from trades t order by id)sql");
    report.Props.Set("Title", "named");
    report.Props.Set("Shadowed", "the named value");
    module.PublishProperty("Shadowed", [] { return "the property"; });
    module.PublishProperty("Rate", [] { return 1.5; });
    module.PublishProperty("Today", [] { return TDateTime{45293}; });
    module.PublishProperty("Broken", []() -> TVariant { throw Exception("inner"); });
    // The first index runs fastest: element (2,2) is at 1 + 1*3 = 4 counted from zero, which is
    // 22.
    module.PublishProperty("Grid", [] { return TVariantArray{{{1, 3}, {1, 2}}, {11, 21, 31, 12, 22, 32}}; });
    module.PublishProperty("Jagged", [] {
      return TVariantArray{{{-1, 0}}, {"a", TVariantArray{{{0, 1}}, {"b", "c"}}}};
    });
    module.PublishMethod("Kinds", [](const ArrayOfVariant& arguments) {
      std::string kinds = "(";
      for (const TVariant& argument : arguments) kinds += argument.IsText() ? argument.AsText() : "int";
      return kinds + ")";
    });
    module.PublishMethod("Echo", [](const ArrayOfVariant& arguments) {
      return TVariantArray{{{1, static_cast<int>(arguments.size())}}, arguments};
    });
    // Without an argument at(0) throws, which is how the error test below gets a method that
    // fails.
    module.PublishMethod("Twice",
                         [](const ArrayOfVariant& arguments) { return arguments.at(0).AsInteger() * 2; });
  }

  void ExpectValues(std::initializer_list<std::pair<TVariant, TVariant>> cases) {
    for (const auto& [cell, expected] : cases) EXPECT_EQ(ValueOf(cell), expected) << cell.AsText();
  }
};

TEST_F(Tags, LiteralsKeepTheirValueAndType) {
  // A tag among plain words needs angle brackets to be filled, so "see ##A##id" stays as it is.
  // The text 007 must not turn into the number 7, nor 2024-01-01 into a date or a subtraction.
  for (const TVariant& literal : ArrayOfVariant{"2024-01-01", "收入/支出", 100, true, "1) a", "-", "(",
                                                "a < b", "No. #1", "see ##A##id", "<b>", "007"})
    EXPECT_EQ(ValueOf(literal), literal);
}

TEST_F(Tags, FieldsAreFoundInAnyCaseAloneOrInsideText) {
  // A tag that fills its cell keeps the field's type; joined to other text it becomes text, and a
  // null adds nothing, as in 11-/b. The card number has 19 significant digits and double16 has 16,
  // so both are written as text, while zeros has 15 and stays a number.
  ExpectValues({{"##A##amount", 100.1},
                {"##a##AMOUNT", 100.1},
                {"<##A##amount>", 100.1},
                {"##A##one", "1"},
                {"##A##day", 45293},
                {"##A##note", "a\nb"},
                {"##A##nil", {}},
                {"##A##金额(元)", 5},
                {"##A##card", "6222020200112233445"},
                {"##A##zeros", 1.23456789012345e18},  // as the grid export writes them
                {"##A##double16", "1234567890123456"},
                {"Total: <##A##amount> yuan", "Total: 100.1 yuan"},
                {"<##A##id>-<##A##nil>/<##A##city>", "11-/b"}});
}

TEST_F(Tags, NamedValuesPropertiesAndMethods) {
  // A named value wins over a property of the same name, and an array without an index gives its
  // first element. Whole numbers reach a method as integers, other arguments as text.
  ExpectValues({{"#.title", "named"},
                {"#.Shadowed#.", "the named value"},
                {"#.Today", 45293},
                {"#.Grid", 11},
                {"#.Grid#.2#.2", 22},
                {"#.Jagged#.-1", "a"},
                {"#.Jagged#.0#.1", "c"},
                {"#.Kinds", "()"},
                {"#.Kinds#.1#.abc#.7", "(intabcint)"},
                {"#.Kinds#.2024-01-01", "(2024-01-01)"},
                {"#.Echo#.7#.8", 7},
                {"<#.Title>: <#.Rate>", "named: 1.5"}});
}

TEST_F(Tags, ExpressionsMixFieldsPropertiesAndNumbersAndGiveErrorValues) {
  // Products bind tighter than sums, and equal operators go from the left: 100-11-11/2*4 is
  // 100-11-22 = 67. A plus between two texts joins them, so the columns one and two give 12, and
  // half of that is 6; text 1 plus the number 2 is 3. A bad operand gives an error value in the
  // cell and doesn't end the run. A second #. closes the property's name, so #.Rate#.-1 subtracts
  // 1 and doesn't look for an index -1.
  ExpectValues({{"##A##id*##A##client+1", 12},
                {"##A##id*(1+2)", 33},
                {"100-##A##id-##A##id/2*4", 67},
                {"( ##A##id + 1 ) * 2", 24},
                {"(##A##one+##A##two)/2", 6},
                {"##A##one+2", 3},
                {"##A##city+ town", "b town"},
                {"##A##amount-100", 0.1},
                {"##A##金额(元)*##A##金额(元)/10", 2.5},
                {"##A##day+1", 45294},
                {"##A##id*##A##nil", {}},
                {"##A##city*2", "#VALUE!"},
                {"##A##id/0", "#DIV/0"},
                {"##A##id*#.Rate", 16.5},
                {"#.Rate#.*2", 3},
                {"#.Rate#.-1", 0.5},
                {"#.Twice#.4+#.Rate", 9.5},
                {"(#.Twice#.4)-1", 7},
                {"Twice: <##A##id*2> yuan", "Twice: 22 yuan"}});
}

// Wherever an expression stands in a text, its value takes its place, as a field's does.
TEST_F(Tags, AnExpressionWithinATextIsJoinedWhereItStands) {
  ExpectValues({{"<##A##amount*2>", 200.2},
                {"<##A##amount*2> yuan", "200.2 yuan"},
                {"Total: <##A##amount*2>", "Total: 200.2"},
                {"<##A##id*2>/<##A##amount-100>", "22/0.1"},
                {"Total: <##A##id*##A##nil>.", "Total: ."}});
}

TEST_F(Tags, DatesFollowTheTemplatesDateSystem) {
  design->SetOptions1904Dates(true);
  // The 1904 system starts 1462 days later, so 45293 becomes 43831. A difference of two dates
  // stays the same, as both shift alike.
  ExpectValues({{"##A##day", 43831}, {"#.Today", 43831}, {"##A##day+1", 43832}, {"##A##day-#.Today", 0}});
  // The star writes a heading row first, so the first trade is in row 2, where day is the sixth
  // column.
  ValueOf("##A##*");
  EXPECT_EQ(result->GetCellValue(2, 6), 43831);
}

// Excel counts a 29 February 1900, so its days before March 1900 are one less than a count from 1899-12-30,
// and it has no day before 1900-01-01: such a date is written as its text. So for a field and for a whole
// dataset; xlrd reads the report.
TEST_F(Tags, DatesAreTheDaysThatExcelShows) {
  // Counted from 1899-12-30, 1 January 1900 is day 2 and 28 February is day 60; they must come out
  // as 1 and 59, or 59.25 with the six hours. From 1 March the two counts agree.
  database.Run(R"sql(
    create table early (n integer, d date);
    insert into early values (1, to_date('1899-12-31', 'yyyy-mm-dd')), (2, to_date('1900-01-01', 'yyyy-mm-dd')),
                             (3, to_date('1900-02-28 06:00', 'yyyy-mm-dd hh24:mi')),
                             (4, to_date('1900-03-01', 'yyyy-mm-dd')), (5, null);)sql");
  all.Open("select d from early order by n");
  AddQuery("E", "select d from early order by n");
  // Five records, the empty row, a heading and five more records would be 12 rows; the null at the
  // very end leaves no cell, hence 11.
  Draw({"##A##d", "", "##E##*"}, {{"__MAIN__", 1, 3}, {"__A__", 1, 1}});
  TCellFormat dateFormat = design->GetFormat(0);
  dateFormat.Format = u"yyyy-mm-dd hh:mm";
  // xlrd tells a date from a number by the cell's format. A3 is given none here, yet the dates of
  // the whole dataset must come back as dates too.
  design->SetCellFormat(1, 1, design->AddFormat(dateFormat));
  Run();
  EXPECT_EQ(ReadWithXlrd(report.FileName),
            "[Sheet1] 11 x 1\n"
            "t:1899-12-31\n"
            "d:1900-01-01 00:00:00 (1)\n"
            "d:1900-02-28 06:00:00 (59.25)\n"
            "d:1900-03-01 00:00:00\n"
            "\n"
            "\n"
            "t:d\n"
            "t:1899-12-31\n"
            "d:1900-01-01 00:00:00 (1)\n"
            "d:1900-02-28 06:00:00 (59.25)\n"
            "d:1900-03-01 00:00:00\n");
}

TEST_F(Tags, BadTagsAndExpressionsGetTheirMessages) {
  // A component that is no dataset gets the same message as a missing one. What a property or
  // method throws, such as "inner", gives way to the report's own message.
  const std::pair<const char*, const char*> cases[] = {
      {"##X##id", "Can't find the dataset X"},
      {"##report##id", "Can't find the dataset report"},
      {"##A##nope", R"(Field not found: "nope")"},
      {"##A##id*##A##nope", R"(Field not found: "nope")"},
      {"a <##A##id",
       R"(Cell at Row 1, Column 1, Sheet 1 with value "a <##A##id" refers to an invalid field.)"},
      {"#.Nope", R"(Property "Nope" has not been defined or is not published)"},
      {"#.Broken", R"(Error trying to retrieve property "Broken". Verify it is a variant)"},
      {"#.Twice", R"(Error trying to retrieve property "Twice". Verify it is a variant)"},
      {"#.Grid#.1#.1#.1", R"(The property "Grid" has only 2 dimensions)"},
      {"#.Grid#.1#.3", R"(The index "3" of the property "Grid" is not in the range 1-2)"},
      {"#$A##id", "Group Error"},
      {"#$X$$city", "Can't find the dataset X"},
      {"#$A$$nope", "A: Field 'nope' not found"},
  };
  for (const auto& item : cases) EXPECT_EQ(FailureOf([&] { ValueOf(item.first); }), item.second);
  // A minus in front of the first tag and a multiplication without its sign are refused just like
  // an unclosed bracket.
  for (const char* text : {"##A##id*", "-##A##id", "(##A##id", "##A##id+1)", "##A##id(2)", "##A##id+()"}) {
    EXPECT_EQ(
        FailureOf([&] { ValueOf(text); }),
        fmt::format(R"(Cell at Row 1, Column 1, Sheet 1 with value "{}" has a malformed expression.)", text));
  }
}

TEST_F(Tags, NameFieldsByCaptionOrByName) {
  // Both fields get one caption, and the tag finds the first of them: b is the city, not the note.
  all.FieldByName("city").DisplayLabel = all.FieldByName("note").DisplayLabel = "城市";
  all.FieldByName("id").Visible = false;
  ExpectValues({{"##A##城市", "b"}, {"##A##id", 11}});
  EXPECT_EQ(FailureOf([&] { ValueOf("##A##city"); }), R"(Field not found: "city")");
  report.UseDisplayNames = report.UseHiddenFields = false;
  EXPECT_EQ(ValueOf("##A##city"), "b");
  EXPECT_EQ(FailureOf([&] { ValueOf("##A##id"); }), R"(Field not found: "id")");
}

TEST_F(Tags, RichTextRunsMoveWithTheirPieces) {
  // The tag takes 13 characters, from 3 to 15, and its value "south" takes 5, so the run behind it
  // moves from 16 to 16-13+5 = 8.
  design->SetBandCellValueRich(1, 0, {u"To <##A##region>, hi"}, {{0, 1}, {3, 2}, {16, 3}});
  AddBand({"__MAIN__", 1, 1});
  EXPECT_EQ(Run(), TRows{"To south, hi"});
  EXPECT_EQ(result->GetBandCellValueRich(1, 0).Runs, (TRTFRunList{{0, 1}, {3, 2}, {8, 3}}));
}

TEST_F(Tags, HandlersMayChangeValuesAndFormats) {
  Draw({"x|##A##id|n <##A##city>|##A##id*2"}, {{"__MAIN__", 1, 1}});
  std::vector<std::string> calls;
  // Called for a field, alone or inside a text, but not for the literal or the expression. The
  // changed value is what gets joined: "n b!".
  report.OnGetCellValue = [&](std::u16string_view name, TVariant& value) {
    calls.push_back(ToUtf8(name));
    value = value.AsText() + "!";
  };
  report.OnGetCellValueX = [](TExcelFile&, std::u16string_view, TVariant&, int& xf) { xf = 17; };
  // Called after the value handler, as it sees "11!", and just for the cell that is a single
  // field. Its column counts from zero, so B is 1 here but 2 for GetCellFormat.
  report.OnGetCellValueXRow = [&](TExcelFile&, std::u16string_view, TVariant& value, int&, int row, int col) {
    calls.push_back(fmt::format("{} at {},{}", value.AsText(), row, col));
  };
  EXPECT_EQ(Run(), TRows{"x|11!|n b!|22"});
  EXPECT_THAT(calls, testing::ElementsAre("##A##id", "11! at 1,1", "##A##city"));
  EXPECT_EQ(result->GetCellFormat(1, 2), 17);
}

class Groups : public TReportTest {
 protected:
  TRows RunByRegion(const std::string& master) {
    Draw({fmt::format("[<##{}regiongroup##region>]", master), fmt::format("|#${}$$region##id", master)},
         {{"__" + master + "REGIONgroup__", 1, 2}, {"__" + master + "REGIONdetail__", 2, 2}});
    return Run();
  }
};

TEST_F(Groups, KeepTheSourcesOrderAndItsNulls) {
  // Groups come in the order in which their values first appear: 11 is south, 12 north, 31 null.
  // Trades 32 and 33 join the first group, and the null makes one of its own.
  EXPECT_EQ(RunByRegion("A"), (TRows{"[south]", "|11", "|32", "|33", "[north]", "|12", "[]", "|31"}));
  EXPECT_FALSE(all.Active());
}

TEST_F(Groups, LeaveTheSourcesSqlAsItIsAndFollowItFromRunToRun) {
  // Any SQL built from this one has to cope with a second where inside the select list, and with a
  // closing comment that would swallow whatever is appended to its line.
  all.SetSQL(
      "select (select 1 from dual where 1 = 1) x, t.* from trades t\n"
      "where region = 'north' or city = :city order by id desc -- newest first");
  all.SetParameter("city", "b");
  // By descending id the query gives 33, 12, 11, so south comes first and keeps that order inside.
  EXPECT_EQ(RunByRegion("A"), (TRows{"[south]", "|33", "|11", "[north]", "|12"}));

  all.Open("select 'east' region, id from clients");
  EXPECT_EQ(RunByRegion("A"), (TRows{"[east]", "|1", "|2", "|3"}));
}

TEST_F(Groups, AreGoneWhenTheRunEndsButThoseOfTheDataModuleStay) {
  const size_t before = module.Components().size();
  std::vector<std::string> during;
  report.OnAfterGeneratePage = [&](TExcelFile&) {
    for (const char* name : {"AREGIONgroup", "dsrcAREGIONgroup", "AREGIONdetail"})
      if (module.FindComponent(name)) during.emplace_back(name);
  };
  EXPECT_EQ(RunByRegion("A").size(), 8);
  EXPECT_THAT(during, testing::ElementsAre("AREGIONgroup", "dsrcAREGIONgroup", "AREGIONdetail"));
  EXPECT_EQ(module.Components().size(), before);

  Draw({"[<##Aregiongroup##region>]"}, {{"__AREGIONgroup__", 1, 1}});  // no longer there for a band or a tag
  EXPECT_EQ(FailureOf([&] { Run(); }), "Can't find the dataset Aregiongroup");

  auto& own = module.Create<TListDataSet>("AREGIONgroup", TListDataSet::TFieldNames{"region"});
  EXPECT_EQ(FailureOf([&] { RunByRegion("A"); }), "Group Error");  // not of its kind: left alone
  EXPECT_EQ(module.FindComponent("AREGIONgroup"), &own);
}

TEST_F(Groups, NestAndMayBeNamedByCaptions) {
  std::vector<std::string> missing;
  report.OnAfterGeneratePage = [&](TExcelFile&) {
    // The groups are named by the fields, even where a tag or band uses a caption, so the mixed
    // spellings below share one set of components.
    for (const char* name : {"Aregiongroup", "dsrcAregiongroup", "Aregiondetail", "Aregioncitygroup",
                             "dsrcAregioncitygroup", "Aregioncitydetail"})
      if (!module.FindComponent(name)) missing.emplace_back(name);
  };
  all.Open();
  all.FieldByName("region").DisplayLabel = "地区";
  all.FieldByName("id").DisplayLabel = "编号";
  Draw({"#$A$$地区##地区", "|#$A$$地区$$city##city", "||#$A$$region$$city##编号*10"},
       {{"__A地区group__", 1, 3}, {"__A地区citygroup__", 2, 3}, {"__Aregioncitydetail__", 3, 3}});
  EXPECT_EQ(Run(), (TRows{"south", "|b", "||110", "||330", "|a", "||320", "north", "|x", "||120", "", "|n",
                          "||310"}));
  EXPECT_THAT(missing, testing::IsEmpty());
}

TEST_F(Groups, OfADetailFollowItsMasterByParameterOrByFilter) {
  const TRows expected = {"张三", "|south", "||11", "|north", "||12", "Li",
                          "Wang", "",       "||31", "|south", "||32", "||33"};
  Draw({"##C##name", "|#$T$$region##region", "||#$T$$region##id"},
       {{"__C__", 1, 3}, {"__Tregiongroup__", 2, 3}, {"__Tregiondetail__", 3, 3}});
  EXPECT_EQ(Run(), expected);

  trades.Open("select * from trades order by id");
  // The new query has no :id, so this filter alone ties the trades to their client. It is set
  // again on each move of clients, and the groups must follow it as they follow a parameter.
  clients.AfterScroll = [&](TDataSet&) { trades.SetFilter("client", clients.Field(0).Value()); };
  EXPECT_EQ(Run(), expected);
}

}  // namespace
}  // namespace vantrel::test
