// How the references of a formula follow the changes of a workbook.
//
// A walk rewrites tokens in place and never changes their length. A reference whose cells are deleted
// or pushed off the sheet becomes the error form of its token, shown as "#REF!". An unknown token stops
// the walk with ETokenException; the tokens before it stay rewritten.
#pragma once

#include <optional>
#include <vector>

#include "workbook/formulas/cell_reference.h"
#include "workbook/formulas/tokens.h"
#include "workbook/records/edit_plan.h"

namespace vantrel {

class TNameRecordList;
class TReferences;

/// What a walk must know of the workbook. TFormulaContext makes the three kinds: an edit of rows or
/// columns, a copied sheet, and deleted names.
struct TSheetChange {
  int ChangedSheet = -1;              ///< the sheet whose rows or columns are edited; or the copy
  int OwnerSheet = -1;                ///< the sheet that holds the formulas; or the sheet that was copied
  TReferences* References = nullptr;  ///< without them, 3-D references point at the owner
  const TNameRecordList* Names = nullptr;  ///< only for a copied sheet
  std::vector<int> DeletedNames;           ///< their former indexes, ascending

  bool ChangesOwner() const { return ChangedSheet == OwnerSheet; }
};

/// Which references move along with a copy.
enum class TCopyRule { OnlyRelative, AbsoluteToo };

/// The line, along the axis of a plan, of a cell from which the offsets of N tokens count: before the plan
/// and after it.
struct TOffsetBase {
  int before = 0;
  int after = 0;
};

/// Makes the references to the changed sheet follow the given steps of a plan. With a base, the offsets of N
/// tokens follow too, as the lines they reach from it do; without one, only their parts fixed by a "$".
void ShiftFormulaTokens(MutableByteView tokens, const TEditPlan& plan, TSteps steps,
                        const TSheetChange& change, std::optional<TOffsetBase> base = std::nullopt);

/// Makes the tokens those of a copy that lies `offset` lines further along the axis.
void OffsetFormulaTokens(MutableByteView tokens, TAxis axis, int offset, TCopyRule rule);

/// On a copied sheet, points references to the original and to its names at the copy and its names.
/// After names were deleted, renumbers the uses of the others and turns theirs into errors.
void RepointFormulaSheets(MutableByteView tokens, const TSheetChange& change);

/// Turns the tokens of a shared formula into those of one of its cells.
void ExpandSharedFormulaTokens(MutableByteView tokens, TCellPos cell);

/// The cell that an Exp or Tbl token points at.
TCellPos AnchorOf(ByteView token);

}  // namespace vantrel
