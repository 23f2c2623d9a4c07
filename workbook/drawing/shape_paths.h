// How the shapes and comments of a sheet follow a plan of edits. It takes two passes: TraceEdits works
// out on bare line numbers what becomes of each, and FollowPaths then copies, removes and moves them.
#pragma once

#include <optional>
#include <vector>

#include "workbook/drawing/notes.h"

namespace vantrel {

/// The things that a plan concerns are numbered: first the notes, then the shapes, then the copies.
struct TShapePaths {
  struct TEvent {
    size_t step;
    size_t thing;
    bool isNote;
    int line;                    ///< where the thing is when it happens
    std::optional<size_t> copy;  ///< the thing that is made; none when `thing` is deleted
    int pass = 0;                ///< which copy of the band
  };
  struct TArrival {
    size_t thing;
    TEscherClientAnchorRecord::TMove first, last;
  };

  std::vector<TNoteList::TNotes::const_iterator> notes;
  std::vector<TShapeKey> shapes;
  size_t thingCount = 0;
  std::vector<TEvent> events;      ///< in order of step
  std::vector<TArrival> arrivals;  ///< of all that are left in the end
};

/// None when the outcome hangs on the sizes that lines have between two edits.
std::optional<TShapePaths> TraceEdits(const TEditPlan& plan, const TShapeTree& shapes,
                                      const TNoteList& notes);

void FollowPaths(const TEditPlan& plan, const TShapePaths& paths, const TSheetChange& change,
                 TShapeTree& shapes, TNoteList& notes);

}  // namespace vantrel
