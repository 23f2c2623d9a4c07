/*
 * Reads a ROW record into fields and writes it back, its columns cut to the saved range. The row
 * number is not kept but given at saving, so a row can move without a change to its record.
 */
#include "workbook/cells/row_record.h"

namespace vantrel {
namespace {

constexpr size_t kRowSize = 16;
constexpr size_t kRow = 0;
constexpr size_t kFirstCol = 2;
constexpr size_t kEndCol = 4;
constexpr size_t kHeight = 6;
constexpr size_t kReserved = 10;
constexpr size_t kOptions = 12;
constexpr size_t kFormat = 14;

}  // namespace

TRowRecord::TRowRecord(const TRecordView& record) {
  const ByteView data = record.Require(kRowSize);
  FFirstCol = data.U16(kFirstCol);
  FEndCol = std::min<int>(data.U16(kEndCol), kMaxCol + 1);
  FHeight = data.U16(kHeight);
  FReserved = data.U16(kReserved);
  FOptions = data.U16(kOptions);
  FFormat = data.U16(kFormat);
}

void TRowRecord::SaveRangeToStream(TRecordWriter& out, int row, TSpan cols) const {
  const MutableByteView data = out.Add(rec::kRow, kRowSize);
  data.SetU16(kRow, row);
  const int first = std::max<int>(FFirstCol, cols.first);
  // FEndCol is exclusive and `cols.last` inclusive, hence the 1: a row using columns 2 to 8, cut
  // to 4 to 6, gets 4 and 7.
  const int end = std::min<int>(FEndCol, cols.last + 1);
  // A row none of whose columns in use lies in `cols` is written as one without cells.
  if (first < end) {
    data.SetU16(kFirstCol, first);
    data.SetU16(kEndCol, end);
  }
  data.SetU16(kHeight, FHeight);
  data.SetU16(kReserved, FReserved);
  data.SetU16(kOptions, FOptions);
  data.SetU16(kFormat, FFormat);
}

}  // namespace vantrel
