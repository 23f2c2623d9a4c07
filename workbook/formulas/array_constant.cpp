/*
 * Reads and writes the values of an array constant in a formula's extra data: a byte for the
 * columns, a word for the rows, then the values row by row, each led by a byte for its kind.
 */
#include "workbook/formulas/array_constant.h"

#include "platform/core/overloaded.h"
#include "workbook/messages.h"
#include "workbook/strings/excel_string.h"

namespace vantrel {
namespace {

// A value is its kind and then eight bytes, or a string.
enum TKind : uint8_t { kEmpty = 0x00, kNumber = 0x01, kText = 0x02, kBoolean = 0x04, kError = 0x10 };
constexpr size_t kValueSize = 8;

TConstant ReadValue(ByteReader& in) {
  const uint8_t kind = in.U8();
  // A string has its own length, measured from the bytes ahead before they are taken, so it must
  // be handled before the fixed eight bytes.
  if (kind == kText)
    return ReadStr(TStrLenLength::Word, in.Take(GetStrLen(TStrLenLength::Word, in.Rest(), 0)), 0);
  const ByteView value = in.Take(kValueSize);
  switch (kind) {
    case kEmpty:
      return {};
    case kNumber:
      return value.F64(0);
    case kBoolean:
      return value.U8(0) != 0;
    case kError:
      return TErrorCode{value.U8(0)};
    default:
      Fail(msg::kReadingRecord);
  }
}

void WriteValue(const TConstant& value, ByteWriter& out) {
  // Kinds that need fewer than eight bytes still extend by the full size, because ReadValue takes
  // eight for all but strings.
  std::visit(Overloaded{[&](std::monostate) { out.U8(kEmpty).Extend(kValueSize); },
                        [&](double number) { out.U8(kNumber).F64(number); },
                        [&](bool truth) { out.U8(kBoolean).Extend(kValueSize).SetU8(0, truth); },
                        [&](TErrorCode error) { out.U8(kError).Extend(kValueSize).SetU8(0, error.code); },
                        [&](const std::u16string& text) {
                          TExcelString::CreateFromText(text).SaveToStream(out.U8(kText), TStrLenLength::Word);
                        }},
             value);
}

}  // namespace

TArrayConstant TArrayConstant::Read(ByteReader& extra) {
  // Both counts are stored less one, so a byte of 255 means 256 columns.
  TArrayConstant array{.cols = extra.U8() + size_t{1}};
  // Stored counts of 2 and 1 mean 3 columns by 2 rows, 6 values. The list grows as values are
  // read, not by this count in advance.
  const size_t count = array.cols * (extra.U16() + size_t{1});
  while (array.values.size() < count) array.values.push_back(ReadValue(extra));
  return array;
}

void TArrayConstant::Write(ByteWriter& extra) const {
  // Needs 1 to 256 columns and at least one full row, since it divides by `cols` and subtracts 1:
  // 6 values in 3 columns store 2 and 1.
  extra.U8(cols - 1).U16(values.size() / cols - 1);
  for (const TConstant& value : values) WriteValue(value, extra);
}

}  // namespace vantrel
