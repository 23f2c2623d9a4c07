// Edits of rows and columns through the blocks of cells that one formula fills: an array formula or a data
// table moves or goes whole, and an edit through part of it is refused; a shared formula keeps what each of
// its cells means.
#include <functional>

#include <gtest/gtest.h>

#include "tests/support/failure.h"
#include "tests/workbook/file/sheet_records.h"

namespace vantrel::test {
namespace {

/// B2:B3 {=A2:A3*10}, C2:D2 {=A1:B1+1}, and a data table in F5:F6.
std::string Blocks() {
  TTestWorkbook book;
  for (const int row : {1, 2, 3}) book->SetCellValue(row, 1, row);
  // Each cell of a block first gets a plain formula of its own; the calls on TSheetRecords below
  // then join those cells into one block, given by first row, first column, last row and last
  // column.
  for (const int row : {2, 3}) book->SetCellFormula(row, 2, u"=A2:A3*10");
  for (const int col : {3, 4}) book->SetCellFormula(2, col, u"=A1:B1+1");
  for (const int row : {5, 6}) book->SetCellFormula(row, 6, u"=A1");
  TSheetRecords records(book);
  records.MakeArray(2, 2, 3, 2);
  records.MakeArray(2, 3, 2, 4);
  records.MakeTable(5, 6, 6, 6, 1, 1);
  records.Open(book);
  return book.Saved();
}

struct TCase {
  const char* name;
  std::function<void(TExcelFile&)> edit;
  const char* expected;
};

TEST(BlockEdits, AnEditThroughPartOfABlockIsRefusedWithItsCellsAndChangesNothing) {
  using F = TExcelFile&;
  // Row 60000 and column 250 are blank here, so copying them inserts blank lines and only the
  // place of insertion can be refused. Deleting rows 3 to 7 takes the data table whole and cuts
  // B2:B3 alone. Copying rows 3 and 4 takes B3 without B2, hence the other message.
  const TCase cases[] = {
      {"its last row deleted", [](F b) { b.DeleteRows(3, 1); },
       "Can't change part of the array formula at B2:B3"},
      {"its first row deleted", [](F b) { b.DeleteRows(2, 1); },
       "Can't change part of the array formula at B2:B3"},
      {"rows deleted across its end", [](F b) { b.DeleteRows(3, 5); },
       "Can't change part of the array formula at B2:B3"},
      {"a row inserted into it", [](F b) { b.InsertAndCopyRows(60000, 60000, 3, 1, false); },
       "Can't change part of the array formula at B2:B3"},
      {"columns inserted into it", [](F b) { b.InsertAndCopyCols(250, 250, 4, 2, false); },
       "Can't change part of the array formula at C2:D2"},
      {"its last column deleted", [](F b) { b.DeleteCols(4, 1); },
       "Can't change part of the array formula at C2:D2"},
      {"part of it copied", [](F b) { b.InsertAndCopyRows(3, 4, 10, 1, false); },
       "Can't copy part of the array formula at B2:B3"},
      {"part of a data table deleted", [](F b) { b.DeleteRows(6, 1); },
       "Can't change part of the data table at F5:F6"},
      {"in a batch, where the edits before have moved it",
       [](F b) {
         // The row inserted at 1 moves B2:B3 to B3:B4, so deleting row 4 cuts off its second row.
         // The message names the moved cells, yet the insertion must not remain in the workbook.
         b.ApplyRowEdits(std::array{TRowEdit::InsertAndCopy(9, 9, 1, 1, false), TRowEdit::Delete(4, 1)});
       },
       "Can't change part of the array formula at B3:B4"},
  };
  const std::string blocks = Blocks();
  for (const auto& [name, edit, expected] : cases) {
    SCOPED_TRACE(name);
    TTestWorkbook book;
    book.Open(blocks);
    EXPECT_EQ(FailureOf([&] { edit(*book); }), expected);
    // The whole file is compared, so a change outside the block shows too.
    EXPECT_TRUE(book.Saved() == blocks);
    EXPECT_FALSE(book->GetModified());
  }
}

TEST(BlockEdits, AWholeBlockMovesOrGoes) {
  using F = TExcelFile&;
  const struct {
    const char* name;
    std::function<void(TExcelFile&)> edit;
    int row, col;
    const char16_t* formula;
  } cases[] = {
      {"a row inserted just before it", [](F b) { b.InsertAndCopyRows(60000, 60000, 2, 1, false); }, 4, 2,
       u"{=A3:A4*10}"},
      {"a row inserted just after it", [](F b) { b.InsertAndCopyRows(60000, 60000, 4, 1, false); }, 3, 2,
       u"{=A2:A3*10}"},
      {"a column inserted just before it", [](F b) { b.InsertAndCopyCols(250, 250, 3, 1, false); }, 2, 5,
       u"{=A1:B1+1}"},
      {"a column inserted just after it", [](F b) { b.InsertAndCopyCols(250, 250, 5, 1, false); }, 2, 4,
       u"{=A1:B1+1}"},
      {"its rows deleted", [](F b) { b.DeleteRows(2, 2); }, 2, 2, u""},
      {"its rows copied", [](F b) { b.InsertAndCopyRows(2, 3, 8, 1, false); }, 9, 2, u"{=A8:A9*10}"},
      {"its columns copied", [](F b) { b.InsertAndCopyCols(3, 4, 8, 1, false); }, 2, 9, u"{=F1:G1+1}"},
      {"the rows of a data table deleted", [](F b) { b.DeleteRows(5, 2); }, 5, 6, u""},
  };
  const std::string blocks = Blocks();
  for (const auto& [name, edit, row, col, formula] : cases) {
    SCOPED_TRACE(name);
    TTestWorkbook book;
    book.Open(blocks);
    edit(*book);
    EXPECT_EQ(book->GetCellFormula(row, col), formula);
    // The second look is at what was written to the file and read back, not at what the edit left
    // in memory.
    book.Reopen();
    EXPECT_EQ(book->GetCellFormula(row, col), formula);
  }
}

// Each cell reads the one to its left, doubled: B2:B5 share "=A2*2".
TEST(BlockEdits, ASharedFormulaKeepsWhatEachOfItsCellsMeans) {
  TTestWorkbook shared;
  for (int row = 2; row <= 5; ++row) shared->SetCellFormula(row, 2, u"=A1");
  TSheetRecords records(shared);
  // A reference to the cell one column before in the same row, both relative; times 2.
  records.MakeShared(2, 2, 5, 2, AsBytes(std::string("\x2C\x00\x00\xFF\xC0\x1E\x02\x00\x05", 9)));
  records.Open(shared);
  // The cases rest on each cell reading its own row, so the test stops here if the shared formula
  // is not read that way.
  ASSERT_EQ(shared->GetCellFormula(4, 2), u"=A4*2");
  const std::string before = shared.Saved();

  using F = TExcelFile&;
  const struct {
    const char* name;
    std::function<void(TExcelFile&)> edit;
    // The rows are those after the edit. With row 3 deleted, the old rows 4 and 5 are looked up as
    // 3 and 4 and must read A3 and A4. With row 3 copied to 5, the copy reads A5 and the old row 5
    // is found at 6.
    std::vector<std::pair<int, const char16_t*>> formulas;  // of column B, or of C after a column edit
  } cases[] = {
      {"a row deleted inside it",
       [](F b) { b.DeleteRows(3, 1); },
       {{2, u"=A2*2"}, {3, u"=A3*2"}, {4, u"=A4*2"}}},
      {"a row inserted inside it",
       [](F b) { b.InsertAndCopyRows(60000, 60000, 4, 1, false); },
       {{3, u"=A3*2"}, {4, u""}, {5, u"=A5*2"}, {6, u"=A6*2"}}},
      {"a row of it copied into it",
       [](F b) { b.InsertAndCopyRows(3, 3, 5, 1, false); },
       {{4, u"=A4*2"}, {5, u"=A5*2"}, {6, u"=A6*2"}}},
      {"a column inserted before it",
       [](F b) { b.InsertAndCopyCols(250, 250, 1, 1, false); },
       {{2, u"=B2*2"}, {5, u"=B5*2"}}},
  };
  for (const auto& [name, edit, formulas] : cases) {
    SCOPED_TRACE(name);
    TTestWorkbook book;
    book.Open(before);
    edit(*book);
    // The case's name chooses the column: one that contains "column" is checked in C, where the
    // inserted column has pushed B. A row case must therefore not use that word in its name.
    const int col = std::string_view(name).find("column") == std::string_view::npos ? 2 : 3;
    // Reopening is part of the loop's step, so the first pass checks the edited workbook and the
    // second the one read back from its file.
    for (int pass = 0; pass < 2; ++pass, book.Reopen()) {
      for (const auto& [row, formula] : formulas) EXPECT_EQ(book->GetCellFormula(row, col), formula) << row;
    }
  }
}

}  // namespace
}  // namespace vantrel::test
