// The placeholders in a report's SQL: two built-in lists of identity types, and the report's own macros.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/conditions/macro_field.h"

namespace vantrel {

/// A macro that the user sets in the condition dialog takes its SQL from `dialogValues`, or without them its
/// default. Later macros also apply inside the configured values of earlier ones (defaults and what a SELECT
/// reads), never inside what the user gave: that is put in once, as it stands.
std::string ExpandMacros(const std::string& menuCode, std::string_view sql,
                         std::optional<std::span<const TMacroField>> dialogValues = {});

/// The macros that the condition dialog offers. Also rereads the identity lists from the dictionary.
std::vector<TMacroField> LoadMacroFields(const std::string& menuCode);

}  // namespace vantrel
