#include <algorithm>
#include <span>
#include <tuple>
#include <unordered_map>

#include "workbook/drawing/shape_paths.h"

namespace vantrel {
namespace {

using TEvent = TShapePaths::TEvent;

/// Copies are made where their sources lay before the plan, and all are moved once, at the end.
class TFollower {
 public:
  TFollower(const TEditPlan& plan, const TShapePaths& paths, const TSheetChange& change, TShapeTree& shapes)
      : FPlan(plan), FPaths(paths), FChange(change), FShapes(shapes) {
    FThings.reserve(paths.thingCount);
    for (const auto& entry : paths.notes) {
      const auto& [cell, note] = *entry;
      FThings.push_back({note.shape ? shapes.Find(*note.shape) : nullptr, note, cell});
    }
    for (const TShapeKey key : paths.shapes) FThings.push_back({shapes.Find(key)});
    FThings.resize(paths.thingCount);
  }

  /// Ids and the order from back to front come out as if the edits had come one by one: step by step,
  /// notes before shapes, and one copy of the band after the other.
  void CopyAndRemove() {
    std::vector<TEvent> events = FPaths.events;
    const auto passOf = [](const TEvent& event) { return std::tuple(event.step, !event.isNote, event.pass); };
    std::ranges::stable_sort(events, {}, passOf);
    for (auto begin = events.begin(); begin != events.end();) {
      const auto end =
          std::find_if(begin, events.end(), [&](auto& e) { return passOf(e) != passOf(*begin); });
      if (begin->copy) {
        CopyBand({begin, end});
      } else {
        std::for_each(begin, end, [&](const TEvent& event) { Remove(FThings[event.thing]); });
      }
      begin = end;
    }
  }

  void Move(TNoteList::TNotes& notes) {
    for (const auto& note : FPaths.notes) notes.erase(note);
    for (const auto& [number, first, last] : FPaths.arrivals) {
      TThing& thing = FThings[number];
      if (!thing.note) {
        thing.shape->anchor->MoveCorners(FPlan.Axis(), first, last);
        continue;
      }
      int& line = thing.cell.Along(FPlan.Axis());
      if (thing.shape && thing.shape->anchor) thing.shape->anchor->MoveBy(FPlan.Axis(), first.line - line);
      line = first.line;
      notes.emplace(thing.cell, std::move(*thing.note));
    }
  }

  void FinishCharts() {
    for (const TShapeKey key : FShapes.ShapesWithCharts())
      UpdateCharts(*FShapes.Find(key), FPlan.Edits().size());
  }

 private:
  struct TThing {
    TShape* shape = nullptr;  // null for a note without a box
    std::optional<TNoteRecord> note;
    TNoteCell cell;
  };

  void Remove(TThing& thing) {
    if (thing.shape) FShapes.Remove(*thing.shape);
    thing = {};
  }

  /// Notes are copied line by line, and shapes from back to front.
  void CopyBand(std::span<TEvent> events) {
    std::ranges::stable_sort(events, {}, [&](const TEvent& event) {
      const TThing& thing = FThings[event.thing];
      return event.isNote ? std::pair<int, size_t>(event.line, thing.cell.Along(Across(FPlan.Axis())))
                          : std::pair<int, size_t>(0, thing.shape->key);
    });
    std::vector<TShape*> sources;
    for (const TEvent& event : events) {
      if (TShape* shape = FThings[event.thing].shape) {
        UpdateCharts(*shape, event.step + 1);
        sources.push_back(shape);
      }
    }
    const std::vector<TShape*> copies = FShapes.CopyShapes(sources);
    auto next = copies.begin();
    for (const TEvent& event : events) {
      TThing& copy = FThings[*event.copy] = FThings[event.thing];
      if (!copy.shape) continue;
      copy.shape = *next++;
      if (copy.note) copy.note->Link(*copy.shape);
      AdjustCopiedCharts(*copy.shape, event);
    }
  }

  /// Takes the links of a shape's charts up to the step `end`.
  void UpdateCharts(TShape& shape, size_t end) {
    if (!FShapes.ShapesWithCharts().contains(shape.key)) return;
    const TSteps steps{std::exchange(FChartSteps[shape.key], end), end};
    if (steps.begin == steps.end) return;
    ForEachChart(shape, [&](IEmbeddedChart& chart) { chart.FollowEdits(FPlan, steps, FChange); });
  }

  void AdjustCopiedCharts(TShape& copy, const TEvent& event) {
    const int offset = FPlan.Edits()[event.step].CopyOffset(event.pass);
    const bool isDown = FPlan.Axis() == TAxis::Rows;
    ForEachChart(copy, [&](IEmbeddedChart& chart) {
      chart.AdjustCopiedChart(isDown ? offset : 0, isDown ? 0 : offset);
      FChartSteps[copy.key] = event.step + 1;
    });
  }

  const TEditPlan& FPlan;
  const TShapePaths& FPaths;
  const TSheetChange& FChange;
  TShapeTree& FShapes;
  std::vector<TThing> FThings;
  std::unordered_map<TShapeKey, size_t> FChartSteps;  // the first step that the charts have yet to follow
};

}  // namespace

void FollowPaths(const TEditPlan& plan, const TShapePaths& paths, const TSheetChange& change,
                 TShapeTree& shapes, TNoteList& notes) {
  if (plan.Edits().empty()) return;
  shapes.Ruler().Resized(plan.Axis(), plan.FirstLine());
  if (!paths.events.empty()) shapes.ForgetPictureList();
  TFollower follower(plan, paths, change, shapes);
  follower.CopyAndRemove();
  follower.Move(notes.Items());
  follower.FinishCharts();
}

}  // namespace vantrel
