// Numbers drawn as fractions, as "# ?/?" and "# ??/16" ask.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "workbook/text/format_section.h"

namespace vantrel {

/// The number drawn with a section whose digits are split by "/". None when the section holds no
/// numerator right before the "/" and no denominator right after it.
std::optional<std::string> DrawFraction(std::span<const TFormatPiece> pieces, double value);

}  // namespace vantrel
