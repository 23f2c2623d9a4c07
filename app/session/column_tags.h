// The tags of a report's grid columns: set by the report window, read by the condition and layout dialogs.
#pragma once

namespace vantrel {

/// The footer shows the record count.
inline constexpr int ColumnTagCounter = 55;
/// Hidden, and not offered in the field selection.
inline constexpr int ColumnTagHidden = 88;
/// Not offered as a condition field.
inline constexpr int ColumnTagNoCondition = 99;

}  // namespace vantrel
