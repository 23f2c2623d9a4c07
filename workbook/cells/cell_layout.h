// Where the fields of the cell records lie.
#pragma once

#include <cstddef>

namespace vantrel::cell_layout {

inline constexpr size_t kRow = 0;
inline constexpr size_t kColumn = 2;
inline constexpr size_t kXF = 4;
inline constexpr size_t kValue = 6;
inline constexpr size_t kIsError = 7;  // BOOLERR

// MULBLANK and MULRK: the row and first column as above, the cells, the last column.
inline constexpr size_t kRunCells = 4;
inline constexpr size_t kRunOverhead = 6;
inline constexpr size_t kBlankInRun = 2;  // XF
inline constexpr size_t kRKInRun = 6;     // XF and RK
inline constexpr size_t kRKAfterXF = 2;

}  // namespace vantrel::cell_layout
