// Oracle's operators on SQLite's values. Texts are read as numbers or dates where an operator needs one.
#pragma once

#include <optional>

#include "platform/data/rows/cell.h"

namespace vantrel {

/// An Integer, a Float or NULL. Fails with ORA-01722 on a text that is no number.
TCell ToNumber(const TCell& value);
/// The date that a value is or, in the stored form, spells.
std::optional<TDateTime> DateOf(const TCell& value);

/// `symbol` is + - * / or %. Amounts add up exactly, 1 / 2 is 0.5, and dates count in days.
TCell Calculate(const TCell& left, char symbol, const TCell& right);

enum class TRounding { HalfAwayFromZero, TowardZero };
/// Rounds the decimal that a number stands for, not its binary neighbour. `decimals` may be negative.
TCell RoundNumber(const TCell& number, int64_t decimals, TRounding rounding);

}  // namespace vantrel
