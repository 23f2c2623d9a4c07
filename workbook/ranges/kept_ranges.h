// The areas and formulas of records that a sheet keeps as it read them: data validations (DVAL, DV) and the
// newer conditional formats (CONDFMT12, CF12, CFEX). They follow edits as the older conditional formats do.
#pragma once

#include <span>
#include <vector>

#include "workbook/records/edit_plan.h"
#include "workbook/records/record.h"

namespace vantrel {

struct TSheetChange;

/// Moves the areas and formulas of the records. Returns the positions, ascending, of those left with no area,
/// which are to go: a validation, or a newer format with its rules. Other records are left alone.
std::vector<size_t> MoveKeptRanges(std::span<TBaseRecord> records, const TEditPlan& plan,
                                   const TSheetChange& change);

/// For an edit of another sheet: only the references to it move. A record whose formulas hold a token that an
/// edit could not walk keeps them as they are.
void MoveKeptReferences(std::span<TBaseRecord> records, const TEditPlan& plan, const TSheetChange& change);

}  // namespace vantrel
