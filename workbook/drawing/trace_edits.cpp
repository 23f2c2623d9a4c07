#include <algorithm>

#include "workbook/drawing/shape_paths.h"

namespace vantrel {
namespace {

/// A note or a shape on its way through a plan.
struct TTraveller {
  enum class TKind {
    Note,        // `span` is the line of its cell
    Stretching,  // `span` runs from corner to corner
    Rigid,       // `span` is the line of its first corner; the other corner follows from its size
  };

  TKind kind;
  TSpan span;
  const TShape* shape = nullptr;  // that it is, or that it is a copy of
  size_t thing = 0;
  bool firstCut = false, lastCut = false;  // the corner's own line was deleted

  // What is known of a rigid shape: before the step `since` it covered these lines, and unless `exact`
  // perhaps more.
  TSpan covered;
  size_t since = 0;
  bool exact = true;
};

class TTracer {
 public:
  TTracer(const TEditPlan& plan, int lastObjectId) : FPlan(plan), FLastObjectId(lastObjectId) {}

  void AddNotes(const TNoteList::TNotes& notes, const std::map<TShapeKey, TShape>& shapes) {
    for (auto note = notes.begin(); note != notes.end(); ++note) {
      const int line = note->first.Along(FPlan.Axis());
      if (line < FPlan.FirstLine()) continue;
      const auto box = note->second.shape ? shapes.find(*note->second.shape) : shapes.end();
      FPaths.notes.push_back(note);
      Add({TTraveller::TKind::Note, {line, line}, box == shapes.end() ? nullptr : &box->second});
    }
  }

  void AddShape(const TShape& shape, const TSheetRuler& ruler) {
    if (!shape.anchor || shape.isCommentBox || shape.anchor->Type() == TPictureAnchorType::Fixed) return;
    const TSpan lines = shape.anchor->Lines(FPlan.Axis(), ruler);
    const int lastLine = std::max(lines.first, lines.last);
    if (lastLine < FPlan.FirstLine()) return;
    FPaths.shapes.push_back(shape.key);
    if (shape.anchor->Type() == TPictureAnchorType::MoveAndResize) {
      Add({TTraveller::TKind::Stretching, lines, &shape});
    } else {
      Add({.kind = TTraveller::TKind::Rigid,
           .span = {lines.first, lines.first},
           .shape = &shape,
           .covered = {lines.first, lastLine}});
    }
  }

  std::optional<TShapePaths> Run() && {
    FPlan.Replay(FTravellers, &TTraveller::span,
                 [&](TTraveller& traveller, const TEdit& edit, size_t step, std::vector<TTraveller>& copies) {
                   return !FUndecided && Apply(traveller, edit, step, copies);
                 });
    if (FUndecided) return std::nullopt;
    for (const TTraveller& each : FTravellers) {
      FPaths.arrivals.push_back(
          {each.thing, {each.span.first, each.firstCut}, {each.span.last, each.lastCut}});
    }
    return std::move(FPaths);
  }

 private:
  void Add(TTraveller traveller) {
    traveller.thing = FPaths.thingCount++;
    FTravellers.push_back(traveller);
  }

  bool Apply(TTraveller& traveller, const TEdit& edit, size_t step, std::vector<TTraveller>& copies) {
    const TShapePaths::TEvent event{step, traveller.thing, traveller.kind == TTraveller::TKind::Note,
                                    traveller.span.first};
    const bool isInside = edit.shift.Deletes(traveller.span.first) && edit.shift.Deletes(traveller.span.last);
    if (isInside && traveller.kind != TTraveller::TKind::Rigid) {
      FPaths.events.push_back(event);
      return false;
    }
    if (edit.copies > 0 && IsCopied(traveller, edit.source, step)) {
      for (int pass = 0; pass < edit.copies; ++pass) {
        const int offset = edit.shift.at + pass * edit.source.Size() - edit.source.first;
        copies.push_back(Copy(traveller, offset, step));
        FPaths.events.push_back(event);
        FPaths.events.back().copy = copies.back().thing;
        FPaths.events.back().pass = pass;
      }
    }
    Move(traveller, edit.shift);
    return true;
  }

  bool IsCopied(TTraveller& traveller, TSpan band, size_t step) {
    if (!band.Contains(traveller.span)) return false;
    if (traveller.kind != TTraveller::TKind::Rigid) return true;
    if (!traveller.shape->anchor->CopiesWithBand()) return false;
    UpdateCovered(traveller, step);
    if (!band.Contains(traveller.covered)) return false;
    FUndecided = !traveller.exact;
    return traveller.exact;
  }

  /// A rigid shape covers the same lines as long as they stay together. Where they part, it still
  /// reaches into the next line; how far it goes from there depends on sizes that a plan does not have.
  void UpdateCovered(TTraveller& traveller, size_t step) const {
    const int first = traveller.span.first;
    const int size = traveller.covered.Size();
    int intact = 0;
    while (intact < size &&
           FPlan.FollowLine(traveller.covered.first + intact, {traveller.since, step}) == first + intact) {
      ++intact;
    }
    const bool wasCutOff = traveller.since < step && traveller.covered.last == MaxLine(FPlan.Axis());
    if (intact < size || wasCutOff) traveller.exact = false;
    traveller.covered = {first, first + std::min(intact, size - 1)};
    traveller.since = step;
  }

  TTraveller Copy(TTraveller traveller, int offset, size_t step) {
    TakeObjectIds(traveller.shape);
    traveller.thing = FPaths.thingCount++;
    traveller.span = OnSheet(traveller, traveller.span.Moved(offset));
    traveller.covered = traveller.covered.Moved(offset);
    traveller.since = step + 1;
    return traveller;
  }

  /// Refuses a copy before anything has changed, and so bounds their number.
  void TakeObjectIds(const TShape* shape) {
    int objects = 0;
    if (shape) {
      ForEachObject(shape->record, [&](const TMsObj& object) {
        object.CheckCopyable();
        ++objects;
      });
    }
    FLastObjectId = CheckedEntries(FLastObjectId + std::max(objects, 1), TMsObj::kMaxObjectId);
  }

  void Move(TTraveller& traveller, Shift shift) const {
    const auto moved = [&](int line) { return shift.Deletes(line) ? shift.at : shift.Moved(line); };
    if (traveller.kind == TTraveller::TKind::Stretching) {
      traveller.firstCut |= shift.Deletes(traveller.span.first);
      traveller.lastCut |= shift.Deletes(traveller.span.last);
    }
    traveller.span = OnSheet(traveller, {moved(traveller.span.first), moved(traveller.span.last)});
  }

  /// A shape stops at the end of the sheet; a note that is pushed off it is an error, as a cell is.
  TSpan OnSheet(const TTraveller& traveller, TSpan span) const {
    const int max = MaxLine(FPlan.Axis());
    if (traveller.kind == TTraveller::TKind::Note && span.first > max) {
      const char* line = FPlan.Axis() == TAxis::Rows ? "row" : "column";
      Fail(msg::kCommentPushedOff, line, line, max + 1);
    }
    return {std::clamp(span.first, 0, max), std::clamp(span.last, 0, max)};
  }

  const TEditPlan& FPlan;
  int FLastObjectId;
  std::vector<TTraveller> FTravellers;
  TShapePaths FPaths;
  bool FUndecided = false;
};

}  // namespace

std::optional<TShapePaths> TraceEdits(const TEditPlan& plan, const TShapeTree& shapes,
                                      const TNoteList& notes) {
  TTracer tracer(plan, shapes.LastObjectId());
  tracer.AddNotes(notes.Items(), shapes.Shapes());
  for (const auto& [key, shape] : shapes.Shapes()) tracer.AddShape(shape, shapes.Ruler());
  return std::move(tracer).Run();
}

}  // namespace vantrel
