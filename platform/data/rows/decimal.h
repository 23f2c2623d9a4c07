// Exact decimals of four places, wider than TCurrency.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

/// Ten-thousandths, like those of TCurrency, with room for any sum of them.
__extension__ using TWideUnits = __int128;

constexpr bool FitsInt64(TWideUnits value) { return value == static_cast<int64_t>(value); }

/// Reads [-]digits[.digits]. None for any other form, more than four decimals or more than 28 whole digits.
std::optional<TWideUnits> ParseUnits(std::string_view text);

/// Without trailing zeros.
std::string UnitsToStr(TWideUnits units);

}  // namespace vantrel
