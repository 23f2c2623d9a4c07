/*
 * Keeps array formulas and data tables, two records whose leading fields give the block of cells
 * they fill, so one set of helpers reads, shifts and offsets the block of either. An array formula
 * is split into a fixed header and parsed tokens, which are moved separately. A table has no
 * tokens and is edited in place as raw bytes: its block first, then its input cells.
 */
#include "workbook/formulas/formula_blocks.h"

#include <optional>

#include "workbook/formulas/cell_errors.h"
#include "workbook/formulas/formula_text.h"
#include "workbook/formulas/notation/operand_text.h"

namespace vantrel {
namespace {

// Both records open with their block and their options.
constexpr size_t kFirstRow = 0;
constexpr size_t kLastRow = 2;
constexpr size_t kFirstCol = 4;
constexpr size_t kLastCol = 5;
constexpr size_t kOptions = 6;

constexpr size_t kArrayFormula = 12;

// The options of a TABLE, and its input cells: each a row and a column.
constexpr uint16_t kAlwaysCalculate = 0x03;
constexpr uint16_t kInputIsRow = 0x04;
constexpr uint16_t kHasTwoInputs = 0x08;
constexpr size_t kFirstInput = 8;
constexpr size_t kSecondInput = 12;
constexpr size_t kInputCol = 2;
// Stands in the row field of an input cell that is lost, and that field alone is tested for it.
constexpr uint16_t kNoInput = 0xFFFF;
constexpr size_t kTableSize = 16;

TSpan BlockLines(ByteView data, TAxis axis) {
  if (axis == TAxis::Rows) return {data.U16(kFirstRow), data.U16(kLastRow)};
  return {data.U8(kFirstCol), data.U8(kLastCol)};
}

TArea BlockArea(ByteView data) { return {BlockLines(data, TAxis::Rows), BlockLines(data, TAxis::Cols)}; }

// Both ends pass the check before either is written, so a refused move leaves the block as it was.
void SetBlockLines(MutableByteView data, TAxis axis, TSpan lines) {
  CheckedEntries(lines.first, MaxLine(axis));
  CheckedEntries(lines.last, MaxLine(axis));
  if (axis == TAxis::Rows) {
    data.SetU16(kFirstRow, lines.first);
    data.SetU16(kLastRow, lines.last);
  } else {
    data.SetU8(kFirstCol, lines.first);
    data.SetU8(kLastCol, lines.last);
  }
}

void OffsetBlock(MutableByteView data, TAxis axis, int offset) {
  SetBlockLines(data, axis, BlockLines(data, axis).Moved(offset));
}

void ShiftBlock(MutableByteView data, const TEditPlan& plan, TSteps steps) {
  // The block's first cell is still there, so it can only be lost over the edge of the sheet.
  const TSpan beyondTheEdge{0, MaxLine(plan.Axis()) + 1};
  // Without a followed span, the one handed on ends one line past MaxLine, which makes the check
  // in SetBlockLines refuse the edit.
  SetBlockLines(data, plan.Axis(),
                plan.FollowArea(BlockLines(data, plan.Axis()), steps).value_or(beyondTheEdge));
}

// `move(line)` gives the new line, or none when the cell is lost.
template <class Move>
void MoveInputs(MutableByteView table, TAxis axis, Move move) {
  for (const size_t input : {kFirstInput, kSecondInput}) {
    // Without this test, the mark would be masked below and moved like a real line.
    if (table.U16(input) == kNoInput) continue;
    const size_t field = axis == TAxis::Rows ? input : input + kInputCol;
    // The mask drops bits above the highest line number: with 0xFF for columns, a field of 0x4005
    // gives column 5.
    const std::optional<int> line = move(table.U16(field) & MaxLine(axis));
    if (line && kWholeSheet.Along(axis).Contains(*line)) {
      table.SetU16(field, *line);
    } else {
      // Both fields are marked whichever axis lost the cell, so InputText shows the error and
      // later moves skip it.
      table.SetU16(input, kNoInput);
      table.SetU16(input + kInputCol, kNoInput);
    }
  }
}

std::u16string InputText(ByteView table, size_t input) {
  if (table.U16(input) == kNoInput) return std::u16string(kRefError.text);
  return CellText({{table.U16(input), true}, {table.U8(input + kInputCol), true}});
}

}  // namespace

// The 12 bytes of the header must lie in the first record, but the formula may run on into
// CONTINUE records and is read from the joined data.
TArrayRecord::TArrayRecord(const TRecordView& record)
    : FHeader(record.Require(kArrayFormula).Sub(0, kArrayFormula).Copy()),
      FFormula(TParsedFormula::Read(ByteView(record.Joined()).From(kArrayFormula))) {}

void TArrayRecord::SaveToStream(TRecordWriter& out) const {
  ByteWriter data;
  FFormula.Write(data.Append(FHeader));
  out.Write(rec::kArray, data.Release());
}

TArea TArrayRecord::Block() const { return BlockArea(FHeader); }

std::u16string TArrayRecord::Text(const TFormulaContext& workbook, int sheet) const {
  return RenderFormula(FFormula, workbook, sheet);
}

void TArrayRecord::ApplyEdits(const TEditPlan& plan, TSteps steps, const TSheetChange& change) {
  ShiftFormulaTokens(FFormula.TokensToMove(), plan, steps, change);
  // The tokens may refer to any sheet, but the block lies in the owner's, so it moves only when
  // that one changes.
  if (change.ChangesOwner()) ShiftBlock(FHeader, plan, steps);
}

void TArrayRecord::AdjustForCopy(TAxis axis, int offset) {
  OffsetFormulaTokens(FFormula.TokensToMove(), axis, offset, TCopyRule::OnlyRelative);
  OffsetBlock(FHeader, axis, offset);
}

TTableRecord::TTableRecord(const TRecordView& record) : FData(record.Require(kTableSize).Copy()) {
  MutableByteView(FData).SetFlag16(kOptions, kAlwaysCalculate, true);
}

TArea TTableRecord::Block() const { return BlockArea(FData); }

std::u16string TTableRecord::Text() const {
  const uint16_t options = ByteView(FData).U16(kOptions);
  const std::u16string first = InputText(FData, kFirstInput);
  if (options & kHasTwoInputs) return u"=TABLE(" + first + u"," + InputText(FData, kSecondInput) + u")";
  // With the single input B1, this gives "=TABLE(B1,)" for a row input and "=TABLE(,B1)" for a
  // column input.
  return options & kInputIsRow ? u"=TABLE(" + first + u",)" : u"=TABLE(," + first + u")";
}

void TTableRecord::ApplyEdits(const TEditPlan& plan, TSteps steps, const TSheetChange& change) {
  if (!change.ChangesOwner()) return;
  ShiftBlock(FData, plan, steps);
  MoveInputs(FData, plan.Axis(), [&](int line) { return plan.FollowLine(line, steps); });
}

void TTableRecord::AdjustForCopy(TAxis axis, int offset) {
  OffsetBlock(FData, axis, offset);
  // An input pushed off the sheet, such as column 1 moved by -2, is marked as lost, whereas a
  // block pushed off it fails.
  MoveInputs(FData, axis, [&](int line) { return line + offset; });
}

}  // namespace vantrel
