// Sums and averages of a column's numbers.
#pragma once

#include "platform/data/rows/cell.h"
#include "platform/data/rows/decimal.h"

namespace vantrel {

/// Adds numbers of up to four decimals exactly, and the others with compensation for their rounding.
/// Cells that are no numbers are skipped.
class TExactSum {
 public:
  void Add(const TCell& cell) { Accumulate(cell, 1); }
  /// Also takes the number out of the count, as when it leaves a moving window.
  void Subtract(const TCell& cell) { Accumulate(cell, -1); }

  int64_t Count() const { return FCount; }
  /// None once a number had more than four decimals.
  std::optional<TWideUnits> Units() const { return FExact ? std::optional(FUnits) : std::nullopt; }
  /// An integer when it is one, else a float.
  TCell Total() const;
  /// Of at least one number.
  double Average() const { return static_cast<double>(WideTotal() / FCount); }

 private:
  void Accumulate(const TCell& cell, int sign);
  long double WideTotal() const;

  TWideUnits FUnits = 0;
  double FRest = 0;
  double FRestError = 0;
  int64_t FCount = 0;
  bool FExact = true;
};

}  // namespace vantrel
