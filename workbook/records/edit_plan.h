// Insertions and deletions of rows or columns, and how the things on a sheet follow them.
//
// A report makes thousands of insertions, and walking the whole sheet for each would be quadratic. So
// they travel together, as a plan. The result is exactly what the edits give one by one, but a thing
// meets only the few edits that touch it: the plan keeps a tree over its edits in which each node knows
// the lines that its edits leave alone and the lines that they all move alike, and skips whole nodes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <queue>

#include "workbook/records/area.h"

namespace vantrel {

/// `count` lines inserted before line `at`; a negative count deletes from `at` on.
struct Shift {
  int at = 0;
  int count = 0;

  constexpr bool Deletes(int line) const { return line >= at && line < at - count; }
  /// Where a line that is not deleted goes.
  constexpr int Moved(int line) const { return line >= at ? line + count : line; }
  /// What is left of a span; none when all of it is deleted. Lines inserted inside it stretch it.
  constexpr std::optional<TSpan> Moved(TSpan span) const {
    if (Deletes(span.first) && Deletes(span.last)) return std::nullopt;
    return TSpan{Deletes(span.first) ? at : Moved(span.first),
                 Deletes(span.last) ? at - 1 : Moved(span.last)};
  }
};

/// One edit, in the line numbers that the edits before it have left.
struct TEdit {
  Shift shift;
  TSpan source{0, -1};  ///< the lines that are copied, as they are numbered before the edit
  int copies = 0;
  bool onlyFormulas = false;  ///< of the cells, only formulas are copied

  /// `dest` must not lie inside the source, but for its first line.
  static constexpr TEdit Insert(TSpan source, int dest, int copies, bool onlyFormulas = false) {
    return {{dest, copies * source.Size()}, source, copies, onlyFormulas};
  }
  static constexpr TEdit Delete(int at, int count) { return {{at, -count}}; }

  /// The source as it is numbered after the edit.
  constexpr TSpan MovedSource() const { return source.Moved(source.first >= shift.at ? shift.count : 0); }
  /// From the moved source to its copy number `copy`, counted from 0.
  constexpr int CopyOffset(int copy) const { return shift.at + copy * source.Size() - MovedSource().first; }
};

/// The edits begin..end-1 of a plan.
struct TSteps {
  size_t begin = 0;
  size_t end = 0;
};

class TEditPlan {
 public:
  TEditPlan(TAxis axis, std::vector<TEdit> edits);

  TAxis Axis() const { return FAxis; }
  const std::vector<TEdit>& Edits() const { return FEdits; }
  TSteps AllSteps() const { return {0, FEdits.size()}; }
  /// The lines before this one are neither moved nor copied.
  int FirstLine() const { return FTree[1].firstTouched; }

  /// Where a formula's reference to one line ends up; none when it is deleted or pushed off the sheet.
  std::optional<int> FollowLine(int line, TSteps steps) const;
  /// The same for an area, which shrinks and stretches. An end on the sheet's last line stays there, unless
  /// lines deleted before the area move it whole: an area never grows by a deletion. An area of every line
  /// stays so, as B:B does in Excel when rows are inserted above it.
  std::optional<TSpan> FollowArea(TSpan span, TSteps steps) const;

  /// Takes things that lie on the sheet through the plan.
  ///
  /// `spanOf(item)` is a TSpan&: the item's lines along the axis, which the plan moves past every edit
  /// that does not touch it. An edit touches an item when one of its ends lies in the deleted lines, in
  /// the source or between source and destination, or would reach the end of the sheet.
  ///
  /// For such an edit, `apply(item, edit, step, copies)` does all that the edit does to the item: it moves
  /// it, appends any copies of it to the vector `copies`, and returns false to remove it. Calls come in
  /// order of step, then of position in `items`; copies join the end of `items`.
  template <class Item, class SpanOf, class Apply>
  void Replay(std::vector<Item>& items, SpanOf spanOf, Apply apply) const;

 private:
  /// What a run of edits does to the lines on either side of it.
  struct TEffect {
    int firstTouched = kBeyond;  // lines before it stay
    int firstMoved = -kBeyond;   // lines from here on all move by delta...
    int delta = 0;
    int peak = 0;  // ...and by no more than this on the way
    bool deletes = false;

    TEffect Then(const TEffect& next) const;
  };
  static constexpr int kBeyond = 1 << 29;

  /// Moves the span through the steps up to the first edit that touches it, and returns that step. With
  /// `pinned`, the span is the first line of an area that ends on the last line, which a deletion that
  /// moves it touches.
  size_t Skip(TSpan& span, TSteps steps, bool pinned = false) const;
  bool TryMove(TSpan& span, const TEffect& effect, bool pinned) const;

  TAxis FAxis;
  std::vector<TEdit> FEdits;
  size_t FLeaves;              // a power of two
  std::vector<TEffect> FTree;  // node n has the children 2n and 2n+1; edit i is node FLeaves+i
};

template <class Item, class SpanOf, class Apply>
void TEditPlan::Replay(std::vector<Item>& items, SpanOf spanOf, Apply apply) const {
  using TVisit = std::pair<size_t, size_t>;  // step, position in items
  std::priority_queue<TVisit, std::vector<TVisit>, std::greater<>> due;
  const auto schedule = [&](size_t index, size_t from) {
    const size_t step = Skip(std::invoke(spanOf, items[index]), {from, FEdits.size()});
    if (step < FEdits.size()) due.emplace(step, index);
  };
  for (size_t index = 0; index < items.size(); ++index) schedule(index, 0);

  std::vector<size_t> removed;
  std::vector<Item> copies;
  while (!due.empty()) {
    const auto [step, index] = due.top();
    due.pop();
    if (apply(items[index], FEdits[step], step, copies)) {
      schedule(index, step + 1);
    } else {
      removed.push_back(index);
    }
    for (Item& copy : copies) {
      items.push_back(std::move(copy));
      schedule(items.size() - 1, step + 1);
    }
    copies.clear();
  }

  if (removed.empty()) return;
  std::ranges::sort(removed);
  size_t kept = removed.front();
  for (size_t index = kept; index < items.size(); ++index) {
    if (!std::ranges::binary_search(removed, index)) items[kept++] = std::move(items[index]);
  }
  items.erase(items.begin() + kept, items.end());
}

}  // namespace vantrel
