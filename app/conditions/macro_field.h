// A report macro, as the condition dialog offers it.
#pragma once

#include <string>

namespace vantrel {

/// A report macro whose value the user gives in a fixed row of the condition dialog.
struct TMacroField {
  std::string fieldName;
  std::string caption;
  std::string typeCode;  ///< "2" number, "3" date, anything else text.
  std::string sql;       ///< Receives the row's SQL.
};

}  // namespace vantrel
