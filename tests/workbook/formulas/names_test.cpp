/*
 * Follows defined names through adding, replacing, loading, saving and changes to the sheets.
 * Names() shows the list in its stored order, which matters because formulas refer to names by
 * their place in it. A change to names or sheets therefore has a second half: the change it yields
 * must be applied to the tokens of the formulas as well.
 */
#include <gmock/gmock.h>

#include "tests/support/failure.h"
#include "tests/workbook/formulas/test_context.h"

namespace vantrel::test {
namespace {

using testing::ElementsAre;

class DefinedNames : public testing::Test {
 protected:
  TTestContext book;
};

TEST_F(DefinedNames, MustNotLookLikeAnythingElse) {
  int options = 0;
  // ABC1 is allowed because the columns end at IV, so it cannot be a cell, while A1 and IV65536
  // can.
  for (const char16_t* valid : {u"Print_Area", u"C", u"AB", u"ABC1", u"A_1", u"__MAIN__", u"金额", u"µ"})
    EXPECT_TRUE(IsValidDefinedName(valid, options)) << ToUtf8(valid);
  for (const char16_t* invalid : {u"", u"R", u"r", u"A1", u"IV65536", u"a.b", u"a b", u"1a", u"?a", u"a§"})
    EXPECT_FALSE(IsValidDefinedName(invalid, options)) << ToUtf8(invalid);
  EXPECT_EQ(options, 0);
}

TEST_F(DefinedNames, AreAddedOrReplacedInPlace) {
  book.AddDefinedName({u"Band", u"=A1"});
  book.AddDefinedName({u"Band", u"A1:B2,D:D", 0, 2});
  // Names are matched without regard to case: this replaces the first Band in its place and brings
  // its own spelling, but leaves the Band of the second sheet alone.
  book.AddDefinedName({u"BAND", u"=基金!C3"});
  // The character 6 is the stored form of Print_Area, so the next line replaces this name and adds
  // no second one.
  EXPECT_TRUE(book.AddDefinedName({u"\6", u"=A1", 0, 1}));
  EXPECT_TRUE(book.AddDefinedName({u"print_area", u"=B2", 0, 1}));
  EXPECT_EQ(FailureOf([&] { book.AddDefinedName({u"A1", u"=1"}); }), R"(Invalid named range: "A1")");
  // Neither a bad formula nor a sheet beyond the fourth may touch the Band that is already there.
  EXPECT_THROW(book.AddDefinedName({u"Band", u"=1+"}), Exception);
  EXPECT_THROW(book.AddDefinedName({u"Band", u"=1", 0, 5}), Exception);
  EXPECT_THAT(book.Names(), ElementsAre("BAND='基金'!$C$3", "2:Band='Data'!$A$1:$B$2,'Data'!$D:$D",
                                        "1:Print_Area='Main'!$B$2"));
}

TEST_F(DefinedNames, TellAndChangeTheirArea) {
  book.AddDefinedName({u"Cell", u"=Data!C8+1"});
  book.AddDefinedName({u"Number", u"=1"});
  TNameRecord& cell = book.DefinedNames.At(0);
  TNameRecord& number = book.DefinedNames.At(1);
  const auto area = [&](const TNameRecord& name) {
    return std::vector{name.GetNameRefSheet(book.ExternalRefs), name.GetNameR1(), name.GetNameR2(),
                       name.GetNameC1(), name.GetNameC2()};
  };
  EXPECT_THAT(area(cell), ElementsAre(1, 7, 7, 2, 2));
  for (TNameRecord* name : {&cell, &number}) {
    // Makes an area out of a single cell: C8 becomes rows 7 to 300 and columns 0 to 2, counted
    // from zero. Number has no reference, so the setters leave it alone and its area reads as -1
    // throughout.
    name->SetNameR2(300);
    name->SetNameC1(0);
  }
  // Two rows deleted above the area take 7 to 5 and 300 to 298; the +1 behind the reference has to
  // survive.
  book.DefinedNames.ApplyEdits({TAxis::Rows, {TEdit::Delete(0, 2)}}, book.EditChange(1, 1));
  EXPECT_THAT(area(cell), ElementsAre(1, 5, 298, 0, 2));
  EXPECT_THAT(area(number), testing::Each(-1));
  EXPECT_THAT(book.Names(), ElementsAre("Cell='Data'!$A$6:$C$299+1", "Number=1"));
}

TEST_F(DefinedNames, AreWrittenAsTheyWereRead) {
  TRecordWriter stream;  // the name "é" with an unknown token and a description, and its comment
  stream.Write(rec::kName, Hex("00 00 00 01 01 00 00 00 00 00 00 01 00 00 00 e9 18 00 64"));
  stream.Write(0x0894, Hex("01 02"));
  TRecordReader reader(stream.Bytes());
  book.DefinedNames.Load(reader.LoadRecord(), reader);

  TRecordWriter saved;
  book.DefinedNames.SaveToStream(saved);
  EXPECT_EQ(HexOf(saved.Bytes()), HexOf(stream.Bytes()));
  // An unknown token can be kept as bytes, but not edited, since its length and references are not
  // known.
  EXPECT_EQ(FailureOf([&] {
              book.DefinedNames.ApplyEdits({TAxis::Rows, {TEdit::Delete(0, 1)}}, {0, 0});
            }),
            R"(Error in Worksheet name: "é". Token Id: 0x18)");
}

TEST_F(DefinedNames, GoAlongWithACopiedSheet) {
  book.AddDefinedName({u"Both", u"=Data!A1"});
  book.AddDefinedName({u"Both", u"=A2", 0, 2});
  book.AddDefinedName({u"Global", u"=Data!A3"});
  book.AddDefinedName({u"Other", u"=A4", 0, 3});
  TParsedFormula formula = ParseCellFormula(u"=Global+Data!A1+Main!A1", book, 1);

  book.Sheets.insert(book.Sheets.begin(), u"Copy");
  // Data is sheet 1 here, but 2 in CopyChange below, because the copy in front of it has moved it.
  // The copy gets its own Both from the one local to Data, which hides the global one, and a local
  // version of Global, which refers to Data.
  book.FollowInsertedSheets(1, 0, 1);
  EXPECT_THAT(book.Names(), ElementsAre("Both='Data'!$A$1", "3:Both='Data'!$A$2", "Global='Data'!$A$3",
                                        "4:Other='基金'!$A$4", "1:Both='Copy'!$A$2", "1:Global='Copy'!$A$3"));
  RepointFormulaSheets(formula.tokens, book.CopyChange(0, 2));
  EXPECT_EQ(book.Text(formula, 1), "='Copy'!Global+'Copy'!A1+'Main'!A1");
}

TEST_F(DefinedNames, DeletingSomeKeepsTheUsesOfTheOthersRight) {
  book.AddOtherBook(u"Book.xls");
  book.AddDefinedName({u"First", u"=1"});
  book.AddDefinedName({u"OnData", u"=2", 0, 2});
  book.AddDefinedName({u"Later", u"=Data!A1", 0, 3});
  book.AddDefinedName({u"Last", u"=First+基金!Later"});
  TParsedFormula formula = book.Parse("=First+Last+Data!OnData+基金!Later");
  // Appends the name Total of the other workbook and a plus. Its number counts in that workbook's
  // list, so deleting names here must not change it.
  formula.tokens = ByteWriter().Append(formula.tokens).Append(Hex("59 01 00 01 00 00 00 03")).Release();

  // Apply this change before the sheet goes: the next one numbers the names as they stand after
  // First has left the list.
  RepointFormulaSheets(formula.tokens, book.DeleteDefinedName(0));
  book.Sheets.erase(book.Sheets.begin() + 1);
  RepointFormulaSheets(formula.tokens, book.FollowDeletedSheets(1, 1));
  EXPECT_EQ(book.Text(formula), "=#REF!+Last+#REF!+'基金'!Later+'Book.xls'!Total");
  // Later belonged to the third sheet and now belongs to the second; OnData went with its sheet.
  EXPECT_THAT(book.Names(), ElementsAre("2:Later=#REF!$A$1", "Last=#REF!+'基金'!Later"));
  EXPECT_EQ(book.DefinedNames.At(0).GetNameRefSheet(book.ExternalRefs), -1);
}

}  // namespace
}  // namespace vantrel::test
