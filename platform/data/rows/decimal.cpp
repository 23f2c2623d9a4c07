/*
 * Reads decimal text into a count of ten-thousandths and writes it back, with integer arithmetic
 * throughout so that nothing is rounded: 12.5 is 125,000 units.
 */
#include "platform/data/rows/decimal.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/numbers.h"
#include "platform/core/text.h"

namespace vantrel {
namespace {

constexpr size_t kDecimals = 4;
constexpr size_t kMaxWholeDigits = 28;  // a million of these still add up without overflow

}  // namespace

std::optional<TWideUnits> ParseUnits(std::string_view text) {
  const bool negative = text.starts_with('-');
  text.remove_prefix(negative);
  const std::string_view whole = text.substr(0, text.find('.'));
  // Without a point, the position after it would lie beyond the end, where substr throws.
  std::string_view decimals = text.substr(std::min(whole.size() + 1, text.size()));
  if (whole.empty() && decimals.empty()) return std::nullopt;
  // Trailing zeros go before the length check, so 1.500000 is accepted. If there is nothing else,
  // npos + 1 wraps to 0 and no decimals remain.
  decimals = decimals.substr(0, decimals.find_last_not_of('0') + 1);
  if (whole.size() > kMaxWholeDigits || decimals.size() > kDecimals) return std::nullopt;
  if (!std::ranges::all_of(whole, IsDigit) || !std::ranges::all_of(decimals, IsDigit)) return std::nullopt;

  TWideUnits units = 0;
  for (const char digit : whole) units = units * 10 + (digit - '0');
  for (size_t i = 0; i < kDecimals; ++i) units = units * 10 + (i < decimals.size() ? decimals[i] - '0' : 0);
  return negative ? -units : units;
}

std::string UnitsToStr(TWideUnits units) {
  const TWideUnits size = units < 0 ? -units : units;
  std::string text = fmt::format("{}{}.{:0{}}", units < 0 ? "-" : "", size / TCurrency::kScale,
                                 size % TCurrency::kScale, kDecimals);
  // All four decimals are present here, so the erasing stops at the point at the latest: 100.0000
  // becomes 100. and then 100, keeping its own zeros.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace vantrel
