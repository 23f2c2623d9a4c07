/*
 * Checks how pictures, notes, connectors and charts follow when rows or columns are inserted,
 * copied, deleted or resized. A test fills a sheet, applies edits and compares the pictures'
 * corners or the saved drawing. For states that the sheet's own calls are not used to make, it
 * changes the saved records through TTrees and loads them into a new sheet. The last test applies
 * random edits both as one plan and one by one, and expects the same drawing from both.
 */
#include <random>

#include <gmock/gmock.h>

#include "tests/workbook/drawing/test_sheet.h"

namespace vantrel::test {
namespace {

using testing::ElementsAre;

/// The corners of each picture along one axis, as "line+offset".
std::string Corners(const TTestSheet& sheet, TAxis axis = TAxis::Rows) {
  std::string text;
  for (int i = 0; i < sheet.drawing.PictureCount(); ++i) {
    const TPictureAnchor a = sheet.drawing.GetPictureAnchor(i);
    text += i > 0 ? ", " : "";
    text += axis == TAxis::Rows ? Format("%d+%d %d+%d", a.Row1, a.Dy1, a.Row2, a.Dy2)
                                : Format("%d+%d %d+%d", a.Col1, a.Dx1, a.Col2, a.Dx2);
  }
  return text;
}

TEST(Anchors, FollowAnEditAsTheirKindSays) {
  // Row 20 holds no picture, so its two copies before row 5 only push things down. The band of
  // rows 5 and 6 can take a picture along when it is copied.
  const TEdit twoAtFive = TEdit::Insert({20, 20}, 5, 2);
  const TEdit bandTwice = TEdit::Insert({5, 6}, 7, 2);
  const struct {
    const char* name;
    TPictureAnchorType type;
    TSpan rows;
    TEdit edit;
    const char* expected;
  } cases[] = {
      {"stretches", kStretches, {3, 6}, twoAtFive, "3+100 8+200"},
      {"keeps its size", kMoves, {3, 6}, twoAtFive, "3+100 6+200"},
      {"moves", kMoves, {5, 6}, twoAtFive, "7+100 8+200"},
      {"stays", kStays, {5, 6}, twoAtFive, "5+100 6+200"},
      {"stops at the end", kStretches, {65530, 65534}, twoAtFive, "65532+100 65535+200"},
      {"is cut off at the end", kMoves, {65532, 65534}, twoAtFive, "65534+100 65535+255"},
      {"loses its top", kStretches, {3, 6}, TEdit::Delete(2, 3), "2+0 3+200"},
      {"loses its bottom", kStretches, {1, 3}, TEdit::Delete(2, 3), "1+100 2+0"},
      {"is deleted", kStretches, {2, 4}, TEdit::Delete(2, 3), ""},
      {"outlives its rows", kMoves, {3, 4}, TEdit::Delete(2, 3), "2+100 3+200"},
      {"is copied", kStretches, {5, 6}, bandTwice, "5+100 6+200, 7+100 8+200, 9+100 10+200"},
      {"is copied upwards", kMoves, {5, 5}, TEdit::Insert({5, 6}, 0, 1), "7+100 7+200, 0+100 0+200"},
      {"reaches out of the band", kMoves, {6, 7}, bandTwice, "6+100 7+200"},
      {"is fixed in the band", kStays, {5, 6}, bandTwice, "5+100 6+200"},
  };
  for (const auto& [name, type, rows, edit, expected] : cases) {
    TTestSheet sheet;
    sheet.AddPicture("a", InRows(rows.first, rows.last), type);
    ASSERT_TRUE(sheet.Apply(TAxis::Rows, {edit}));
    EXPECT_EQ(Corners(sheet), expected) << name;
  }
}

TEST(Anchors, KeepTheirSizeOrPlaceWhenLinesAreResized) {
  TTestSheet sheet;
  for (const TPictureAnchorType type : {kStretches, kMoves, kStays})
    sheet.AddPicture("a", InRows(2, 4), type);
  sheet.Resize(TAxis::Rows, 0, 0);
  // Row offsets are in 1/256 of the row's height. The picture that moves is 156 + 256 + 200 = 612
  // units high; 156 fit in row 2, and the other 456 take 228 of the doubled row 3. The one that
  // stays keeps its distance from the top, which was also 612: with row 0 hidden, rows 1 and 2
  // give 512, and the remaining 100 are 50 in row 3.
  sheet.Resize(TAxis::Rows, 3, 2 * TTestSheet::kHeight);
  EXPECT_EQ(Corners(sheet), "2+100 4+200, 2+100 3+228, 3+50 4+200");
  // Column offsets are in 1/1024 of the width. A size of 1.5 columns now takes the halved column 1
  // and the whole of column 2, so it ends at 3+0.
  sheet.Resize(TAxis::Cols, 1, TTestSheet::kWidth / 2);
  EXPECT_EQ(Corners(sheet, TAxis::Cols), "1+0 2+512, 1+0 3+0, 1+0 3+0");

  sheet.Resize(TAxis::Rows, 0, TTestSheet::kHeight);
  sheet.Resize(TAxis::Rows, 3, TTestSheet::kHeight);
  EXPECT_EQ(Corners(sheet), "2+100 4+200, 2+100 4+200, 2+100 4+200");
}

TEST(Anchors, AFlagOfOneMovesButIsNeitherCopiedNorDeletedWithABand) {
  const struct {
    const char* name;
    TEdit edit;
    const char* expected;
  } cases[] = {
      {"moves", TEdit::Insert({20, 20}, 0, 2), "7+100 8+200"},
      {"is not copied", TEdit::Insert({5, 6}, 7, 2), "5+100 6+200"},
      {"outlives its rows", TEdit::Delete(4, 4), "4+100 5+200"},
  };
  for (const auto& [name, edit, expected] : cases) {
    TTestSheet source;
    source.AddPicture("a", InRows(5, 6), kMoves);
    TTrees trees(source.Saved());
    // The flag is the first word of the anchor. It is set in the saved bytes, and the sheet under
    // test is loaded from them.
    trees.Part(1, escher::kClientAnchor).Bytes().SetU16(0, 1);
    TTestSheet sheet(trees.Saved());
    ASSERT_TRUE(sheet.Apply(TAxis::Rows, {edit}));
    EXPECT_EQ(Corners(sheet), expected) << name;
    EXPECT_EQ(sheet.drawing.GetPictureAnchor(0).Flag, 1) << name;
  }
}

TEST(Anchors, FillingRowAfterRowMeasuresEachRowOnlyAFewTimes) {
  constexpr int kRows = 2000;
  TTestSheet sheet;
  for (int row = 0; row < kRows; ++row) {
    sheet.Resize(TAxis::Rows, row, 600);
    sheet.AddPicture("a", InRows(row, row), kStays);
  }
  sheet.Saved();
  // Measuring from the top for each picture would take about two million measurements; the limit
  // is 10000.
  EXPECT_LT(sheet.measured, 5 * kRows);
}

TEST(Connectors, AreCopiedAndDeletedWithTheirShapes) {
  TTestSheet source;
  // The shapes get the ids 1025 to 1027 in this order, so the connector 1027 lies in row 2,
  // between its two ends in rows 1 and 3.
  for (const int row : {1, 3, 2}) source.AddPicture("a", InRows(row, row));
  TTrees trees(source.Saved());
  trees.Connect(1, 2, 3);
  TTestSheet sheet(trees.Saved());
  const auto rules = [&] {
    const TTrees saved(sheet.Saved());
    std::vector<std::vector<uint32_t>> all;
    // The rules are in the drawing's last child, whose header also holds their number.
    for (const TEscherRecord& rule : saved.drawing.children.back().children) all.push_back(Words(rule));
    EXPECT_EQ(saved.drawing.children.back().header.instance, all.size());
    return all;
  };

  // Row 3 is not in the band, so the copied connector 1029 has the copy 1028 at one end and
  // nothing, 0, at the other.
  sheet.Apply(TAxis::Rows, {TEdit::Insert({1, 2}, 10, 1)});
  EXPECT_THAT(rules(),
              ElementsAre(ElementsAre(2, 1025, 1026, 1027, 0, 0), ElementsAre(4, 1028, 0, 1029, 0, 0)));
  // Row 11 holds the copied connector, and its rule goes with it. Row 1 holds only an end, so that
  // rule stays with a 0. The lower row is deleted first because deleting row 1 would shift it.
  sheet.Apply(TAxis::Rows, {TEdit::Delete(11, 1), TEdit::Delete(1, 1)});
  EXPECT_THAT(rules(), ElementsAre(ElementsAre(2, 0, 1026, 1027, 0, 0)));
}

TEST(Charts, ACopyShowsItsOwnRowsAndAllFollowOtherSheets) {
  TTestSheet source;
  source.AddPicture("a", InRows(2, 2));
  TTrees trees(source.Saved());
  trees.MakeChart(1, 1);
  TTestSheet sheet(trees.Saved());
  // The links to row 1 become 1, 3 and 5 through the copies, and 0, 2 and 4 through the deletion.
  // The ten rows then inserted before row 1 of the other sheet leave 0 alone and make the others
  // 12 and 14.
  sheet.Apply(TAxis::Rows, {TEdit::Insert({1, 2}, 3, 2), TEdit::Delete(0, 1)});
  sheet.drawing.ShiftForOtherSheet({TAxis::Rows, {TEdit::Insert({0, 0}, 1, 10)}}, {});

  std::vector<uint32_t> links;
  for (const TBaseRecord& piece : Pieces(sheet.Saved())) {
    if (piece.Id() == rec::kBof) links.push_back(piece.Bytes().U32(0));
  }
  EXPECT_THAT(links, ElementsAre(0, 12, 14));
  EXPECT_EQ(Corners(sheet), "1+100 1+200, 3+100 3+200, 5+100 5+200");
}

TEST(Plans, AreTakenSinglyOnlyWhenACopyHangsOnSizesInBetween) {
  TTestSheet sheet;
  sheet.AddPicture("a", InRows(2, 3), kMoves);
  const TEdit through = TEdit::Insert({2, 2}, 3, 1);
  // The picture keeps its size, so whether it still ends within rows 0 to 3 after the first edit
  // depends on the height of the new row. Only then is it known whether the second edit copies it.
  EXPECT_FALSE(sheet.Apply(TAxis::Rows, {through, TEdit::Insert({0, 3}, 4, 1)}));
  EXPECT_TRUE(sheet.Apply(TAxis::Rows, {through, through, TEdit::Insert({0, 2}, 3, 1)}));
}

class TDice {
 public:
  explicit TDice(unsigned seed) : FEngine(seed) {}
  // Gives 0 to count - 1, so count must be above 0. The engine's sequence is fixed by the C++
  // standard, which keeps a reported seed repeatable.
  int operator()(int count) { return static_cast<int>(FEngine() % count); }

 private:
  std::mt19937 FEngine;
};

constexpr int kLines = 16;

TBytes RandomDrawing(TDice& dice) {
  TTestSheet sheet;
  const auto place = [&] {
    const int row = dice(kLines), col = dice(kLines);
    // The second corner may fall in the same line as the first with a smaller offset, so pictures
    // turned inside out are tried too.
    return TImageProperties{col,           dice(1025), row,           dice(256),
                            col + dice(3), dice(1025), row + dice(4), dice(256)};
  };
  for (int i = 0; i < 5; ++i) sheet.AddPicture(std::to_string(dice(3)), place(), TPictureAnchorType(dice(3)));
  for (int i = 0; i < 3; ++i) sheet.notes.AddNote(dice(kLines), dice(kLines), place(), u"note");
  TTrees trees(sheet.Saved());
  trees.MakeChart(1, dice(kLines));
  trees.Connect(2, 3, 4);
  return trees.Saved();
}

TEdit RandomEdit(TDice& dice) {
  const int first = dice(kLines);
  if (dice(3) == 0) return TEdit::Delete(first, 1 + dice(3));
  const TSpan source{first, first + dice(6)};
  return TEdit::Insert(source, dice(4) == 0 ? dice(first + 1) : source.last + 1 + dice(2), 1 + dice(2));
}

TEST(Plans, GiveWhatTheirEditsGiveOneByOne) {
  constexpr int kTrials = 1500;
  int followed = 0;
  for (int seed = 0; seed < kTrials; ++seed) {
    TDice dice(seed);
    const TAxis axis = dice(4) == 0 ? TAxis::Cols : TAxis::Rows;
    const TBytes saved = RandomDrawing(dice);
    TTestSheet together(saved), singly(saved);
    for (int line = 0; line < kLines; ++line) {
      // A size of 0 hides the line, which happens about once in five.
      const int size = dice(5) * 150;
      together.Resize(axis, line, size);
      singly.Resize(axis, line, size);
    }
    std::vector<TEdit> edits(2 + dice(8));
    for (TEdit& edit : edits) {
      edit = RandomEdit(dice);
      ASSERT_TRUE(singly.Apply(axis, {edit}));
    }
    // A plan that cannot be taken as a whole is skipped; the count at the end makes sure that more
    // than half were really compared.
    if (!together.Apply(axis, edits)) continue;
    ++followed;
    // The corners come first because they make a readable message; the saved bytes then cover
    // everything else.
    ASSERT_EQ(Corners(together, axis), Corners(singly, axis)) << "seed " << seed;
    ASSERT_TRUE(together.Saved() == singly.Saved()) << "seed " << seed;
  }
  EXPECT_GT(followed, kTrials / 2);
}

}  // namespace
}  // namespace vantrel::test
