// app/layout keeps, for each user and grid, the order, widths and visibility of the columns and the grid's
// style.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/grid_setup.h"

namespace vantrel {

/// The layouts of one report's grid in TQueryGridSet and TQueryOtherSet. It needs no window; the two dialogs
/// are in layout_dialogs.h.
class TColumnMng {
 public:
  /// Reads the columns that the report defines.
  explicit TColumnMng(std::string_view menuCode);

  /// The user's layout, else that of "Default", else that of "system"; without any, the grid stays as it is.
  /// A stored number that is not one, or none, or one out of its bounds fails with EConvertError, and the
  /// grid may then be half laid out: a width from 1 to 4000 pixels, a position from 0, and frozen columns
  /// from 0 to one fewer than the report has.
  void ApplyGridLayout(TGridSetup& grid) const;
  /// All or nothing. Fails with the whole text for the error box, "保存设置出错!" and the reason.
  void SaveLayout(const TGridSetup& grid) const;
  /// Deletes the user's layout and lays the grid out as the next opening will: the report's own columns
  /// under the "Default" or else the "system" layout. Leaves `DefaultGrid` as the report defines it.
  void RecoverGridLayout(TGridSetup& grid) const;

  TGridSetup DefaultGrid;
  std::string Operator;  ///< The user's code.
  std::string GridName;  ///< The menu code, ".", and the name of the grid.
};

}  // namespace vantrel
