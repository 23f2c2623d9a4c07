/*
 * Checks where a TEditPlan takes spans of lines and single lines. A table gives the rules at the
 * borders of an edit and of the sheet. Random plans then compare the plan's combined answers with
 * a plain model that takes one edit after another: FollowArea and FollowLine against plans of a
 * single edit, Replay against a loop over all items for each edit.
 */
#include "workbook/records/edit_plan.h"

#include <random>

#include <gtest/gtest.h>

namespace vantrel::test {
namespace {

TEST(EditPlan, AreasShrinkStretchAndVanish) {
  struct TCase {
    const char* name;
    TEdit edit;
    TSpan before;
    std::optional<TSpan> after;
  };
  const TEdit insert = TEdit::Insert({0, 1}, 3, 1);
  const TEdit remove = TEdit::Delete(3, 2);
  // A span pushed beyond the last row vanishes whole instead of being cut off. One that ends at
  // the last row keeps that end if it covers all the deleted lines, as {3, kMaxRow} does; {4,
  // kMaxRow} has lost its start, so its end moves up like that of any other span.
  const TCase cases[] = {
      {"moved", insert, {3, 10}, TSpan{5, 12}},
      {"stretched", insert, {2, 3}, TSpan{2, 5}},
      {"whole column kept", insert, {0, kMaxRow}, TSpan{0, kMaxRow}},
      {"whole column kept when lines go before it",
       TEdit::Insert({9, 9}, 0, 2),
       {0, kMaxRow},
       TSpan{0, kMaxRow}},
      {"pushed off the sheet", insert, {9, kMaxRow - 1}, std::nullopt},
      {"all deleted", remove, {3, 4}, std::nullopt},
      {"start deleted", remove, {4, 9}, TSpan{3, 7}},
      {"end deleted", remove, {1, 4}, TSpan{1, 2}},
      {"whole column not shortened", remove, {0, kMaxRow}, TSpan{0, kMaxRow}},
      {"last row moved whole", remove, {kMaxRow, kMaxRow}, TSpan{kMaxRow - 2, kMaxRow - 2}},
      {"to the last row moved whole", remove, {9, kMaxRow}, TSpan{7, kMaxRow - 2}},
      {"to the last row, start deleted", remove, {4, kMaxRow}, TSpan{3, kMaxRow - 2}},
      {"to the last row, inner lines deleted", remove, {3, kMaxRow}, TSpan{3, kMaxRow}},
  };
  for (const auto& [name, edit, before, after] : cases) {
    EXPECT_EQ(TEditPlan(TAxis::Rows, {edit}).FollowArea(before, {0, 1}), after) << name;
  }
}

// Along the columns, where random edits soon reach the edge of the sheet.
class RandomPlan : public testing::Test {
 protected:
  int Draw(int low, int high) { return std::uniform_int_distribution(low, high)(dice); }

  TSpan DrawSpan() {
    const int first = Draw(0, kMaxCol);
    // The first factor is 0 in about half the draws, which makes single columns as frequent as
    // longer spans.
    return {first, std::min(first + Draw(0, 1) * Draw(0, 80), kMaxCol)};
  }

  std::vector<TEdit> DrawEdits() {
    std::vector<TEdit> edits(Draw(0, 40));
    for (TEdit& edit : edits) {
      const int at = Draw(10, 200);
      // The source has one to three lines and starts at least three before the insertion point or
      // not before it, so the point never falls inside the source. As the point is 10 or more, the
      // source cannot start below 0.
      const TSpan source = TSpan{0, Draw(0, 2)}.Moved(Draw(0, 1) ? at - Draw(3, 9) : at + Draw(0, 5));
      edit = Draw(0, 2) ? TEdit::Insert(source, at, Draw(1, 2)) : TEdit::Delete(at, Draw(1, 6));
    }
    return edits;
  }

  // With a fixed seed a failing round comes up again on the next run.
  std::mt19937 dice{1};
};

TEST_F(RandomPlan, ReferencesEndWhereSingleEditsTakeThem) {
  for (int round = 0; round < 5000; ++round) {
    const TEditPlan plan(TAxis::Cols, DrawEdits());
    const size_t end = Draw(0, static_cast<int>(plan.Edits().size()));
    // The steps run from begin up to but not including end; if both are equal, the span has to
    // come back unchanged.
    const TSteps steps{static_cast<size_t>(Draw(0, static_cast<int>(end))), end};
    const TSpan start = DrawSpan();
    std::optional<TSpan> area = start;
    std::optional<int> line = start.first;
    for (size_t step = steps.begin; step < steps.end; ++step) {
      const TEditPlan single(TAxis::Cols, {plan.Edits()[step]});
      // Once gone, a span stays gone: later edits are not applied to it.
      if (area) area = single.FollowArea(*area, single.AllSteps());
      if (line) line = single.FollowLine(*line, single.AllSteps());
    }
    ASSERT_EQ(plan.FollowArea(start, steps), area) << round;
    ASSERT_EQ(plan.FollowLine(start.first, steps), line) << round;
  }
}

TEST_F(RandomPlan, ReplayGivesWhatEveryEditOnEveryItemGives) {
  const auto apply = [](TSpan& span, const TEdit& edit, size_t, std::vector<TSpan>& copies) {
    // This has to be asked before the move, because the source is given in the line numbers from
    // before the edit.
    const bool copied = edit.source.Contains(span);
    const std::optional<TSpan> moved = edit.shift.Moved(span);
    if (!moved || moved->last > kMaxCol) return false;
    span = *moved;
    // The copies are offset from the moved span, since CopyOffset counts from where the source
    // ends up.
    for (int copy = 0; copied && copy < edit.copies; ++copy)
      copies.push_back(span.Moved(edit.CopyOffset(copy)));
    return true;
  };
  for (int round = 0; round < 1000; ++round) {
    const TEditPlan plan(TAxis::Cols, DrawEdits());
    std::vector<TSpan> replayed(30);
    std::ranges::generate(replayed, [&] { return DrawSpan(); });
    std::vector<TSpan> expected = replayed;
    for (const TEdit& edit : plan.Edits()) {
      std::vector<TSpan> kept, copies;
      for (TSpan span : expected) {
        if (apply(span, edit, 0, copies)) kept.push_back(span);
      }
      expected = kept;
      // Copies go behind all the kept items, so the order is compared too, and the next edit meets
      // them like any other item.
      expected.insert(expected.end(), copies.begin(), copies.end());
    }
    plan.Replay(replayed, std::identity(), apply);
    ASSERT_EQ(replayed, expected) << round;
  }
}

}  // namespace
}  // namespace vantrel::test
