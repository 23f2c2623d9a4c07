// Records that the interface cannot make: array formulas, data tables, conditional formats and charts, added
// to the last sheet of a saved workbook.
#pragma once

#include <algorithm>
#include <cstdint>

#include "tests/support/test_workbook.h"
#include "workbook/records/record_id.h"

namespace vantrel::test {

/// The records of a workbook, to be changed and opened again.
class TSheetRecords {
 public:
  explicit TSheetRecords(const TTestWorkbook& book) : records(book.Records()) {}

  /// Makes the formulas of the block one array formula, whose tokens are those of the first cell's formula.
  void MakeArray(int firstRow, int firstCol, int lastRow, int lastCol) {
    const TBytes tokens = TokensAt(firstRow, firstCol);
    ByteWriter array;
    array.U16(firstRow - 1).U16(lastRow - 1).U8(firstCol - 1).U8(lastCol - 1).U16(0).U32(0);
    array.U16(tokens.size()).Append(tokens);
    PointBlockAt(rec::kArray, array.Release(), firstRow, firstCol, lastRow, lastCol);
  }

  /// Makes the formulas of the block a data table of one input cell, taken along the rows.
  void MakeTable(int firstRow, int firstCol, int lastRow, int lastCol, int inputRow, int inputCol) {
    constexpr uint16_t kNoInput = 0xFFFF;
    ByteWriter table;
    table.U16(firstRow - 1).U16(lastRow - 1).U8(firstCol - 1).U8(lastCol - 1).U16(0);
    table.U16(inputRow - 1).U16(inputCol - 1).U16(kNoInput).U16(kNoInput);
    PointBlockAt(rec::kTable, table.Release(), firstRow, firstCol, lastRow, lastCol);
  }

  /// Makes the formulas of the block one shared formula of these tokens, which refer relative to each cell.
  void MakeShared(int firstRow, int firstCol, int lastRow, int lastCol, ByteView tokens) {
    ByteWriter shared;
    shared.U16(firstRow - 1).U16(lastRow - 1).U8(firstCol - 1).U8(lastCol - 1).U8(0);
    shared.U8((lastRow - firstRow + 1) * (lastCol - firstCol + 1)).U16(tokens.size()).Append(tokens);
    PointBlockAt(rec::kShrFmla, shared.Release(), firstRow, firstCol, lastRow, lastCol);
  }

  /// A format whose one rule is a formula, for the cells of one column.
  void AddConditionalFormat(int firstRow, int lastRow, int col, ByteView tokens) {
    ByteWriter format;
    format.U16(1).U16(0);
    for (int repeat = 0; repeat < 2; ++repeat) {
      if (repeat == 1) format.U16(1);
      format.U16(firstRow - 1).U16(lastRow - 1).U16(col - 1).U16(col - 1);
    }
    constexpr uint8_t kFormulaRule = 2;
    constexpr uint32_t kNothingChanged = 0x003FFFFF;
    ByteWriter rule;
    rule.U8(kFormulaRule).U8(0).U16(tokens.size()).U16(0).U32(kNothingChanged).U16(0).Append(tokens);
    BeforeEnd({{rec::kCondFmt, format.Release()}, {rec::kCF, rule.Release()}});
  }

  /// Turns the last picture into a chart of one series, whose values are the cells `area` of a 3-D
  /// reference token, its sheet included.
  void MakeChart(ByteView area) {
    constexpr uint16_t kChartKind = 5;
    constexpr size_t kKindAt = 4;
    constexpr uint16_t kPictureKind = 8;
    const auto picture = std::ranges::find_if(records.rbegin(), records.rend(), [](const TBaseRecord& r) {
      return r.Id() == rec::kObj && r.Bytes().U16(kKindAt) == kPictureKind;
    });
    picture->Bytes().SetU16(kKindAt, kChartKind);
    constexpr uint16_t kChartStream = 0x20;
    const TBaseRecord bof(rec::kBof, ByteWriter().U16(0x0600).U16(kChartStream).Append(TBytes(12)).Release());
    const TBaseRecord values(rec::kChartAI,
                             ByteWriter().U8(1).U8(2).U16(0).U16(0).U16(area.size()).Append(area).Release());
    records.insert(picture.base(), {bof, values, TBaseRecord(rec::kEof, {})});
  }

  void Open(TTestWorkbook& book) const { book.OpenRecords(records); }

  TBaseRecordList records;

 private:
  static constexpr size_t kCellRow = 0;
  static constexpr size_t kCellCol = 2;
  static constexpr size_t kTokensAt = 20;  // the token count, then the tokens

  TBaseRecordList::iterator FormulaAt(int row, int col) {
    const auto found = std::find_if(LastSheet(), records.end(), [&](const TBaseRecord& r) {
      return r.Id() == rec::kFormula && r.Bytes().U16(kCellRow) == row - 1 &&
             r.Bytes().U16(kCellCol) == col - 1;
    });
    if (found == records.end()) throw std::logic_error("no formula there");
    return found;
  }

  TBytes TokensAt(int row, int col) {
    const ByteView data = FormulaAt(row, col)->Bytes();
    return data.Sub(kTokensAt + 2, data.U16(kTokensAt)).Copy();
  }

  /// Every cell of the block points at its first, which is followed by the block's record.
  void PointBlockAt(uint16_t id, TBytes block, int firstRow, int firstCol, int lastRow, int lastCol) {
    const uint8_t token = id == rec::kTable ? 0x02 : 0x01;
    for (int row = firstRow; row <= lastRow; ++row) {
      for (int col = firstCol; col <= lastCol; ++col) {
        const auto formula = FormulaAt(row, col);
        ByteWriter data;
        data.Append(formula->Bytes().Sub(0, kTokensAt)).U16(5).U8(token).U16(firstRow - 1).U16(firstCol - 1);
        formula->SetData(data.Release());
      }
    }
    const auto first = FormulaAt(firstRow, firstCol);
    records.insert(first + 1, TBaseRecord(id, std::move(block)));
  }

  void BeforeEnd(const TBaseRecordList& added) {
    const auto end = std::ranges::find(records.rbegin(), records.rend(), rec::kEof, &TBaseRecord::Id);
    records.insert(end.base() - 1, added.begin(), added.end());
  }

  TBaseRecordList::iterator LastSheet() {
    return std::ranges::find(records.rbegin(), records.rend(), rec::kBof, &TBaseRecord::Id).base() - 1;
  }
};

}  // namespace vantrel::test
