/*
 * Measures the token at the front of a view, which lets ForEachToken step from one token to the
 * next. Sizes come from a table built at compile time and indexed by the raw id byte; Attr and
 * Str, whose length depends on their own bytes, hold 0 there and are measured on the spot. An id
 * that fits neither way throws ETokenException.
 */
#include "workbook/formulas/tokens.h"

#include <array>

#include "workbook/messages.h"
#include "workbook/strings/excel_string.h"

namespace vantrel {
namespace {

// 0 for the tokens that are unknown or of varying size.
constexpr uint8_t FixedSize(TPtg ptg) {
  using enum TPtg;
  switch (ptg) {
    case Err:
    case Bool:
      return 2;
    case Int:
    case Func:
    case MemFunc:
    case MemAreaN:
    case MemNoMemN:
      return 3;
    case FuncVar:
      return 4;
    case Exp:
    case Tbl:
    case Name:
    case Ref:
    case RefErr:
    case RefN:
      return 5;
    case MemArea:
    case MemErr:
    case MemNoMem:
    case NameX:
    case Ref3d:
    case RefErr3d:
      return 7;
    case Array:
      return 8;
    case Num:
    case Area:
    case AreaErr:
    case AreaN:
      return 9;
    case Area3d:
    case AreaErr3d:
      return 11;
    default:
      return ptg >= Add && ptg <= MissArg ? 1 : 0;
  }
}

constexpr auto kFixedSizes = [] {
  std::array<uint8_t, 256> sizes{};
  // PtgOf folds the class bits first, so 0x24, 0x44 and 0x64 all get the 5 bytes of Ref.
  for (size_t id = 0; id < sizes.size(); ++id) sizes[id] = FixedSize(PtgOf(id));
  return sizes;
}();

size_t AttrSize(ByteView token) {
  if (!(token.U8(attr::kKindField) & attr::kChoose)) return attr::kSize;
  // A choose token carries one 16-bit entry more than its value says: a value of 3 gives 4 + 2 * 4
  // = 12 bytes.
  return attr::kSize + sizeof(uint16_t) * (token.U16(attr::kValueField) + 1);
}

}  // namespace

ETokenException::ETokenException(int token) : EExcelException(Format(msg::kBadToken, token)), Token(token) {}

size_t TokenSize(ByteView tokens) {
  const uint8_t id = tokens.U8(0);
  if (kFixedSizes[id] != 0) return kFixedSizes[id];
  if (id == TokenId(TPtg::Attr)) return AttrSize(tokens);
  if (id == TokenId(TPtg::Str)) return 1 + GetStrLen(TStrLenLength::Byte, tokens, 1);
  throw ETokenException(id);
}

}  // namespace vantrel
