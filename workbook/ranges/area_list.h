// workbook/ranges holds what covers areas of a sheet: merged cells, conditional formats, hyperlinks and
// page breaks.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "workbook/formulas/token_walk.h"
#include "workbook/records/edit_plan.h"
#include "workbook/records/record_reader.h"

namespace vantrel {

using TRangeValuesList = std::vector<TArea>;

/// An area in a record: first and last row, first and last column.
inline constexpr size_t kAreaSize = 8;
TArea LoadArea(TRecordCursor& data);
void SaveArea(ByteWriter& out, const TArea& area);

/// The part of an area read from a file that lies on the sheet; none for an area whose corners are inverted,
/// whose true extent is unknown (taken in order, one changed byte could cover a whole sheet).
std::optional<TArea> SoundArea(const TArea& area);

/// A count and that many areas, each made sound; those that cannot be are left out.
TRangeValuesList LoadRanges(TRecordCursor& data);

/// Cuts the areas that lie inside `range` into as many records as they need. Each record's data is `head`,
/// a count and the areas; `write` is called with each.
void SaveRanges(const TRangeValuesList& areas, const TArea& range, ByteView head,
                const std::function<void(ByteView data)>& write);

/// Moves an area as a formula's reference moves, but stops it at the sheet's edge. False when it is deleted.
bool ShiftArea(TArea& area, TAxis axis, Shift shift);

/// The smallest area that holds them all; they must not be none.
TArea HullOf(const TRangeValuesList& areas);

/// The areas that the rules of a conditional format or a validation cover, and their bounds, from whose top
/// left the offsets of the rules' formulas count.
struct TRuledAreas {
  TArea& bounds;
  TRangeValuesList& areas;
};
/// Calls `visit` with the tokens of each formula of the rules.
using TFormulaWalk = std::function<void(const std::function<void(MutableByteView tokens)>& visit)>;

/// Moves the areas as a conditional format's follow an edit: each stretches over copies of its lines, or is
/// repeated in them; an area deleted goes. The formulas follow, their offsets counted from a cell that stays.
/// An unknown token fails with ETokenException.
void MoveRuledAreas(TRuledAreas areas, const TEditPlan& plan, const TSheetChange& change,
                    const TFormulaWalk& walk);

/// TEditPlan::Replay for areas, with `apply(area, edit, copies)`.
template <class Apply>
void ReplayAreas(const TEditPlan& plan, TRangeValuesList& areas, Apply apply) {
  plan.Replay(
      areas, [&](TArea& area) -> TSpan& { return area.Along(plan.Axis()); },
      [&](TArea& area, const TEdit& edit, size_t, TRangeValuesList& copies) {
        return apply(area, edit, copies);
      });
}

}  // namespace vantrel
