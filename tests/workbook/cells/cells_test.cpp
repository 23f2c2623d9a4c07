/*
 * Checks how cells and column widths are stored, edited and turned into records and back. Most
 * tests write into one TCells, save it to bytes and then look at the record ids, or load the bytes
 * into a fresh TCells and read the values again. Streams that need an unusual order or content are
 * written record by record. Calls count rows and columns from 0, while the failure messages count
 * from 1.
 */
#include "workbook/cells/cells.h"

#include <limits>

#include <gmock/gmock.h>

#include "tests/support/failure.h"
#include "tests/support/printers.h"
#include "workbook/cells/cell_loader.h"
#include "workbook/cells/rk.h"

namespace vantrel::test {
namespace {

using testing::ElementsAre;

TEST(RK, IsUsedOnlyWhereItGivesTheSameNumberBack) {
  // The two low bits of an RK are flags: 1 for a number stored times 100, 2 for an integer in the
  // upper 30 bits. So 123456789 becomes 123456789 * 4 + 2, and 0.1 is the upper half of the double
  // 10, plus 1. 2^29 is one too large for the integer form but fits as a double; 2^29 + 1 fits
  // neither, and 1.23e307 times 100 overflows.
  const std::pair<double, std::optional<uint32_t>> cases[] = {
      {1, 0x3FF00000},           {0.1, 0x40240001}, {123456789, 0x1D6F3456},
      {536870912, 0x41C00000},   {536870913, {}},   {0.07, {}},
      {0.41000000000000003, {}}, {1.23e307, {}},    {-12345.67, 0xFFB4A5E7},
  };
  for (const auto& [number, rk] : cases) EXPECT_EQ(EncodeRK(number), rk) << number;
}

class Cells : public testing::Test {
 protected:
  TBytes Saved() const {
    TRecordWriter out;
    cells.SaveCells(out, false);
    return out.Release();
  }

  std::vector<uint16_t> SavedIds() const {
    const TBytes stream = Saved();
    std::vector<uint16_t> ids;
    for (TRecordReader reader(stream); reader.PeekId();) ids.push_back(reader.LoadRecord().id);
    return ids;
  }

  // Replaces the cells but keeps the string table. In Load(Saved()) the bytes are complete before
  // the old cells are dropped.
  void Load(ByteView stream) {
    cells = TCells(strings);
    TCellLoader loader(cells);
    for (TRecordReader reader(stream); reader.PeekId();) loader.Load(reader.LoadRecord(), reader);
    loader.Finish();
  }

  // The check comes before the edits, so that an insertion without room can fail while the cells
  // are still unchanged.
  void Apply(TAxis axis, TEdit edit) {
    cells.CheckRoom(axis, edit.shift);
    cells.ApplyEdits(TEditPlan(axis, {edit}), {0, 0});
  }

  // Must stay declared before cells, which is constructed from it.
  TSST strings;
  TCells cells{strings};
};

TEST_F(Cells, NeighboursArePackedAndComeBackSingly) {
  const TVariant values[] = {1, 2.5, {}, {}, 3, 0.07, true, {}};
  for (int col = 0; const TVariant& value : values) cells.WriteCell(2, col++, value, 20);
  // 1 and 2.5 share one record, as do the two blanks after them. 3 stands alone because its
  // neighbour 0.07 has no RK form and needs a full number.
  EXPECT_THAT(SavedIds(), ElementsAre(rec::kDimensions, rec::kRow, rec::kMulRK, rec::kMulBlank, rec::kRK,
                                      rec::kNumber, rec::kBoolErr, rec::kBlank));
  Load(Saved());
  for (int col = 0; const TVariant& value : values)
    EXPECT_EQ(cells.ReadCellValue(2, col++), (TXlsCellValue{value, 20}));
}

// Excel holds no infinity nor NaN; written as numbers, they would show a figure that no one computed.
TEST_F(Cells, ANumberThatIsNoFigureIsWrittenAsNumError) {
  const double numbers[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
  for (int col = 0; const double number : numbers) cells.WriteCell(0, col++, number, 15);
  EXPECT_THAT(SavedIds(),
              ElementsAre(rec::kDimensions, rec::kRow, rec::kBoolErr, rec::kBoolErr, rec::kBoolErr));
  Load(Saved());
  for (int col = 0; col < 3; ++col) EXPECT_EQ(cells.ReadCellValue(0, col), (TXlsCellValue{u"#NUM!", 15}));
}

TEST_F(Cells, ANewCellTakesItsRowsOrColumnsFormatAndAnEmptyOneLeavesNoTrace) {
  cells.SetColumnFormat(1, 21, 100);
  cells.SetRowFormat(0, 22);
  cells.WriteCell(0, 1, "a");
  cells.WriteCell(9, 1, "b");
  // The row's format wins over the column's; row 9 has none, so there the column's is taken.
  EXPECT_EQ(cells.ReadCellValue(0, 1).XF, 22);
  EXPECT_EQ(cells.ReadCellValue(9, 1).XF, 21);
  cells.WriteCell(9, 1, "");
  EXPECT_EQ(cells.RowCount(), 1);
}

TEST_F(Cells, AWriteKeepsTheHeightOfAnEmptyRowBelow) {
  cells.EnsureRow(3).SetHeight(240);
  cells.EnsureRow(5);
  cells.WriteCell(0, 0, 1, kDefaultXF);
  // Row 3 counts because of its height, although it has no cells; row 5, with neither, does not.
  EXPECT_EQ(cells.RowCount(), 4);
}

TEST_F(Cells, AFailedWriteOrInsertionChangesNothing) {
  // The last cell of the sheet, so that inserting even one row or column would push it out.
  cells.WriteCell(kMaxRow, kMaxCol, "old");
  EXPECT_THROW(cells.WriteCell(kMaxRow, kMaxCol, std::string(40000, 'x')), Exception);
  EXPECT_EQ(FailureOf([&] {
              Apply(TAxis::Rows, TEdit::Insert({0, 0}, 1, 1));
            }),
            "Can't insert the rows: row 65536 holds cells or formats that would be pushed past row 65536");
  EXPECT_THROW(Apply(TAxis::Cols, TEdit::Insert({0, 0}, 1, 1)), Exception);
  EXPECT_EQ(cells.ReadCellValue(kMaxRow, kMaxCol).Value, TVariant("old"));
}

TEST_F(Cells, CellsOutOfOrderAndWithoutRowRecordsAreAllSaved) {
  TRecordWriter stream;
  // Column 7 comes before column 2 and then again: the later value must win, leaving two cells.
  for (const auto& [col, number] : {std::pair{7, 1.5}, {2, 2.5}, {7, 3.5}}) {
    stream.Header(rec::kNumber, 14).U16(4).U16(col).U16(kDefaultXF).F64(number);
  }
  Load(stream.Bytes());
  Load(Saved());
  EXPECT_EQ(cells.CellsOfRow(4).size(), 2u);
  EXPECT_EQ(cells.ReadCellValue(4, 7).Value, TVariant(3.5));
}

TEST_F(Cells, AreSavedInBlocksOf32RowsAfterTheirDimensions) {
  for (int row = 0; row <= 40; ++row) cells.WriteCell(row, 3, row, kDefaultXF);
  std::vector<uint16_t> expected = {rec::kDimensions};
  for (const int rows : {32, 9}) {
    expected.insert(expected.end(), rows, rec::kRow);
    expected.insert(expected.end(), rows, rec::kRK);
  }
  EXPECT_EQ(SavedIds(), expected);
  const TBytes saved = Saved();
  // Little-endian: first row 0, the row after the last 41, first column 0, the column after the
  // last 4, then two spare bytes. The first column is 0 although only column 3 holds cells.
  EXPECT_THAT(TRecordReader(saved).LoadRecord().data.Copy(),
              ElementsAre(0, 0, 0, 0, 41, 0, 0, 0, 0, 0, 4, 0, 0, 0));

  EXPECT_EQ(FailureOf([&] { cells.ReadCellValue(70000, 0); }),
            R"(The index "70001" of the property "Row" is not in the range 1-65536)");
  EXPECT_EQ(FailureOf([&] { cells.ReadCellValue(0, 256); }),
            R"(The index "257" of the property "Column" is not in the range 1-256)");
  // Row 41 is within the sheet but below the last row written, so it reads as an empty value
  // instead of failing.
  EXPECT_EQ(cells.ReadCellValue(41, 3), TXlsCellValue{});
  EXPECT_EQ(TXlsCellValue{}.XF, -1);
}

TEST_F(Cells, ARowIsCutToTheColumnsSavedAndLeftWithoutCellsOutsideThem) {
  TRecordWriter stream;
  stream.Header(rec::kRow, 16).U16(0).U16(2).U16(8).U16(255).U32(0).U16(0x0100).U16(kDefaultXF);
  for (const int col : {2, 3, 7}) stream.Header(rec::kBlank, 6).U16(0).U16(col).U16(kDefaultXF);
  Load(stream.Bytes());
  const auto savedCols = [&](TSpan cols) {
    TRecordWriter out;
    cells.SaveCellBlocks(out, {{0, 0}, cols}, false);
    TRecordReader reader(out.Bytes());
    reader.LoadRecord();
    const ByteView row = reader.LoadRecord().data;
    return std::pair<int, int>(row.U16(2), row.U16(4));
  };
  EXPECT_EQ(savedCols({0, 255}), std::pair(2, 8));
  // The end is the column after the last. It is 6 although the only cell in the span is in column
  // 3: the row's own bounds 2 and 8 are cut to the span, not to its cells.
  EXPECT_EQ(savedCols({3, 5}), std::pair(3, 6));
  EXPECT_EQ(savedCols({9, 20}), std::pair(0, 0));
  EXPECT_EQ(savedCols({0, 1}), std::pair(0, 0));
}

TEST_F(Cells, ColumnWidthsMoveWithTheirColumnsAndAreMergedWhenSaved) {
  for (const int col : {1, 2, 5, kMaxCol}) cells.ColInfos().Ensure(col, col == 5 ? 500 : 100);
  // Column 2 is copied twice before column 3, so 1 to 4 are 100 wide and 5 becomes 7. The width of
  // the last column falls off the end without refusing the edit. Deleting column 0 then moves
  // everything one to the left.
  Apply(TAxis::Cols, TEdit::Insert({2, 2}, 3, 2));
  Apply(TAxis::Cols, TEdit::Delete(0, 1));
  TRecordWriter out;
  cells.ColInfos().SaveToStream(out);
  std::vector<std::array<int, 3>> runs;
  for (TRecordReader reader(out.Bytes()); reader.PeekId();) {
    const ByteView data = reader.LoadRecord().data;
    runs.push_back({data.U16(0), data.U16(2), data.U16(4)});
  }
  EXPECT_THAT(runs, ElementsAre(std::array{0, 3, 100}, std::array{6, 6, 500}));
}

}  // namespace
}  // namespace vantrel::test
