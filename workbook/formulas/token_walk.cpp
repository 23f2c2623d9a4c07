#include "workbook/formulas/token_walk.h"

#include <algorithm>
#include <optional>

#include "workbook/formulas/names.h"
#include "workbook/formulas/references.h"

namespace vantrel {
namespace {

constexpr size_t kAnchorRow = 1;
constexpr size_t kAnchorCol = 3;

void SetPtg(MutableByteView token, TPtg ptg) { token.SetU8(0, TokenId(ptg, ClassOf(token.U8(0)))); }

// Each token has an error form of its own size.
TPtg ErrorForm(TPtg ptg) {
  switch (ptg) {
    case TPtg::Area:
    case TPtg::AreaN:
      return TPtg::AreaErr;
    case TPtg::Area3d:
      return TPtg::AreaErr3d;
    case TPtg::Ref3d:
    case TPtg::NameX:
      return TPtg::RefErr3d;
    default:
      return TPtg::RefErr;
  }
}

// Readers ignore what an error form holds beyond its sheet. It is cleared, so that a lost reference reads
// the same whether the edits that moved it came one by one or together.
void InvalidateReferenceToken(MutableByteView token) {
  const TPtg error = ErrorForm(PtgOf(token.U8(0)));
  SetPtg(token, error);
  std::ranges::fill(token.From(Is3d(error) ? kSheetRefField + 2 : 1), uint8_t{0});
}

// The N tokens are left out: they hold offsets (MoveOffsetToken).
bool IsMovable(TPtg ptg) {
  return ptg == TPtg::Ref || ptg == TPtg::Area || ptg == TPtg::Ref3d || ptg == TPtg::Area3d;
}

bool IsOffset(TPtg ptg) { return ptg == TPtg::RefN || ptg == TPtg::AreaN; }

std::optional<int> OnSheet(int line, TAxis axis) {
  if (line < 0 || line > MaxLine(axis)) return std::nullopt;
  return line;
}

// An anchor has no error form.
template <class Move>
void MoveAnchor(MutableByteView token, TAxis axis, Move move) {
  const size_t field = axis == TAxis::Rows ? kAnchorRow : kAnchorCol;
  const std::optional<int> line = move(token.U16(field));
  if (!line) throw ETokenException(token.U8(0));
  token.SetU16(field, *line);
}

// `move(reference)` gives its new lines along the axis, or none when it is lost.
template <class Move>
void MoveReference(MutableByteView token, TAxis axis, Move move) {
  TCellReference reference = *TCellReference::Read(token);
  const bool wasInOrder = reference.IsInOrder();
  const std::optional<TSpan> lines = move(reference);
  if (!lines) return InvalidateReferenceToken(token);
  reference.first.Along(axis).line = lines->first;
  reference.last.Along(axis).line = lines->last;
  if (wasInOrder) reference.Normalize();  // a relative end may have passed an absolute one
  reference.Write(token);
}

std::optional<TSpan> SpanOf(std::optional<int> first, std::optional<int> last) {
  if (!first || !last) return std::nullopt;
  return TSpan{*first, *last};
}

// An N token holds offsets from the cell that uses it, but a part that a "$" fixes is a line like any
// other: a rule of a conditional format such as A$1 or $C1 must follow its row or column. From a known base,
// the line that an offset reaches follows too, and the offset becomes the one from where the base went.
void MoveOffsetToken(MutableByteView token, const TEditPlan& plan, TSteps steps,
                     std::optional<TOffsetBase> base) {
  const int max = MaxLine(plan.Axis());
  TCellReference reference = *TCellReference::Read(token);
  TCoordinate& first = reference.first.Along(plan.Axis());
  TCoordinate& last = reference.isArea ? reference.last.Along(plan.Axis()) : first;
  const auto reached = [&](const TCoordinate& end) {
    return end.relative ? (end.line + base->before) & max : end.line;
  };
  const auto moves = [&](const TCoordinate& end) { return !end.relative || base; };
  std::optional<TSpan> lines;
  if (reference.isArea && moves(first) && moves(last)) {
    lines = plan.FollowArea({reached(first), reached(last)}, steps);
  } else {
    const auto follow = [&](const TCoordinate& end) -> std::optional<int> {
      return moves(end) ? plan.FollowLine(reached(end), steps) : end.line;
    };
    lines = SpanOf(follow(first), follow(last));
  }
  if (!lines) return InvalidateReferenceToken(token);
  const auto stored = [&](const TCoordinate& end, int line) {
    return end.relative && base ? (line - base->after) & max : line;
  };
  first.line = stored(first, lines->first);
  last.line = stored(last, lines->last);
  reference.Write(token);
}

std::optional<TSpan> Follow(const TCellReference& reference, const TEditPlan& plan, TSteps steps) {
  const TSpan lines = reference.Along(plan.Axis());
  if (reference.isArea) return plan.FollowArea(lines, steps);
  const std::optional<int> line = plan.FollowLine(lines.first, steps);
  return SpanOf(line, line);
}

std::optional<TSpan> Offset(const TCellReference& reference, TAxis axis, int offset, TCopyRule rule) {
  // A whole column is the same column in whichever row its formula stands.
  if (reference.SpansWhole(axis)) return reference.Along(axis);
  const auto moved = [&](TCoordinate end) {
    return OnSheet(end.relative || rule == TCopyRule::AbsoluteToo ? end.line + offset : end.line, axis);
  };
  return SpanOf(moved(reference.first.Along(axis)), moved(reference.last.Along(axis)));
}

int SheetOf(TPtg ptg, ByteView token, const TSheetChange& change) {
  if (!Is3d(ptg) || !change.References) return change.OwnerSheet;
  return change.References->GetSheetOfRef(token.U16(kSheetRefField));
}

// A NameX token may count the names of another workbook instead.
bool UsesOwnName(TPtg ptg, ByteView token, const TSheetChange& change) {
  if (ptg != TPtg::NameX) return ptg == TPtg::Name;
  return change.References && change.References->IsOwn(token.U16(kSheetRefField));
}

// The index that a use of a name has after the change; none when the name is gone.
std::optional<int> RepointedName(int index, const TSheetChange& change) {
  if (change.Names) {
    const TNameRecord& name = change.Names->At(index);
    if (name.GetNameSheet() != change.OwnerSheet && name.GetNameSheet() != kWorkbookScope) return index;
    return change.Names->FindIn(change.ChangedSheet, name.GetNameText()).value_or(index);
  }
  const auto later = std::ranges::lower_bound(change.DeletedNames, index);
  if (later != change.DeletedNames.end() && *later == index) return std::nullopt;
  return index - (later - change.DeletedNames.begin());
}

}  // namespace

void ShiftFormulaTokens(MutableByteView tokens, const TEditPlan& plan, TSteps steps,
                        const TSheetChange& change, std::optional<TOffsetBase> base) {
  if (steps.begin == steps.end) return;
  ForEachToken(tokens, [&](TPtg ptg, MutableByteView token) {
    if (IsMovable(ptg) && SheetOf(ptg, token, change) == change.ChangedSheet) {
      MoveReference(token, plan.Axis(),
                    [&](const TCellReference& cells) { return Follow(cells, plan, steps); });
    } else if (IsOffset(ptg) && change.ChangesOwner()) {
      MoveOffsetToken(token, plan, steps, base);
    } else if (IsAnchor(ptg) && change.ChangesOwner()) {
      MoveAnchor(token, plan.Axis(), [&](int line) { return plan.FollowLine(line, steps); });
    }
  });
}

void OffsetFormulaTokens(MutableByteView tokens, TAxis axis, int offset, TCopyRule rule) {
  ForEachToken(tokens, [&](TPtg ptg, MutableByteView token) {
    if (IsMovable(ptg)) {
      MoveReference(token, axis,
                    [&](const TCellReference& cells) { return Offset(cells, axis, offset, rule); });
    } else if (IsAnchor(ptg)) {
      MoveAnchor(token, axis, [&](int line) { return OnSheet(line + offset, axis); });
    }
  });
}

void RepointFormulaSheets(MutableByteView tokens, const TSheetChange& change) {
  const bool isCopy = change.Names && change.References;
  ForEachToken(tokens, [&](TPtg ptg, MutableByteView token) {
    if (isCopy && Is3d(ptg) && SheetOf(ptg, token, change) == change.OwnerSheet) {
      token.SetU16(kSheetRefField, change.References->GetRefOfSheet(change.ChangedSheet));
    } else if (UsesOwnName(ptg, token, change)) {
      const std::optional<int> index = RepointedName(token.U16(NameField(ptg)) - 1, change);
      if (!index) return InvalidateReferenceToken(token);
      token.SetU16(NameField(ptg), *index + 1);
    }
  });
}

void ExpandSharedFormulaTokens(MutableByteView tokens, TCellPos cell) {
  ForEachToken(tokens, [&](TPtg ptg, MutableByteView token) {
    std::optional<TCellReference> reference = TCellReference::Read(token);
    if (!reference) return;
    reference->Resolve(cell);
    reference->Normalize();
    reference->Write(token);
    if (!Is3d(ptg)) SetPtg(token, reference->isArea ? TPtg::Area : TPtg::Ref);
  });
}

TCellPos AnchorOf(ByteView token) { return {token.U16(kAnchorRow), token.U16(kAnchorCol)}; }

}  // namespace vantrel
