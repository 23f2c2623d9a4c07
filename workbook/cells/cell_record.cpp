/*
 * Converts cells between values, their compact contents and file records. ContentFor chooses the
 * content for a value and GetValue reads it back. SaveCellRecords writes a row, joining
 * neighbouring blanks or RK numbers into one record and passing other cells to SaveSingle. Texts
 * are kept as references into the string table, so the same TSST must serve a cell throughout.
 */
#include "workbook/cells/cell_record.h"

#include <cmath>

#include "platform/core/overloaded.h"
#include "workbook/cells/cell_layout.h"
#include "workbook/cells/rk.h"
#include "workbook/formulas/cell_errors.h"
#include "workbook/strings/excel_string.h"

namespace vantrel {
namespace {

using namespace cell_layout;

static_assert(sizeof(TCellRecord) <= 16, "a sheet holds millions of them");

TCellRecord::TContent NumberContent(double number) {
  // A sheet holds no infinity nor NaN: the cell shows #NUM!, as Excel's own arithmetic gives for them.
  if (!std::isfinite(number)) return TBoolErrRecord{kNumError.code, true};
  // RK comes first because it takes four bytes instead of eight and can be joined into a run; a
  // number that it cannot hold is kept as a double.
  if (const std::optional<uint32_t> rk = EncodeRK(number)) return TRKRecord{*rk};
  return TNumberRecord{number};
}

TCellRecord::TContent TextContent(std::u16string_view text, std::span<const TRTFRun> runs, TSST& strings) {
  // Empty text leaves no string in the table, and the cell reads back as empty rather than as
  // text.
  if (text.empty()) return TBlankRecord{};
  return TLabelSSTRecord{strings.AddString(text, runs)};
}

void SetPlace(MutableByteView data, int row, const TCellRecord& cell) {
  data.SetU16(kRow, row);
  data.SetU16(kColumn, cell.column);
  data.SetU16(kXF, cell.xf);
}

void SaveSingle(TRecordWriter& out, int row, const TCellRecord& cell, const TSST& strings,
                bool clearCachedResults) {
  // Adds a record with its place filled in and returns its bytes, so that each kind of content has
  // only its value left to write.
  const auto add = [&](uint16_t id, size_t valueSize) {
    const MutableByteView data = out.Add(id, kValue + valueSize);
    SetPlace(data, row, cell);
    return data;
  };
  std::visit(
      Overloaded{
          [&](TBlankRecord) { add(rec::kBlank, 0); },
          [&](TRKRecord value) { add(rec::kRK, sizeof value.rk).SetU32(kValue, value.rk); },
          [&](TNumberRecord value) { add(rec::kNumber, sizeof value.number).SetF64(kValue, value.number); },
          [&](TBoolErrRecord value) {
            const MutableByteView data = add(rec::kBoolErr, sizeof value);
            data.SetU8(kValue, value.value);
            data.SetU8(kIsError, value.isError);
          },
          [&](TLabelSSTRecord value) {
            // The file numbers its strings in its own way, so the reference held by the cell has
            // to be translated.
            add(rec::kLabelSst, sizeof value.string).SetU32(kValue, strings.SavedIndex(value.string));
          },
          [&](const Box<TLabelRecord>& label) {
            // The offset is taken before the write, while the end of the output is still where
            // this record begins. The stored record keeps the place it was loaded with, and the
            // cell may have moved or changed its XF since, so the place is written over it.
            const size_t data = out.Size() + kRecordHeaderSize;
            out.Write(label->record);
            SetPlace(out.Bytes().From(data), row, cell);
          },
          [&](const Box<TFormulaRecord>& formula) {
            formula->SaveToStream(out, {row, cell.column}, cell.xf, clearCachedResults);
          },
      },
      cell.content);
}

// Needs cells of one kind in adjoining columns, as CanJoinNext grants. Three RK numbers take 6 + 3
// * 6 = 24 bytes: the cells start at 4, and `at` ends at 22, where the last column goes.
void SaveRun(TRecordWriter& out, int row, std::span<const TCellRecord> run) {
  const bool blanks = run.front().Is<TBlankRecord>();
  const size_t stride = blanks ? kBlankInRun : kRKInRun;
  const MutableByteView data =
      out.Add(blanks ? rec::kMulBlank : rec::kMulRK, kRunOverhead + run.size() * stride);
  data.SetU16(kRow, row);
  data.SetU16(kColumn, run.front().column);
  size_t at = kRunCells;
  for (const TCellRecord& cell : run) {
    data.SetU16(at, cell.xf);
    if (!blanks) data.SetU32(at + kRKAfterXF, std::get<TRKRecord>(cell.content).rk);
    at += stride;
  }
  data.SetU16(at, run.back().column);
}

bool CanJoinNext(const TCellRecord& cell, const TCellRecord& next) {
  // Comparing the index keeps blanks and RK numbers apart, since one record can hold only one of
  // the two.
  return (cell.Is<TBlankRecord>() || cell.Is<TRKRecord>()) && next.content.index() == cell.content.index() &&
         next.column == cell.column + 1;
}

}  // namespace

TVariant TCellRecord::GetValue(const TSST& strings) const {
  return std::visit(Overloaded{
                        [](TBlankRecord) { return TVariant(); },
                        [](TRKRecord value) { return TVariant(DecodeRK(value.rk)); },
                        [](TNumberRecord value) { return TVariant(value.number); },
                        [](TBoolErrRecord value) {
                          // An error code without a known text is shown as the first error of the
                          // table.
                          if (value.isError)
                            return TVariant(ErrorText(value.value).value_or(kCellErrors[0].text));
                          return TVariant(value.value != 0);
                        },
                        [&](TLabelSSTRecord value) { return TVariant(strings.EntryText(value.string)); },
                        [](const Box<TLabelRecord>& label) {
                          // The text of a label follows the row, column and XF, so reading starts
                          // at the value.
                          TRecordCursor text(label->record.View(), kValue);
                          return TVariant(TExcelString::CreateFromData(TStrLenLength::Word, text).Value);
                        },
                        [](const Box<TFormulaRecord>& formula) { return formula->CachedValue(); },
                    },
                    content);
}

// The two commonest forms are tried first, without conversion; other number types then go through
// double. A TDateTime is stored as its text, and a value of a kind not named here gives a blank
// cell.
TCellRecord::TContent ContentFor(const TVariant& value, std::span<const TRTFRun> runs, TSST& strings) {
  if (const auto* number = value.If<double>()) return NumberContent(*number);
  if (const auto* text = value.If<std::u16string>()) return TextContent(*text, runs, strings);
  if (value.IsNumber()) return NumberContent(value.AsFloat());
  if (value.IsText() || value.Is<TDateTime>()) return TextContent(value.AsWideText(), runs, strings);
  if (const auto* flag = value.If<bool>()) return TBoolErrRecord{*flag, false};
  return TBlankRecord{};
}

void SaveCellRecords(TRecordWriter& out, int row, std::span<const TCellRecord> cells, const TSST& strings,
                     bool clearCachedResults) {
  // Each pass takes the longest run at the front, and at least one cell, so the loop ends. Blanks
  // in columns 1 and 2 with an RK number in 3 give one joined record and one single. The cells
  // must be sorted by column, or neighbours are not found.
  while (!cells.empty()) {
    size_t count = 1;
    while (count < cells.size() && CanJoinNext(cells[count - 1], cells[count])) ++count;
    if (count == 1) {
      SaveSingle(out, row, cells.front(), strings, clearCachedResults);
    } else {
      SaveRun(out, row, cells.first(count));
    }
    cells = cells.subspan(count);
  }
}

}  // namespace vantrel
