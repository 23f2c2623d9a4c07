// Lets GoogleTest show our values readably.
#pragma once

#include <ostream>

#include "platform/core/variant.h"

namespace vantrel {

inline void PrintTo(const TVariant& value, std::ostream* out) {
  // Indexed by the variant's alternative, so the names must keep the order of its types, and a new
  // type needs a name at the same place.
  constexpr const char* kKinds[] = {"empty", "null", "boolean",   "integer", "float", "currency",
                                    "date",  "text", "wide text", "blob",    "array"};
  *out << kKinds[value.Value().index()];
  if (value.HasValue() && !value.IfArray()) *out << " \"" << value.AsText() << '"';
}

}  // namespace vantrel
