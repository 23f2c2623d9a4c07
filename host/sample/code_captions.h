// The captions that the report grids show for coded columns, read from the sample's database so that the
// templates can show them too.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vantrel {

struct TCodeCaption {
  std::string field;  ///< upper case, as the value lists name it
  std::string code;
  std::string caption;
};

/// Every value list of TQUERYFIELDVALUE, of its three kinds, in the database's order.
std::vector<TCodeCaption> ReadCodeCaptions(const std::filesystem::path& database);

}  // namespace vantrel
