// The two modal dialogs that arrange a grid. Each changes the grid, and gives true, when the user presses OK.
#pragma once

namespace vantrel {

class TDataGrid;

/// Which columns are shown.
bool ShowFieldSelect(TDataGrid& grid);

/// Frozen columns, the footer and row selection.
bool ShowGridStyle(TDataGrid& grid);

}  // namespace vantrel
