/*
 * Changes tokens in place and checks them as text or bytes: edits to rows and columns, copies,
 * shared formulas, chart links and records kept as raw bytes. Edit plans are applied through the
 * fixture, which is also the workbook that parses and renders. The cases depend on two
 * distinctions: whether a reference points to the changed sheet, and whether its row and column
 * are fixed or relative.
 */
#include <gtest/gtest.h>

#include "tests/support/failure.h"
#include "tests/workbook/formulas/test_context.h"
#include "workbook/formulas/embedded_formulas.h"

namespace vantrel::test {
namespace {

using enum TAxis;

// Positions count from zero, so Insert(3, 2) puts two lines above row 4.
constexpr TEdit Insert(int at, int count) { return TEdit::Insert({at, at}, at, count); }

class TokenWalk : public testing::Test, public TTestContext {
 protected:
  // The formula stands on sheet 0, so references without a sheet move only when that is the
  // changed one.
  void Edit(TParsedFormula& formula, const TEditPlan& plan, int changedSheet = 0) {
    ShiftFormulaTokens(formula.TokensToMove(), plan, plan.AllSteps(), EditChange(changedSheet, 0));
  }
};

TEST_F(TokenWalk, ReferencesFollowInsertionsAndDeletions) {
  const struct {
    TAxis axis;
    // Applied in order, each counting from the result of the one before. With two rows inserted at
    // 0 and row 2 then deleted, A1 moves to A3 and is lost, A2 moves to A4 and back to A3, and
    // A65535 falls off the end.
    std::vector<TEdit> edits;
    const char* before;
    const char* after;
  } cases[] = {
      {Rows, {TEdit::Delete(5, 1)}, "=A5+A6+$A$7", "=A5+#REF!+$A$6"},
      {Rows, {Insert(3, 2)}, "=SUM(A4:A11,A1:A4,A1:A3,A:A)", "=SUM(A6:A13,A1:A6,A1:A3,A:A)"},
      {Rows,
       {TEdit::Delete(3, 2)},
       "=SUM(A4:A5,A3:A9,A5:A10,A1:A4,A:A)",
       "=SUM(#REF!,A3:A7,A4:A8,A1:A3,A:A)"},
      {Cols, {TEdit::Delete(3, 2)}, "=SUM(D1:E1,C1:I1,E1:J1,A1:D1,1:1)", "=SUM(#REF!,C1:G1,D1:H1,A1:C1,1:1)"},
      {Cols, {Insert(0, 1)}, "=SUM(IV1,A1:IV2,B:B,B1:IV1)", "=SUM(#REF!,A1:IV2,C:C,C1:IV1)"},
      {Rows, {Insert(0, 2), TEdit::Delete(2, 1)}, "=A1+A2+A65535", "=#REF!+A3+#REF!"},
      {Rows,
       {TEdit::Delete(3, 2), Insert(5, 1)},
       "=SUM(A65536:B65536,A9:A65536,A:A)",
       "=SUM(A65535:B65535,A8:A65535,A:A)"},
      {Cols, {TEdit::Delete(3, 2)}, "=SUM(IV1:IV2,F1:IV1)", "=SUM(IT1:IT2,D1:IT1)"},
      {Rows, {Insert(0, 1)}, "=Main!A1+Data!A1+Main:Data!A1", "='Main'!A2+'Data'!A1+'Main:Data'!A1"},
      {Rows, {Insert(0, 1)}, R"(=CHOOSE(A1,"基金",{1},A1:B1 B1))", R"(=CHOOSE(A2,"基金",{1},A2:B2 B2))"},
  };
  for (const auto& [axis, edits, before, after] : cases) {
    // An area loses what is deleted and becomes #REF! when nothing is left: without rows 4 and 5,
    // A3:A9 shrinks to A3:A7 and A4:A5 is gone. One that spans the whole sheet along the axis
    // keeps its size, as A:A does for rows.
    TParsedFormula formula = Parse(before);
    Edit(formula, {axis, edits});
    EXPECT_EQ(Text(formula), after);
  }
}

TEST_F(TokenWalk, OnlyReferencesToTheChangedSheetFollow) {
  TParsedFormula formula = Parse("=A1+Data!A1+SUM(Data!B2:B3)");
  Edit(formula, {Rows, {TEdit::Delete(0, 1)}}, 1);
  EXPECT_EQ(Text(formula), "=A1+'Data'!#REF!+SUM('Data'!B1:B2)");
}

TEST_F(TokenWalk, TheFixedPartsOfOffsetsFollowToo) {
  // The tokens of a conditional format's rule, whose offsets count from the cell that it is applied to.
  const struct {
    TAxis axis;
    TEdit edit;
    const char* before;
    const char* after;
  } kCases[] = {
      {Rows, Insert(0, 2), "4c 00 00 00 40 4c ff ff 02 c0", "4c 02 00 00 40 4c ff ff 02 c0"},  // A$1, A(-1)
      {Cols, Insert(1, 1), "4c 00 00 02 80 4c 00 00 01 c0", "4c 00 00 03 80 4c 00 00 01 c0"},  // $C1, B1
      {Rows, TEdit::Delete(0, 1), "6c 00 00 00 40", "6a 00 00 00 00"},
      {Rows, TEdit::Delete(3, 2), "4d 02 00 05 00 00 40 00 40", "4d 02 00 03 00 00 40 00 40"},
      {Rows, TEdit::Delete(2, 4), "2d 02 00 05 00 00 40 00 40", "2b 00 00 00 00 00 00 00 00"},
  };
  for (const auto& [axis, edit, before, after] : kCases) {
    TParsedFormula formula{Hex(before)};
    Edit(formula, {axis, {edit}});
    EXPECT_EQ(HexOf(formula.tokens), after) << before;
  }
}

TEST_F(TokenWalk, ACopyMovesWhatIsRelative) {
  const auto copied = [&](const char* text, TAxis axis, int offset) {
    TParsedFormula formula = Parse(text);
    OffsetFormulaTokens(formula.tokens, axis, offset, TCopyRule::OnlyRelative);
    return Text(formula);
  };
  EXPECT_EQ(copied("=SUM(A1,$A$1,A$1:$B2,Data!A1,A1:A65536)", Rows, 3),
            "=SUM(A4,$A$1,A$1:$B5,'Data'!A4,A1:A65536)");
  // The relative end of $B:B moves to A, in front of the fixed one, so the two swap and give A:$B.
  EXPECT_EQ(copied("=SUM(A1,$A1,B:$D,$B:B)", Cols, -1), "=SUM(#REF!,$A1,A:$D,A:$B)");
}

TEST_F(TokenWalk, SharedOffsetsBecomeCells) {
  // One row up and one column left; then an area from $A$12 to the cell itself.
  TParsedFormula formula{Hex("4c ff ff ff c0 2d 0b 00 00 00 00 00 00 c0 03")};
  ExpandSharedFormulaTokens(formula.tokens, {10, 2});
  EXPECT_EQ(Text(formula), "=B10+$A11:C$12");
  EXPECT_EQ(HexOf(formula.tokens), "44 09 00 01 c0 25 0a 00 0b 00 00 80 02 40 03");
}

TEST_F(TokenWalk, AnAreaComputedAheadIsNotLeftStale) {
  // The token 46 announces an area computed ahead, whose ten bytes come first in the extra data,
  // before those of the array. Once the references move, that area no longer fits, so token and
  // bytes must go together; otherwise the array would read its values from the wrong place.
  TParsedFormula formula{
      Hex("46 00 00 00 00 0b 00 24 00 00 00 c0 24 01 00 00 c0 11 40 00 00 00 00 00 00 00 03"),
      Hex("01 00 00 00 01 00 00 00 00 00 00 00 00 04 01 00 00 00 00 00 00 00")};
  EXPECT_EQ(Text(formula), "=A1:A2+{TRUE}");
  Edit(formula, {Rows, {Insert(0, 1)}});
  EXPECT_EQ(Text(formula), "=A2:A3+{TRUE}");
  EXPECT_EQ(HexOf(formula.extra), "00 00 00 04 01 00 00 00 00 00 00 00");
}

TEST_F(TokenWalk, AChartLinkMovesAbsoluteReferencesToo) {
  const auto link = [](ByteView tokens) {
    // Six bytes and the length of the tokens come before them, so the functions below must find
    // the tokens at offset 8.
    return ByteWriter().U32(0).U16(0).U16(tokens.size()).Append(tokens).Release();
  };
  TBytes data = link(Parse("=Main!$A$1:$A$10").tokens);
  const TEditPlan plan(Rows, {Insert(0, 1)});
  // The insertion turns $A$1:$A$10 into $A$2:$A$11 and the copy adds three rows. Cells copied with
  // OnlyRelative would have kept these fixed references.
  AdjustLinkForInsert(data, plan, plan.AllSteps(), EditChange(0, 2));
  AdjustLinkForCopy(data, Rows, 3);
  RepointLinkSheets(data, CopyChange(1, 0));
  EXPECT_EQ(data, link(Parse("=Data!$A$5:$A$14").tokens));

  data = link(Hex("18"));
  EXPECT_EQ(FailureOf([&] { AdjustLinkForCopy(data, Rows, 1); }), "Error in Chart formula. Token Id: 0x18");
}

TEST_F(TokenWalk, KeptRecordsFollowADeletedName) {
  // Four layouts, each with a formula of five bytes at a different place. The token, 23 or 43, is
  // followed by a name's number counted from one.
  const std::pair<uint16_t, std::string> cases[] = {
      {rec::kDV, "03 00 00 00 00 00 00 01 00 00 41 00 00 00 00 00 00 05 00 00 00 23 %s 00 00 00 00 00 00 00"},
      {rec::kObj, "15 00 02 00 00 00 04 00 0c 00 05 00 00 00 00 00 23 %s 00 00 00 00 00 00 00 00"},
      {rec::kObj, "0e 00 00 00 13 00 ee 1f 0c 00 05 00 00 00 00 00 23 %s 00 00 00 00 ff ff"},
      {0x087A, "7a 08 00 00 00 00 00 00 00 00 00 00 02 00 05 00 00 00 00 00 00 00 00 00 43 %s 00 00 00"},
  };
  for (const auto& [id, data] : cases) {
    TBaseRecord record(id, Hex(Format(data, "03")));
    // DeletedNames counts from zero: with name 0 gone, 3 in the token becomes 2. The bytes around
    // it must not change.
    RepointKeptRecord(record, {.DeletedNames = {0}});
    EXPECT_EQ(HexOf(record.Bytes()), Format(data, "02"));
  }
}

}  // namespace
}  // namespace vantrel::test
