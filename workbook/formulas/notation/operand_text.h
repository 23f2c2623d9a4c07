// How constants and cells are spelled.
#pragma once

#include <string>
#include <string_view>

#include "workbook/formulas/array_constant.h"
#include "workbook/formulas/cell_reference.h"

namespace vantrel {

/// Stands before a name of the workbook where the sheet has a name of the same text.
inline constexpr std::u16string_view kThisWorkbook = u"[0]!";

/// A number has as many digits as it takes to read the same number back.
std::u16string ConstantText(const TConstant& constant);
/// "{1,2;3,4}"
std::u16string ArrayText(const TArrayConstant& array);

/// "B7", or "$B$7" where the parts are not relative.
std::u16string CellText(const TCorner& cell);
/// A cell, an area, whole columns or whole rows.
std::u16string ReferenceText(const TCellReference& cells);

}  // namespace vantrel
