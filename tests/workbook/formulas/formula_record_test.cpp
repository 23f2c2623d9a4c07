/*
 * Builds records byte by byte, loads them as formulas and compares what comes back as hex or text.
 * Formula and Stream make the input, Load reads it, and Saved and TextOf give the output, with
 * Edit between them where a formula changes. The helpers work on the one cell B5, whose position
 * is also written into the hex strings, so kCell and those bytes have to change together.
 */
#include "workbook/formulas/formula_record.h"

#include <gtest/gtest.h>

#include "tests/support/failure.h"
#include "tests/support/printers.h"
#include "tests/workbook/formulas/test_context.h"

namespace vantrel::test {
namespace {

constexpr TCellPos kCell{4, 1};
// The two ff bytes mark a result that is not a number; the type 00 in front says that its text
// follows in a String record.
constexpr std::string_view kTextResult = "00 00 00 00 00 00 ff ff";
// The double 1.5, lowest byte first: 3f f8 and six zero bytes.
constexpr std::string_view kNumberResult = "00 00 00 00 00 00 f8 3f";
constexpr std::string_view kPointsAtItself = "01 04 00 01 00";

// The formula of B5.
TBaseRecord Formula(std::string_view tokens, std::string_view result = kNumberResult,
                    uint16_t options = 0x02) {
  ByteWriter data;
  data.U16(kCell.row).U16(kCell.col).U16(15).Append(Hex(result)).U16(options).U32(0);
  TParsedFormula{Hex(tokens)}.Write(data);
  return {rec::kFormula, data.Release()};
}

std::string Stream(const TBaseRecordList& records) {
  TRecordWriter out;
  out.Write(records);
  return HexOf(out.Bytes());
}

// Goes through a reader because a formula's text, shared formula, array or table stands in a
// record behind it. The result outlives the bytes read here, so it must own what it keeps.
TFormulaRecord Load(const std::string& stream) {
  const TBytes bytes = Hex(stream);
  TRecordReader reader(bytes);
  TFormulaLoader loader;
  TFormulaRecord formula = loader.Load(reader.LoadRecord(), reader);
  loader.ExpandSharedFormula(formula, kCell);
  return formula;
}

std::string Saved(const TFormulaRecord& formula, bool clearCachedResults = false) {
  TRecordWriter out;
  formula.SaveToStream(out, kCell, 15, clearCachedResults);
  return HexOf(out.Bytes());
}

// The lookup answers with the formula itself, whatever cell it is asked for, so one that points at
// its own block finds it.
std::string TextOf(const TFormulaRecord& formula) {
  return ToUtf8(formula.Text(TTestContext(), 0, kCell, [&](TCellPos) { return &formula; }));
}

void Edit(TFormulaRecord& formula, TAxis axis, TEdit edit) {
  const TEditPlan plan(axis, {edit});
  formula.ApplyEdits(plan, plan.AllSteps(), {0, 0}, kCell);
}

TEST(FormulaRecord, KeepsItsCachedResultUnlessToldToClearIt) {
  const std::pair<std::string_view, TVariant> cases[] = {
      {kNumberResult, 1.5},
      {"01 00 01 00 00 00 ff ff", true},
      {"02 00 07 00 00 00 ff ff", "#DIV/0!"},
      {"02 00 08 00 00 00 ff ff", {}},
      {"03 00 00 00 00 00 ff ff", {}},
  };
  for (const auto& [result, value] : cases) {
    // Loaded with options 0 but compared with the default 02, so the save has to set that bit.
    const TFormulaRecord formula = Load(Stream({Formula("1d 01", result, 0)}));
    EXPECT_EQ(formula.CachedValue(), value);
    EXPECT_EQ(Saved(formula), Stream({Formula("1d 01", result)}));
    EXPECT_EQ(Saved(formula, true), Stream({Formula("1d 01", "02 00 00 00 00 00 ff ff")}));
  }
  // 15000 ten-thousandths are 1.5, the number in the expected record.
  EXPECT_EQ(Saved(TFormulaRecord({Hex("1d 01")}, TCurrency{15000})), Stream({Formula("1d 01")}));
  EXPECT_TRUE(TFormulaRecord({Hex("1d 01")}, "text").CachedValue().IsEmpty());
}

TEST(FormulaRecord, ALongTextResultSurvivesASave) {
  // Three bytes of string header and 4109 units of two bytes make 8221, so the limit of 8224 bytes
  // for a record falls inside the surrogate pair. The input is one oversized record; saving has to
  // split it and loading has to join it again.
  const std::u16string text = std::u16string(4109, 'x') + u"😀" + std::u16string(9000, 'y');
  ByteWriter result;
  TExcelString::CreateFromText(text).SaveToStream(result, TStrLenLength::Word);
  TRecordWriter stream;
  stream.Write(Formula("1d 01", kTextResult));
  stream.Header(rec::kString, result.Size()).Append(result.Bytes());

  const TFormulaRecord formula = Load(Saved(Load(HexOf(stream.Bytes()))));
  EXPECT_EQ(formula.CachedValue(), text);
  EXPECT_EQ(Saved(formula, true), Stream({Formula("1d 01", "02 00 00 00 00 00 ff ff")}));
}

TEST(FormulaRecord, ASharedFormulaBecomesAPlainOne) {
  // The token 4c holds offsets: ff ff is one row up and 00 the same column, which from B5 gives
  // B4, row 3 and column 1 in the expected 44 token.
  const TBaseRecord shared(rec::kShrFmla, Hex("04 00 09 00 01 01 00 06 05 00 4c ff ff 00 c0"));
  EXPECT_EQ(Saved(Load(Stream({Formula(kPointsAtItself, kNumberResult, 0x08), shared}))),
            Stream({Formula("44 03 00 01 c0")}));
}

TEST(FormulaRecord, AnArrayFormulaFollowsEditsAndCopies) {
  const auto array = [](const char* anchor, const char* block, const char* reference,
                        std::string_view result) {
    return Stream({Formula(anchor, result),
                   {rec::kArray, Hex(fmt::format("{} 00 00 00 00 00 00 05 00 {}", block, reference))}});
  };
  TFormulaRecord formula =
      Load(array("01 04 00 01 00", "04 00 05 00 01 02", "64 00 00 00 c0", kNumberResult));
  // Two rows above move the anchor, the block and the reference alike: 4 becomes 6, 4 to 5 becomes
  // 6 to 7, and A1 becomes A3. The copy then goes three columns right and loses its cached result,
  // while the formula it came from must stay as it was.
  Edit(formula, TAxis::Rows, TEdit::Insert({0, 0}, 0, 2));
  TFormulaRecord copy = formula;
  copy.AdjustForCopy(TAxis::Cols, 3, kCell, {1, 1});

  EXPECT_EQ(Saved(formula), array("01 06 00 01 00", "06 00 07 00 01 02", "64 02 00 00 c0", kNumberResult));
  EXPECT_EQ(Saved(copy),
            array("01 06 00 04 00", "06 00 07 00 04 05", "64 02 00 03 c0", "02 00 00 00 00 00 ff ff"));
  EXPECT_EQ(TextOf(copy), "{=D3}");
  // Row 6 now holds the anchor, which cannot go while the formula stays. The message counts from
  // one and names the cell passed in, still B5.
  EXPECT_EQ(FailureOf([&] { Edit(formula, TAxis::Rows, TEdit::Delete(6, 1)); }),
            "Formula at Row 5, column 2 is not supported. Token Id: 0x 1");
}

TEST(FormulaRecord, ATableFollowsItsInputCells) {
  const auto table = [](const char* rest) {
    return Load(
        Stream({Formula("02 04 00 01 00"), {rec::kTable, Hex(std::string("04 00 05 00 01 02 ") + rest)}}));
  };
  EXPECT_EQ(TextOf(table("04 00 00 00 02 00 00 00 00 00")), "{=TABLE(C1,)}");
  EXPECT_EQ(TextOf(table("00 00 00 00 02 00 00 00 00 00")), "{=TABLE(,C1)}");

  // The second input is row fffe, so A65535; two more rows push it off the sheet and it is saved
  // as ff ff ff ff. The options 0c, for two inputs, come out as 0f.
  TFormulaRecord formula = table("0c 00 00 00 02 00 fe ff 00 00");
  Edit(formula, TAxis::Rows, TEdit::Insert({0, 0}, 0, 2));
  EXPECT_EQ(TextOf(formula), "{=TABLE(C3,#REF!)}");
  EXPECT_TRUE(Saved(formula).ends_with("06 00 07 00 01 02 0f 00 02 00 02 00 ff ff ff ff"));
}

TEST(FormulaRecord, BadRecordsGetTheirMessages) {
  EXPECT_EQ(FailureOf([] { Load("06 00 04 00 00 00 00 00"); }), "Record with ID 0x6 is invalid");
  EXPECT_EQ(FailureOf([] {
              Load(Stream({Formula("18")})).AdjustForCopy(TAxis::Rows, 1, {0, 0}, {0, 0});
            }),
            "Formula at Row 1, column 1 is not supported. Token Id: 0x18");
  EXPECT_EQ(FailureOf([] { TextOf(Load(Stream({Formula("44 00")}))); }), "Error reading record");
  EXPECT_EQ(FailureOf([] {
              Load(Stream({Formula(kPointsAtItself)})).Text(TTestContext(), 0, kCell, [](TCellPos) {
                return nullptr;
              });
            }),
            "Can't find Shared Formula");
  // The formula found at the anchor has no array or table and points at itself again, which must
  // end in an error and not in endless lookups.
  EXPECT_EQ(FailureOf([] { TextOf(Load(Stream({Formula(kPointsAtItself)}))); }),
            "Formula at Row 5, column 2 is not supported. Token Id: 0x 1");
}

}  // namespace
}  // namespace vantrel::test
