/*
 * Checks both directions between formula text and tokens: text that survives a round trip, the
 * exact bytes and classes of the tokens, the messages for bad input, and tokens that the parser
 * would not write itself. The fixture is both the test and the workbook, so the tests call Parse
 * and Text directly and pass themselves as the context. Formulas stand on the first sheet, Main,
 * which decides the names they can see without a prefix.
 */
#include <gtest/gtest.h>

#include "tests/support/failure.h"
#include "tests/workbook/formulas/test_context.h"
#include "workbook/formulas/notation/functions.h"

namespace vantrel::test {
namespace {

struct TPair {
  std::string given;
  std::string expected;
};

std::string Repeated(std::string_view text, int count) {
  std::string repeated;
  while (count-- > 0) repeated += text;
  return repeated;
}

class FormulaText : public testing::Test, public TTestContext {
 protected:
  // Each name covers one way of finding it. Local belongs to Data, so from Main it needs that
  // sheet in front. Macro has no formula and can be called like a function. Twin exists twice:
  // from Main the plain word means the one of that sheet, and [0]!Twin the one of the workbook.
  FormulaText() {
    AddDefinedName({u"Rate", u"=0.5"});
    AddDefinedName({u"金额", u"=Data!A1:A9"});
    AddDefinedName({u"Local", u"=B2", 0, 2});
    AddDefinedName({u"Macro"});
    AddDefinedName({u"Twin", u"=1"});
    AddDefinedName({u"Twin", u"=2", 0, 1});
  }
};

TEST_F(FormulaText, ComesBackAsItWasWritten) {
  for (const char* text : {"=1+2*3-4/5^6&7",
                           "=(1+2)*((3))",
                           "=-A1%+-+2",
                           "=2^-1",
                           "=1<2<=3=4>=5>6<>7",
                           "=65535+65536+0.1+1E+100+0.41000000000000003",
                           R"(="say ""基金"""&"")",
                           "=TRUE=FALSE()",
                           "=IF(#N/A,#NULL!,#DIV/0!)&#VALUE!&#REF!&#NAME?&#NUM!",
                           R"(={1,-2.5;"a",TRUE;#N/A,0}+{"b"})",
                           "=IF(A1,,)",
                           "=$A$1+A$2+$IV65536",
                           "=SUM(A:A,$B:C,1:2,$3:$3,A1:A65536)",
                           "=SUM((A1,B2:C3),A1:B9 B2:C3)",
                           "=A1:INDEX(B:B,3)",
                           "=A1,B1",
                           "='Data'!A1+'基金'!B2:C3+'Bob''s sheet'!A:A+'Main:基金'!$A$1+'Data'!#REF!",
                           "=Rate*SUM(金额)+'Data'!Local+Twin+[0]!Twin",
                           "=Macro(A1,2)+Macro()",
                           "=LOG10(PI())+ERROR.TYPE(1)"}) {
    // Parentheses the user typed come back even when they change nothing, as in ((3)), so they
    // must have tokens of their own. 65535 is the largest number that fits the two bytes of an
    // integer token; 65536 has to be stored as a double.
    EXPECT_EQ(Text(Parse(text)), text);
  }
}

TEST_F(FormulaText, IsTidiedUp) {
  // Corners are sorted by column number, not by letters, so AA2:I2 becomes I2:AA2. A dollar sign
  // stays with its own row or column: in c3:$a$1 it moves to the front with A and 1. Names and
  // sheets take the spelling of the workbook.
  const TPair cases[] = {
      {" = sum( a1 ,\n rate ) + true ", "=SUM(A1,Rate)+TRUE"},
      {"=data!c3:$a$1+基金!A1+main:data!A1", "='Data'!$A$1:C3+'基金'!A1+'Main:Data'!A1"},
      {"=A1:Data!B2", "=A1:'Data'!B2"},
      {"=I1 : B1:C3+AA2:I2:I2: V257", "=B1:I1:C3+I2:AA2:I2:V257"},
      {"=.50+1e3+{ +1 , 2 }", "=0.5+1000+{1,2}"},
  };
  for (const auto& [given, expected] : cases) EXPECT_EQ(Text(Parse(given)), expected);
}

TEST_F(FormulaText, GivesTheTokensThatExcelWrites) {
  // The minus sign binds tighter than the power: in -2^3% the 13 comes right after the 2. Jumps in
  // IF and CHOOSE count bytes. In the IF, 07 skips the value 1 (three bytes) and the jump behind
  // it (four); that jump's 0c is one less than the 13 bytes up to the end of the function token.
  // The table of CHOOSE counts from its own start: 6 bytes of table, then 7 for each choice, give
  // 06, 0d and 14.
  const TPair cases[] = {
      {"=-2^3%", "1e 02 00 13 1e 03 00 14 07"},
      {"=1-2-3", "1e 01 00 1e 02 00 04 1e 03 00 04"},
      {"=SUM($B2)", "24 01 00 01 80 19 10 00 00"},
      {"=NOW()", "19 01 00 00 41 4a 00"},
      {"=IF(A1,1,B1)",
       "44 00 00 00 c0 19 02 07 00 1e 01 00 19 08 0c 00 24 00 00 01 c0 19 08 03 00 42 03 01 00"},
      {"=CHOOSE(2,7,8)",
       "1e 02 00 19 04 02 00 06 00 0d 00 14 00 1e 07 00 19 08 0a 00 1e 08 00 19 08 03 00 42 03 64 00"},
      {"=AREAS((A1,B1))", "29 0b 00 24 00 00 00 c0 24 00 00 01 c0 10 15 41 4b 00"},
  };
  for (const auto& [given, expected] : cases) EXPECT_EQ(HexOf(Parse(given).tokens), expected) << given;
}

TEST_F(FormulaText, GivesEachTokenTheClassOfItsPlace) {
  // One letter for each token that has a class, in the order of the tokens, so arguments come
  // before their function. In RVV the first area goes to MAX as a reference, the second is an
  // operand of the plus and wants a value, and the last letter is MAX itself.
  const TPair cases[] = {
      {"=A1:A3", "V"},
      {"=MAX(A1:A3,A1:A3+1)", "RVV"},
      {"=SUMPRODUCT(A1:A3,LEN(A1:A3)*2)", "AAAV"},
      {"=VLOOKUP(A1,B:C,2,A2)", "VRVV"},
      {"=LOOKUP(2,1/A1:A3,B1:B3)", "ARV"},
      {"=MAX(ROUND({1,2},A1))", "AVVV"},
      {"=MMULT(IF(A1,B:B,C:C),{1})", "VRRAAV"},
      {"=ROWS(OFFSET(A1,1,1))", "RRV"},
  };
  for (const auto& [given, expected] : cases) {
    std::string classes;
    // The parsed formula is a temporary that lives until the end of this statement, so the view of
    // its tokens must not be kept beyond it.
    ForEachToken(ByteView(Parse(given).tokens), [&](TPtg ptg, ByteView token) {
      // The class sits in bits 5 and 6 of the first byte: 24 gives 1 and R, 44 gives 2 and V, 64
      // gives 3 and A. Tokens below 20, such as numbers and operators, have none.
      if (ptg >= TPtg::Array) classes += " RVA"[token[0] >> 5];
    });
    EXPECT_EQ(classes, expected) << given;
  }
}

TEST_F(FormulaText, KnowsEveryFunctionInBothDirections) {
  for (uint16_t number = 0; number < 400; ++number) {
    const TFunction* function = FindFunction(number);
    if (!function) continue;
    // The smallest and largest counts are the edges of what the parser accepts; a minimum of 0
    // gives empty parentheses.
    for (const int count : {function->minArguments, function->maxArguments}) {
      const std::string text = fmt::format("={}({})", function->name, fmt::join(std::vector(count, 1), ","));
      EXPECT_EQ(Text(ParseNameFormula(ToUtf16(text), *this, 0)), text);
    }
  }
}

TEST_F(FormulaText, RefusesABadFormulaAndSaysWhere) {
  // Positions count characters from one, with the equals sign as the first: the star behind the
  // two Chinese characters is at 5, although they take six bytes in UTF-8. IW and 65537 lie one
  // past the last column and row, so these words are looked up as names. The %s stands for the
  // whole formula.
  const TPair cases[] = {
      {"1+1", R"(Formula must start with "=": "%s")"},
      {"=1+", R"(Unexpected end of formula: "%s")"},
      {"=金额+*2", R"(Unexpected char "*" at pos 5 on formula: "%s")"},
      {"=1 2", R"(Unexpected char "2" at pos 4 on formula: "%s")"},
      {"=1)", R"x(Unexpected char ")" at pos 3 on formula: "%s")x"},
      {"=A1:2", R"(Unexpected char "2" at pos 5 on formula: "%s")"},
      {"=(1,2)", R"(Unexpected char "," at pos 4 on formula: "%s")"},
      {"={1,2;3}", R"(Unexpected char "}" at pos 8 on formula: "%s")"},
      {"={1;2,3}", R"(Unexpected char "," at pos 6 on formula: "%s")"},
      {"=1E999", R"(Unexpected char "1" at pos 2 on formula: "%s")"},
      {"=\"open", R"(Unterminated string on formula: "%s")"},
      {"=SUM(1,(2)", R"(Missing closing parentheses on formula: "%s")"},
      {"=IW1", R"(Unexpected Identifier: "IW1" on formula "%s")"},
      {"=A65537", R"(Unexpected Identifier: "A65537" on formula "%s")"},
      {"=Local", R"(Unexpected Identifier: "Local" on formula "%s")"},
      {"=SUMM(1)", R"(Function not found: "SUMM" on formula "%s")"},
      {"=EXEC(1)", R"(Function not found: "EXEC" on formula "%s")"},
      {"=Nowhere!A1", "Invalid sheet: Nowhere"},
      {"=MID(1)", R"(Invalid number of parameters to function "MID": Expected 3 and found 1)"},
      {"=IF(1,2,3,4)", R"(Invalid number of parameters to function "IF": Expected 3 and found 4)"},
  };
  for (const TPair& bad : cases)
    EXPECT_EQ(FailureOf([&] { Parse(bad.given); }), Format(bad.expected, bad.given));
}

TEST_F(FormulaText, HasBoundsOnLengthAndNesting) {
  // Deep enough to exhaust the stack if the parser recursed without a limit.
  constexpr int kMany = 100'000;
  // The shorter texts test other bounds. A string token keeps its length in one byte, so 256
  // characters are one too many; the arrays have 1001 rows and 257 columns.
  for (const std::string& text :
       {"=" + Repeated("(", kMany), "=" + Repeated("-", kMany), "=" + Repeated("ABS(", kMany),
        "=1" + Repeated("+1", kMany), "=1" + Repeated("%", kMany), "=1.5" + Repeated("+1.5", 200),
        "=\"" + Repeated("x", 256) + "\"", "={1" + Repeated(";1", 1000) + "}",
        "={1" + Repeated(",1", 256) + "}"}) {
    EXPECT_TRUE(FailureOf([&] { Parse(text); }).starts_with("Formula too long")) << text.substr(0, 10);
  }
}

TEST_F(FormulaText, ShowsTheTokensOfOtherPrograms) {
  // The first formula has no parenthesis tokens, yet its subtractions group to the right, so
  // rendering has to add the parentheses or the value would change.
  const TPair cases[] = {
      {"1e 01 00 1e 02 00 1e 03 00 04 04 13", "=-(1-(2-3))"},
      {"24 00 00 00 c0 24 00 00 01 c0 10 41 4b 00", "=AREAS((A1,B1))"},
      {"19 40 00 02 46 00 00 00 00 05 00 2a 00 00 00 00", "=#REF!"},
  };
  for (const auto& [given, expected] : cases) EXPECT_EQ(Text({Hex(given)}), expected);

  // These lack operands, leave two values behind, or use a function or token that is not known.
  for (const char* broken : {"03", "1e 01 00 1e 01 00", "42 02 04 00", "42 00 ff 00", "41 ff 7f", "18"})
    EXPECT_THROW(Text({Hex(broken)}), ETokenException) << broken;
  // The array claims ff + 1 = 256 columns and ffff + 1 = 65536 rows, but no values follow.
  EXPECT_THROW(Text({Hex("40 00 00 00 00 00 00 00"), Hex("ff ff ff")}), ETruncatedData);
}

TEST(ForeignReferences, AreShownButNotParsed) {
  TTestContext book;
  // The order of these calls fixes the entry numbers in the tokens below: 0 and 1 for the other
  // workbook, 2 for the add-in functions, and 3 for Data, added by parsing a reference to it.
  book.AddOtherBook(u"\1\1Cdir\3Book.xls");
  book.ExternalRefs.AddSupBook({rec::kSupBook, Hex("01 00 01 3a")});
  book.ExternalRefs.AddExternName({rec::kExternName, Hex("00 00 00 00 00 00 05 00 45 44 41 54 45")});
  book.ExternalRefs.AddExternSheet({rec::kExternSheet, Hex("01 00 01 00 fe ff fe ff")});
  book.Parse("=Data!A1");
  // Removes the sheet Data, so entry 3 stays in the table but points nowhere and shows as #REF!.
  book.ExternalRefs.InsertRefSheets(1, -1);

  const TPair cases[] = {
      {"5a 00 00 00 00 00 00", R"(='C:\dir\[Book.xls]Data'!$A$1)"},
      {"59 01 00 01 00 00 00", R"(='C:\dir\Book.xls'!Total)"},
      {"39 02 00 01 00 00 00 1e 07 00 42 02 ff 00", "=EDATE(7)"},
      {"5a 03 00 00 00 00 c0", "=#REF!A1"},
  };
  for (const TPair& foreign : cases) {
    EXPECT_EQ(book.Text({Hex(foreign.given)}), foreign.expected);
    EXPECT_THROW(book.Parse(foreign.expected), EForeignReference) << foreign.expected;
  }
}

}  // namespace
}  // namespace vantrel::test
