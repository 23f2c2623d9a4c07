// A grid's columns: as treportsearchfield defines them, and as the user sorts by them.
#pragma once

#include <string>
#include <vector>

#include "platform/data/data_set.h"
#include "platform/ui/grid_setup.h"

namespace vantrel {

/// The grid of a menu on that level, before the user's layout. Only the report level has sums and averages.
TGridSetup ConfigureGrid(const std::string& menuCode, size_t level);

/// The order that clicks on a grid's titles have asked for.
class TTitleSort {
 public:
  enum class TOthers { Drop, Keep };

  /// Takes the field from unsorted to ascending, to descending, and back to unsorted.
  void Click(const std::string& fieldName, TOthers others);

  const std::vector<TSortKey>& Keys() const { return FKeys; }
  /// Sets the marker of every column.
  void Mark(TGridSetup& grid) const;

 private:
  std::vector<TSortKey> FKeys;
};

}  // namespace vantrel
