// workbook/formulas keeps formulas in the file's own form, arrays of tokens in postfix order
// ([MS-XLS] 2.5.198): it rewrites their references in place, and turns them into text and back.
// This header is the vocabulary: which tokens there are, how long they are and where their fields lie.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/bytes.h"
#include "workbook/types.h"

namespace vantrel {

/// Bits 5 and 6 of the id of an operand or a function: in which form its result is handed on.
enum class TTokenClass : uint8_t { Reference = 0x20, Value = 0x40, Array = 0x60 };

/// The ids of the tokens; those that have a class, in the reference class.
enum class TPtg : uint8_t {
  Exp = 0x01,  ///< stands for the shared or array formula of another cell
  Tbl,         ///< stands for the data table of another cell
  Add,
  Sub,
  Mul,
  Div,
  Power,
  Concat,
  Lt,
  Le,
  Eq,
  Ge,
  Gt,
  Ne,
  Isect,
  Union,
  Range,
  Uplus,
  Uminus,
  Percent,
  Paren,
  MissArg,
  Str,
  Attr = 0x19,
  Err = 0x1C,
  Bool,
  Int,
  Num,
  Array,
  Func,
  FuncVar,
  Name,
  Ref,
  Area,
  MemArea,  ///< each Mem token announces an expression of reference operators
  MemErr,
  MemNoMem,
  MemFunc,
  RefErr,
  AreaErr,
  RefN,  ///< the relative parts of the N tokens are offsets from the cell that uses them
  AreaN,
  MemAreaN,
  MemNoMemN,
  NameX = 0x39,
  Ref3d,
  Area3d,
  RefErr3d,
  AreaErr3d,
};

/// The second byte of an Attr token; a 16-bit value follows.
namespace attr {
inline constexpr uint8_t kVolatile = 0x01;
inline constexpr uint8_t kIf = 0x02;
inline constexpr uint8_t kChoose = 0x04;
inline constexpr uint8_t kGoto = 0x08;
inline constexpr uint8_t kSum = 0x10;
inline constexpr uint8_t kSpace = 0x40;
inline constexpr size_t kKindField = 1;
inline constexpr size_t kValueField = 2;
inline constexpr size_t kSize = 4;
}  // namespace attr

/// A token that the engine does not know, or cannot rewrite. Its owner says where it was met.
class ETokenException : public EExcelException {
 public:
  explicit ETokenException(int token);

  int Token;
};

inline constexpr uint8_t kTokenClassMask = 0x60;

constexpr TPtg PtgOf(uint8_t id) {
  return static_cast<TPtg>(id & kTokenClassMask ? (id & ~kTokenClassMask) | uint8_t(TTokenClass::Reference)
                                                : id);
}
constexpr TTokenClass ClassOf(uint8_t id) { return static_cast<TTokenClass>(id & kTokenClassMask); }
constexpr uint8_t TokenId(TPtg ptg) { return static_cast<uint8_t>(ptg); }
constexpr uint8_t TokenId(TPtg ptg, TTokenClass tokenClass) {
  return (TokenId(ptg) & ~kTokenClassMask) | static_cast<uint8_t>(tokenClass);
}

/// Whether the token points at the cell that holds its formula.
constexpr bool IsAnchor(TPtg ptg) { return ptg == TPtg::Exp || ptg == TPtg::Tbl; }

/// Whether the token opens with an index into the external references.
constexpr bool Is3d(TPtg ptg) { return ptg >= TPtg::Ref3d && ptg <= TPtg::AreaErr3d; }
inline constexpr size_t kSheetRefField = 1;

/// Where a Name or NameX token keeps the number of its name, which counts from 1.
constexpr size_t NameField(TPtg ptg) { return ptg == TPtg::NameX ? 3 : 1; }

/// The size of the token that `tokens` opens with. Fails with ETokenException when it is unknown.
size_t TokenSize(ByteView tokens);

/// Calls `visit(ptg, token)` for each token, with a view of just that token.
template <class View, class Visit>
void ForEachToken(View tokens, Visit visit) {
  while (!tokens.empty()) {
    const size_t size = TokenSize(ByteView(tokens.data(), tokens.size()));
    visit(PtgOf(tokens.U8(0)), tokens.Sub(0, size));
    tokens = tokens.From(size);
  }
}

}  // namespace vantrel
