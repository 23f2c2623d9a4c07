// The formulas inside records that are otherwise kept as they were read.
#pragma once

#include "workbook/formulas/token_walk.h"
#include "workbook/records/record.h"

namespace vantrel {

// The links of a chart to its cells. `link` is the data of an AI record; an unknown token fails with
// kBadChartFormula.

/// Fails when the AI record is too short for its tokens, which every later edit of the workbook would walk.
void CheckLink(const TRecordView& link);
void AdjustLinkForInsert(MutableByteView link, const TEditPlan& plan, TSteps steps,
                         const TSheetChange& change);
/// Absolute references move too.
void AdjustLinkForCopy(MutableByteView link, TAxis axis, int offset);
void RepointLinkSheets(MutableByteView link, const TSheetChange& change);

/// RepointFormulaSheets for the formulas of a data validation (DV), of a control's macro, cell and list
/// (OBJ) and of a newer conditional format (CF12). Any other record is left alone.
void RepointKeptRecord(TBaseRecord& record, const TSheetChange& change);

}  // namespace vantrel
