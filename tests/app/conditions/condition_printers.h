// Lets GoogleTest show stored condition rows readably.
#pragma once

#include <ostream>

#include "app/conditions/condition_list.h"

namespace vantrel {

inline void PrintTo(const TStoredCondition& row, std::ostream* out) {
  *out << '{' << row.fieldName << '|' << row.fieldOperator << '|' << row.value1 << '|' << row.value2 << '|'
       << row.connMethod << '}';
}

}  // namespace vantrel
