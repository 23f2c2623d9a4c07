// app/conditions is where the user narrows a report: the condition list, its SQL, and the dialog that edits
// it.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "app/conditions/condition.h"
#include "app/conditions/macro_field.h"

namespace vantrel {

class TDataGrid;

/// Runs the dialog on the columns of a grid, whose dataset must be open. On OK `condList` is rewritten and
/// every macro has its SQL; a cancelled dialog gives nothing. A stored row whose value the row's editor
/// refuses, such as a date that is none, is shown marked; OK then names it.
std::optional<TConditionText> ShowConditionDialog(TDataGrid& grid, std::string& condList,
                                                  std::span<TMacroField> macros = {});

}  // namespace vantrel
