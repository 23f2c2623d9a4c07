// Random row edits made in one pass and made one by one, on a sheet that holds one of everything that follows
// rows. Both must give the same file, or fail with the same message; a pass that fails changes nothing.
//
// VANTREL_EXPLORE_STEPS sets the number of passes (300 by default), VANTREL_EXPLORE_SEED replays one run.
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "tests/support/failure.h"
#include "tests/workbook/file/sheet_records.h"

namespace vantrel::test {
namespace {

constexpr int kRows = 24;
constexpr int kPassesARun = 12;

/// The second sheet holds the things; the first refers to them. The array formula and the data table lie
/// across rows or, as is faster to edit, within one.
std::string Fixture(bool blocksAcrossRows) {
  TTestWorkbook book(2);
  book->SetActiveSheet(2);
  book->SetActiveSheetName(u"Things");
  for (int row = 1; row <= kRows; ++row) {
    book->SetCellValue(row, 1, row);
    book->SetCellFormula(row, 2, ToUtf16(fmt::format("=A{}*2+C$1", row)));
  }
  const int across = blocksAcrossRows ? 1 : 0;
  for (const auto& [row, col] : {std::pair{5, 4}, {5 + across, 5 - across}})
    book->SetCellFormula(row, col, u"=A5:A6*10");
  for (const auto& [row, col] : {std::pair{9, 5}, {9 + across, 6 - across}})
    book->SetCellFormula(row, col, u"=B9");
  for (const auto& [row, col] : {std::pair{3, 3}, {11, 1}, {20, 2}})
    book->SetCellComment(row, col, ToUtf16(fmt::format("note {}", row)),
                         {.Col1 = col + 1, .Row1 = row, .Col2 = col + 2, .Row2 = row + 1});
  const std::pair<int, TPictureAnchorType> pictures[] = {{4, TPictureAnchorType::MoveAndResize},
                                                         {12, TPictureAnchorType::MoveOnly},
                                                         {17, TPictureAnchorType::Fixed},
                                                         {14, TPictureAnchorType::MoveAndResize}};
  for (const auto& [row, anchor] : pictures) {
    book->AddImage(AsBytes("picture"), imgJpeg, {.Col1 = 6, .Row1 = row, .Col2 = 7, .Row2 = row + 2}, anchor);
  }
  book->SetActiveSheet(1);
  book->SetCellFormula(1, 1, u"=Things!A7+SUM(Things!B2:B9)");
  book->SetCellFormula(2, 1, u"=Things!D6");

  TSheetRecords records(book);
  records.MakeArray(5, 4, 5 + across, 5 - across);
  records.MakeTable(9, 5, 9 + across, 6 - across, 8, 1);
  // C5:C10 is red where the cell four rows up exceeds 3: "=C1>3", taken from C5.
  records.AddConditionalFormat(5, 10, 3, AsBytes(std::string("\x4C\xFC\xFF\x00\xC0\x1E\x03\x00\x0D", 9)));
  // The chart shows Things!A3:A8, through the first sheet reference that the first sheet's formulas made.
  records.MakeChart(AsBytes(std::string("\x3B\x00\x00\x02\x00\x07\x00\x00\x00\x00\x00", 11)));
  records.Open(book);
  return book.Saved();
}

std::string Describe(std::span<const TRowEdit> edits) {
  std::string text;
  for (const TRowEdit& edit : edits) {
    text += edit.kind == TRowEdit::TKind::Delete
                ? fmt::format(" Delete({}, {})", edit.row, edit.count)
                : fmt::format(" InsertAndCopy({}, {}, {}, {}, {})", edit.firstRow, edit.lastRow, edit.row,
                              edit.count, edit.onlyFormulas);
  }
  return text;
}

class TDice {
 public:
  explicit TDice(unsigned seed) : FEngine(seed) {}
  int Between(int low, int high) { return std::uniform_int_distribution(low, high)(FEngine); }

  /// Mostly edits that fit, now and then one that does not, and rarely one that fills the sheet.
  TRowEdit Edit(int rows) {
    const int kind = Between(0, 80);
    if (kind == 0) return TRowEdit::Delete(Between(-1, 1), 1);
    if (kind == 1) return TRowEdit::InsertAndCopy(Between(1, 3), Between(1, 4), Between(1, rows), 1, false);
    if (kind == 2) {
      const int first = Between(1, rows);
      return TRowEdit::InsertAndCopy(first, first, Between(1, rows), 65536 - rows - Between(-3, 30), false);
    }
    if (kind < 30) return TRowEdit::Delete(Between(1, rows + 2), Between(1, 3));
    const int first = Between(1, rows), last = first + Between(0, 2);
    int dest = Between(1, rows + 2);
    if (dest > first && dest <= last) dest = last + 1;
    return TRowEdit::InsertAndCopy(first, last, dest, Between(1, 3), Between(0, 3) == 0);
  }

 private:
  std::mt19937 FEngine;
};

/// What a reader sees of the sheets, to show where two files part.
std::string Contents(TExcelFile& book) {
  std::string text;
  for (int sheet = 1; sheet <= 2; ++sheet) {
    book.SetActiveSheet(sheet);
    for (int row = 1; row <= std::min(book.GetMaxRow(), 200); ++row) {
      std::string line;
      for (int col = 1; col <= 6; ++col) {
        std::u16string formula;
        const std::string failure = FailureOf([&] { formula = book.GetCellFormula(row, col); });
        line += " " + (formula.empty() ? ToUtf8(book.GetCellValue(row, col).AsWideText()) : ToUtf8(formula));
        if (failure != "(no failure)") line += "(" + failure + ")";
      }
      for (int note = 0; note < book.GetCommentsCount(row); ++note)
        line += " [" + ToUtf8(book.GetCommentText(row, note)) + "]";
      for (int picture = 0; picture < book.GetPicturesCount(row); ++picture) {
        const TPictureAnchor a = book.GetPicture(row, picture).Anchor;
        line += fmt::format(" picture {}:{}-{}:{}", a.Row1, a.Dy1, a.Row2, a.Dy2);
      }
      text += fmt::format("{}.{}:{}\n", sheet, row, line);
    }
  }
  book.SetActiveSheet(2);
  return text;
}

std::string Hex(ByteView bytes) {
  std::string text;
  for (const uint8_t byte : bytes) text += fmt::format("{:02x}", byte);
  return text;
}

/// The first record in which two files differ.
std::string FirstDifference(const TTestWorkbook& one, const TTestWorkbook& other) {
  const TBaseRecordList left = one.Records(), right = other.Records();
  for (size_t at = 0; at < std::min(left.size(), right.size()); ++at) {
    const TBytes a = left[at].View().Joined(), b = right[at].View().Joined();
    if (left[at].Id() != right[at].Id() || a != b)
      return fmt::format("record {}: {:04x} {} against {:04x} {}", at, left[at].Id(), Hex(a), right[at].Id(),
                         Hex(b));
  }
  return fmt::format("{} records against {}", left.size(), right.size());
}

void ApplyOne(TExcelFile& book, const TRowEdit& edit) {
  if (edit.kind == TRowEdit::TKind::Delete) return book.DeleteRows(edit.row, edit.count);
  book.InsertAndCopyRows(edit.firstRow, edit.lastRow, edit.row, edit.count, edit.onlyFormulas);
}

int EnvOr(const char* name, int otherwise) {
  const char* value = std::getenv(name);
  return value ? std::atoi(value) : otherwise;
}

/// Returns the number of passes that failed alike.
int RunSeed(unsigned seed, const std::string& fixture, int passes) {
  SCOPED_TRACE(fmt::format("seed {} (VANTREL_EXPLORE_SEED={})", seed, seed));
  TDice dice(seed);
  TTestWorkbook batch, single;
  batch.Open(fixture);
  single.Open(fixture);
  int failed = 0;
  for (int pass = 0; pass < passes && !testing::Test::HasFailure(); ++pass) {
    batch->SetActiveSheet(2);
    single->SetActiveSheet(2);
    const int rows = std::min(batch->GetMaxRow(), 60);
    std::vector<TRowEdit> edits(dice.Between(1, 6));
    for (TRowEdit& edit : edits) edit = dice.Edit(std::max(rows, 2));
    SCOPED_TRACE(fmt::format("pass {}:{}", pass, Describe(edits)));

    const std::string before = batch.Saved();
    const std::string inOnePass = FailureOf([&] { batch->ApplyRowEdits(edits); });
    const std::string oneByOne = FailureOf([&] {
      for (const TRowEdit& edit : edits) ApplyOne(*single, edit);
    });
    EXPECT_EQ(inOnePass, oneByOne);
    if (inOnePass != "(no failure)") {
      ++failed;
      EXPECT_TRUE(batch.Saved() == before) << "a failed pass changed the file: " << inOnePass;
      // What the edits one by one left is dropped: both sides go on from the file, which also numbers the
      // objects of the next copies from the highest one in it.
      batch.Open(before);
      single.Open(before);
    } else {
      if (batch.Saved() != single.Saved()) {
        EXPECT_EQ(Contents(*batch), Contents(*single));
        ADD_FAILURE() << "the file differs from that of the edits one by one: "
                      << FirstDifference(batch, single);
      }
    }
    // A sheet that is full is slow to compare, and is left soon.
    if (batch->GetMaxRow() > 1000) {
      batch.Open(fixture);
      single.Open(fixture);
    } else if (pass % 4 == 3) {
      // Each side goes on from what it saved, as a report does that is opened again.
      batch.Reopen();
      single.Reopen();
    }
  }
  return failed;
}

TEST(BatchEdits, ThatFailTogetherSayWhatTheFirstOneByOneSaysAndChangeNothing) {
  const auto array = [](TTestWorkbook& book) {
    for (int row = 3; row <= 4; ++row) book->SetCellFormula(row, 2, u"=A3:A4*2");
    TSheetRecords records(book);
    records.MakeArray(3, 2, 4, 2);
    records.Open(book);
  };
  const struct {
    const char* name;
    std::function<void(TTestWorkbook&)> furnish;
    std::vector<TRowEdit> edits;
    const char* failure;
  } cases[] = {
      {"two insertions that fit each, but not together",
       [](TTestWorkbook& book) {
         book->SetCellValue(60000, 1, 1);
         book->SetCellFormula(1, 1, u"=A60000");
       },
       {TRowEdit::InsertAndCopy(1, 1, 2, 3000, false), TRowEdit::InsertAndCopy(1, 1, 2, 3000, false)},
       "Can't insert the rows: row 63000 holds cells or formats that would be pushed past row 65536"},
      {"the first row of an array formula deleted by a later edit",
       array,
       {TRowEdit::InsertAndCopy(1, 1, 1, 1, false), TRowEdit::Delete(4, 1)},
       "Can't change part of the array formula at B4:B5"},
      {"an edit that is refused after one that fails",
       array,
       {TRowEdit::Delete(3, 1), TRowEdit::Delete(0, 1)},
       "Can't change part of the array formula at B3:B4"},
      {"an edit that is refused after a sound one",
       array,
       {TRowEdit::Delete(1, 1), TRowEdit::InsertAndCopy(2, 1, 1, 1, false)},
       "Ivalid arguments to call InsertAndCopyRows"},
  };
  for (const auto& [name, furnish, edits, failure] : cases) {
    SCOPED_TRACE(name);
    TTestWorkbook book, single;
    book->SetCellValue(3, 1, 5);
    furnish(book);
    const std::string before = book.Saved();
    book.Open(before);
    single.Open(before);
    EXPECT_EQ(FailureOf([&] {
                for (const TRowEdit& edit : edits) ApplyOne(*single, edit);
              }),
              failure);
    EXPECT_EQ(FailureOf([&] { book->ApplyRowEdits(edits); }), failure);
    EXPECT_TRUE(book.Saved() == before);
    EXPECT_FALSE(book->GetModified());
  }
}

// An array formula is copied whole or not at all, just as it is deleted.
TEST(BatchEdits, ACellOfABlockIsCopiedOnlyWithTheFirstCell) {
  TTestWorkbook book;
  for (const auto& [row, col] : {std::pair{3, 2}, {3, 3}, {4, 2}, {4, 3}})
    book->SetCellFormula(row, col, u"=A3:A4*2");
  TSheetRecords records(book);
  records.MakeArray(3, 2, 4, 3);
  records.Open(book);
  const std::string before = book.Saved();
  EXPECT_EQ(FailureOf([&] { book->InsertAndCopyRows(4, 4, 6, 1, false); }),
            "Can't copy part of the array formula at B3:C4");
  EXPECT_EQ(
      FailureOf([&] {
        book->ApplyRowEdits(std::array{TRowEdit::Delete(1, 1), TRowEdit::InsertAndCopy(3, 3, 5, 1, false)});
      }),
      "Can't copy part of the array formula at B2:C3");
  EXPECT_EQ(FailureOf([&] { book->InsertAndCopyCols(3, 3, 6, 1, false); }),
            "Can't copy part of the array formula at B3:C4");
  EXPECT_TRUE(book.Saved() == before);

  book->InsertAndCopyRows(3, 4, 6, 1, false);
  EXPECT_EQ(book->GetCellFormula(7, 3), u"{=A6:A7*2}");
  book->InsertAndCopyCols(2, 3, 6, 1, false);
  EXPECT_EQ(book->GetCellFormula(4, 7), u"{=E3:E4*2}");
}

// Edits that a single pass cannot make are tried on a copy first; a workbook that cannot be saved cannot be
// copied, so they are refused rather than made on the workbook itself, where a failure would be half made.
TEST(BatchEdits, AreRefusedWhenTheWorkbookCannotBeCopiedToTryThemOn) {
  TTestWorkbook book(2);
  book->SetActiveSheet(2);
  for (int row = 3; row <= 4; ++row) book->SetCellFormula(row, 2, u"=A3:A4*2");
  TSheetRecords records(book);
  records.MakeArray(3, 2, 4, 2);
  records.Open(book);
  book->SetActiveSheet(2);
  book->SelectSheet(2);
  book->SetActiveSheetVisible(TXlsSheetVisible::Hidden);
  const char* hidden = "To save this file, you must select a visible sheet";
  ASSERT_EQ(FailureOf([&] { book.Saved(); }), hidden);
  EXPECT_EQ(
      FailureOf([&] { book->DeleteRows(1, 1); }),
      "Can't insert or delete the rows or columns, as the workbook can't be copied to try them on first: " +
          std::string(hidden));
  EXPECT_EQ(book->GetCellFormula(4, 2), u"{=A3:A4*2}");
  EXPECT_FALSE(book->GetModified());
  // Edits that a single pass makes need no copy.
  book->SetActiveSheet(1);
  book->SetCellValue(2, 1, 1);
  book->DeleteRows(1, 1);
  EXPECT_EQ(book->GetCellValue(1, 1), TVariant(1));
}

// Named as an explorer, so that scripts/explore walks it on a fresh seed.
TEST(ExploreBatchEdits, GiveWhatTheEditsGiveOneByOneAndAFailureChangesNothing) {
  const std::string fixtures[] = {Fixture(false), Fixture(true)};
  const int passes = EnvOr("VANTREL_EXPLORE_STEPS", 300);
  if (const char* seed = std::getenv("VANTREL_EXPLORE_SEED")) {
    const unsigned number = std::strtoul(seed, nullptr, 10);
    RunSeed(number, fixtures[number % 3 == 0], kPassesARun);
    return;
  }
  int failed = 0;
  for (unsigned seed = 1; seed * kPassesARun <= unsigned(passes) && !HasFailure(); ++seed)
    failed += RunSeed(seed, fixtures[seed % 3 == 0], kPassesARun);
  // The failures must have been tried too.
  EXPECT_GT(failed, passes / 40);
}

}  // namespace
}  // namespace vantrel::test
