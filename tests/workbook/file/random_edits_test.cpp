// Rows and columns are inserted and deleted at random, in the engine and in a plain list of lines.
#include <algorithm>
#include <random>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "tests/support/printers.h"
#include "tests/support/test_workbook.h"
#include "workbook/text_routines.h"

namespace vantrel::test {
namespace {

constexpr int kLines = 20;
constexpr int kEdits = 8;
constexpr int kSeeds = 150;

/// Each line is known by the number that it had at the start, and a copy by that of its source.
struct TLine {
  int number = 0;  // 0 for an empty line
  bool copy = false;
  bool hasValue = false;
};
using TModel = std::vector<TLine>;

// An edit is drawn to fit the model as it stands, so the model must already hold the edits before
// it. At least four lines are needed, or the range of the first line to delete would be empty.
TRowEdit RandomEdit(std::mt19937& dice, const TModel& model) {
  const auto between = [&](int low, int high) { return std::uniform_int_distribution(low, high)(dice); };
  const int lines = static_cast<int>(model.size());
  // About one edit in three deletes. The last line that it can reach is lines - 3 + 2, so a
  // deletion never runs past the end of the model.
  if (between(0, 2) == 0) return TRowEdit::Delete(between(1, lines - 3), between(1, 3));
  const int first = between(1, lines - 2), last = first + between(0, 2), dest = between(1, lines);
  return TRowEdit::InsertAndCopy(first, last, dest > first && dest <= last ? last + 1 : dest, between(1, 3),
                                 between(0, 3) == 0);
}

void Apply(const TRowEdit& edit, TModel& model) {
  if (edit.kind == TRowEdit::TKind::Delete) {
    model.erase(model.begin() + edit.row - 1, model.begin() + edit.row - 1 + edit.count);
    return;
  }
  // The block is taken out before anything is inserted, as an insertion moves the lines and
  // invalidates iterators into the model.
  TModel block(model.begin() + edit.firstRow - 1, model.begin() + edit.lastRow);
  // A copy made with onlyFormulas loses just its value. It keeps the number, because its formula,
  // comment, merged cells and size are still expected.
  for (TLine& line : block) line = {line.number, true, line.hasValue && !edit.onlyFormulas};
  for (int copy = 0; copy < edit.count; ++copy)
    model.insert(model.begin() + edit.row - 1, block.begin(), block.end());
}

/// A workbook whose lines are the rows or the columns of its first sheet. The second sheet refers to each.
class TLinedBook {
 public:
  explicit TLinedBook(bool rows) : FRows(rows) {
    for (int line = 1; line <= kLines; ++line) {
      const auto [row, col] = At(line, 1);
      const auto [nextRow, nextCol] = At(line, 2);
      book->SetActiveSheet(2);
      book->SetCellFormula(line, 1, u"=Sheet1!" + Name(line));
      // Sheet 1 is selected last in each round, so the constructor leaves it active for the edits
      // and checks that follow.
      book->SetActiveSheet(1);
      book->SetCellValue(row, col, line);
      book->SetCellFormula(nextRow, nextCol, u"=" + Name(line));
      book->SetCellComment(row, col, TVariant(line).AsWideText(),
                           {.Col1 = col, .Row1 = row, .Col2 = col, .Row2 = row});
      book->MergeCells(At(line, 3).Row, At(line, 3).Col, At(line, 4).Row, At(line, 4).Col);
      (*book.*(rows ? &TExcelFile::SetRowHeight : &TExcelFile::SetColumnWidth))(line, SizeOf(line));
    }
  }

  void Apply(const TRowEdit& edit) {
    if (edit.kind == TRowEdit::TKind::Delete) {
      (*book.*(FRows ? &TExcelFile::DeleteRows : &TExcelFile::DeleteCols))(edit.row, edit.count);
    } else {
      (*book.*(FRows ? &TExcelFile::InsertAndCopyRows : &TExcelFile::InsertAndCopyCols))(
          edit.firstRow, edit.lastRow, edit.row, edit.count, edit.onlyFormulas);
    }
  }

  void ExpectLike(const TModel& model) {
    // The lines are checked before the second sheet becomes active, because ExpectLine reads from
    // the active one.
    for (int at = 1; at <= std::ssize(model); ++at) ExpectLine(at, model[at - 1]);
    book->SetActiveSheet(2);
    for (int number = 1; number <= kLines; ++number) {
      const auto found =
          std::ranges::find_if(model, [&](TLine line) { return line.number == number && !line.copy; });
      EXPECT_EQ(ToUtf8(book->GetCellFormula(number, 1)),
                "='Sheet1'!" + (found == model.end() ? "#REF!" : ToUtf8(Name(found - model.begin() + 1))));
    }
  }

  TTestWorkbook book{2};

 private:
  // Each starting line has a size of its own, so a size left behind on the wrong line shows.
  static int SizeOf(int number) { return 300 + number; }
  TCellPosition At(int line, int across) const {
    return FRows ? TCellPosition{line, across} : TCellPosition{across, line};
  }
  /// Of the line's first cell.
  std::u16string Name(int line) const {
    return ToUtf16(fmt::format("{}{}", ColumnLetters(At(line, 1).Col), At(line, 1).Row));
  }

  void ExpectLine(int at, TLine line) {
    SCOPED_TRACE(fmt::format("line {}", at));
    const auto [row, col] = At(at, 1);
    const TXlsCellRange merged = book->GetCellMergedBounds(At(at, 3).Row, At(at, 3).Col);
    EXPECT_EQ(book->GetCellValue(row, col), line.hasValue ? TVariant(line.number) : TVariant());
    // The two cells merged across the line give a sum of 1, and a lone cell gives 0, which is what
    // an empty line must show.
    EXPECT_EQ(merged.Bottom - merged.Top + merged.Right - merged.Left, line.number > 0);
    if (line.number == 0) return;
    // Copies too must refer to the first cell of the line where they now stand, not to that of
    // their source.
    EXPECT_EQ(ToUtf8(book->GetCellFormula(At(at, 2).Row, At(at, 2).Col)), ToUtf8(u"=" + Name(at)));
    EXPECT_EQ(ToUtf8(book->GetCellComment(row, col)), std::to_string(line.number));
    EXPECT_EQ(FRows ? book->GetRowHeight(at) : book->GetColumnWidth(at), SizeOf(line.number));
  }

  bool FRows;
};

/// Random edits, and what they leave.
std::pair<std::vector<TRowEdit>, TModel> Scenario(int seed) {
  std::mt19937 dice(seed);
  // The empty lines at the end leave room for deletions: seven of three lines each still leave 7
  // of the 28, enough for RandomEdit to draw the eighth.
  TModel model(kLines + kEdits);
  for (int line = 0; line < kLines; ++line) model[line] = {line + 1, false, true};
  std::vector<TRowEdit> edits;
  while (edits.size() < kEdits) Apply(edits.emplace_back(RandomEdit(dice, model)), model);
  return {edits, model};
}

TEST(RandomEdits, OneByOneFollowTheModel) {
  // The loop ends after the first seed that fails, so the output shows one scenario only.
  for (int seed = 0; seed < kSeeds && !HasFailure(); ++seed) {
    SCOPED_TRACE(fmt::format("seed {}", seed));
    const auto [edits, model] = Scenario(seed);
    // Even seeds edit rows and odd seeds columns.
    TLinedBook lined(seed % 2 == 0);
    for (const TRowEdit& edit : edits) lined.Apply(edit);
    lined.book.Reopen();
    lined.ExpectLike(model);
  }
}

TEST(RandomEdits, InOnePassFollowTheModel) {
  for (int seed = 0; seed < kSeeds && !HasFailure(); ++seed) {
    SCOPED_TRACE(fmt::format("seed {}", seed));
    const auto [edits, model] = Scenario(seed);
    TLinedBook lined(true);
    // Each edit counts rows as the edits before it left them, since Scenario applies one before it
    // draws the next. The single pass has to give the same result as applying them in turn.
    lined.book->ApplyRowEdits(edits);
    lined.book.Reopen();
    lined.ExpectLike(model);
  }
}

}  // namespace
}  // namespace vantrel::test
