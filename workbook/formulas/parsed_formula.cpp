#include "workbook/formulas/parsed_formula.h"

#include "workbook/formulas/array_constant.h"
#include "workbook/formulas/tokens.h"

namespace vantrel {
namespace {

// A MemFunc token announces the same expression without its result. No blanks at all make up for the
// four bytes that it is shorter, so that jumps across it stay right.
void TurnIntoMemFunc(MutableByteView memArea) {
  memArea.SetU8(attr::kSize, TokenId(TPtg::MemFunc, ClassOf(memArea.U8(0))));
  memArea.SetU8(0, TokenId(TPtg::Attr));
  memArea.SetU8(attr::kKindField, attr::kSpace);
  memArea.SetU16(attr::kValueField, 0);
}

}  // namespace

void SkipComputedAreas(ByteReader& extra) {
  constexpr size_t kAreaSize = 8;
  if (!extra.AtEnd()) extra.Take(extra.U16() * kAreaSize);
}

void TParsedFormula::DropComputedAreas() {
  bool hasAreas = false;
  ForEachToken(ByteView(tokens), [&](TPtg ptg, ByteView) { hasAreas |= ptg == TPtg::MemArea; });
  if (!hasAreas) return;

  TBytes changed = tokens;
  ByteReader in(extra);
  ByteWriter kept;
  ForEachToken(MutableByteView(changed), [&](TPtg ptg, MutableByteView token) {
    if (ptg == TPtg::Array) TArrayConstant::Read(in).Write(kept);
    if (ptg != TPtg::MemArea) return;
    SkipComputedAreas(in);
    TurnIntoMemFunc(token);
  });
  extra = kept.Append(in.Rest()).Release();
  tokens = std::move(changed);
}

}  // namespace vantrel
