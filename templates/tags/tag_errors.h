// The failures of parsing that the checker tells apart.
#pragma once

#include <string>
#include <string_view>

#include "templates/messages.h"

namespace vantrel {

/// A tag's dataset cannot be read.
class EDataSetError : public Exception {
 public:
  EDataSetError(const std::string& message, bool componentExists)
      : Exception(message), FComponentExists(componentExists) {}

  /// It is no dataset, then, or it does not open.
  bool ComponentExists() const { return FComponentExists; }

 private:
  bool FComponentExists;
};

/// A text that is not well formed. The message names its cell.
class ESyntaxError : public Exception {
 public:
  using Exception::Exception;
};

/// Where a text stands.
struct TCellPlace {
  int row = 0;
  int col = 0;
  int sheet = 0;

  /// `problem` is one of the texts that follow msg::kCell.
  std::string Describe(std::u16string_view text, std::string_view problem) const {
    return Format(msg::kCell, row, col, sheet, text).append(problem);
  }
};

}  // namespace vantrel
