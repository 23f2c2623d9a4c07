#include "workbook/records/edit_plan.h"

#include <bit>

namespace vantrel {

TEditPlan::TEffect TEditPlan::TEffect::Then(const TEffect& next) const {
  // Far beyond the sheet the exact figure no longer matters, and must not overflow.
  const auto sum = [](int a, int b) { return std::clamp(a + b, -kBeyond, kBeyond); };
  return {std::min(firstTouched, next.firstTouched), std::max(firstMoved, sum(next.firstMoved, -delta)),
          sum(delta, next.delta), std::max(peak, sum(delta, next.peak)), deletes || next.deletes};
}

TEditPlan::TEditPlan(TAxis axis, std::vector<TEdit> edits) : FAxis(axis), FEdits(std::move(edits)) {
  std::erase_if(FEdits, [](const TEdit& edit) { return edit.shift.count == 0; });
  FLeaves = std::bit_ceil(FEdits.size());
  FTree.resize(2 * FLeaves);
  for (size_t step = 0; step < FEdits.size(); ++step) {
    auto& [at, count] = FEdits[step].shift;
    count = std::max(count, -(MaxLine(axis) + 1));
    const TSpan source = FEdits[step].source;
    FTree[FLeaves + step] =
        count < 0 ? TEffect{at, at - count, count, 0, true}
                  : TEffect{std::min(at, source.first), std::max(at, source.last + 1), count, count};
  }
  for (size_t node = FLeaves - 1; node > 0; --node) FTree[node] = FTree[2 * node].Then(FTree[2 * node + 1]);
}

bool TEditPlan::TryMove(TSpan& span, const TEffect& effect, bool pinned) const {
  const auto stays = [&](int line) { return line < effect.firstTouched; };
  if (pinned && effect.deletes && !stays(span.first)) return false;
  const auto moves = [&](int line) {
    return line >= effect.firstMoved && line + effect.peak < MaxLine(FAxis);
  };
  if (!(stays(span.first) || moves(span.first)) || !(stays(span.last) || moves(span.last))) return false;
  if (!stays(span.first)) span.first += effect.delta;
  if (!stays(span.last)) span.last += effect.delta;
  return true;
}

size_t TEditPlan::Skip(TSpan& span, TSteps steps, bool pinned) const {
  // The leaves past the last edit do nothing, so a walk to the end may take them along.
  const size_t limit = steps.end == FEdits.size() ? FLeaves : steps.end;
  for (size_t step = steps.begin; step < steps.end;) {
    int level = std::countr_zero(FLeaves + step);  // of the largest node that starts at this step
    while (step + (size_t{1} << level) > limit || !TryMove(span, FTree[(FLeaves + step) >> level], pinned)) {
      if (level-- == 0) return step;
    }
    step += size_t{1} << level;
  }
  return steps.end;
}

std::optional<int> TEditPlan::FollowLine(int line, TSteps steps) const {
  for (TSpan span{line, line};; ++steps.begin) {
    steps.begin = Skip(span, steps);
    if (steps.begin == steps.end) return span.first;
    const Shift shift = FEdits[steps.begin].shift;
    if (shift.Deletes(span.first) || shift.Moved(span.first) > MaxLine(FAxis)) return std::nullopt;
    span.first = span.last = shift.Moved(span.first);
  }
}

std::optional<TSpan> TEditPlan::FollowArea(TSpan span, TSteps steps) const {
  const int max = MaxLine(FAxis);
  for (;; ++steps.begin) {
    // A whole row or column stays whole, whatever goes before it or out of it.
    if (span == TSpan{0, max}) return span;
    // An end that is pinned to the last line takes no part, or every edit would touch the area; but lines
    // deleted before the area move it whole.
    const bool pinned = span.last == max;
    if (pinned) span.last = span.first;
    steps.begin = Skip(span, steps, pinned);
    if (pinned) span.last = max;
    if (steps.begin == steps.end) return span;

    const std::optional<TSpan> moved = FEdits[steps.begin].shift.Moved(span);
    if (!moved) return std::nullopt;
    span = {moved->first, pinned && moved->first >= span.first ? max : moved->last};
    if (span.first > max || span.last > max) return std::nullopt;
  }
}

}  // namespace vantrel
