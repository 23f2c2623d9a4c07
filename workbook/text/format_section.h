// Takes a number format apart. Texts are UTF-8 here, as the formatting routines take them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

struct TFormatPiece {
  enum class TKind {
    Literal,
    Digits,    ///< a run of number characters, such as "#,##0.00"
    Date,      ///< one field of a date or time, in upper case, or a separator
    Meridiem,  ///< "AM/PM" or "A/P"
    Elapsed,   ///< the letters of "[h]", "[mm]" or "[ss]", in upper case
    General,   ///< "General": the number as a cell without a format shows it
    Text       ///< "@"
  };

  TKind kind;
  std::string text;

  bool operator==(const TFormatPiece&) const = default;
};

struct TFormatSection {
  std::optional<uint32_t> color;
  std::vector<TFormatPiece> pieces;
  bool understood = true;

  bool Has(const TFormatPiece& piece) const;
};

/// A comparison that chooses a section, as [>=1000].
struct TCondition {
  enum class TOperator { Less, LessOrEqual, Equal, NotEqual, GreaterOrEqual, Greater };

  TOperator op;
  double bound;

  bool Holds(double value) const;
};

/// The condition among the brackets that open the section, as in [Red][<0].
std::optional<TCondition> ConditionOf(std::string_view section);

/// A ";" between quotes or after a backslash does not end a section.
std::vector<std::string_view> SplitSections(std::string_view format);

TFormatSection ParseSection(std::string_view section);

}  // namespace vantrel
