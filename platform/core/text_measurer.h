// Text measuring, for the rooms that know nothing of Qt. platform/ui has the real one.
#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace vantrel {

struct TTextFont {
  std::u16string name;
  int points = 10;
  bool bold = false;
  bool italic = false;

  auto operator<=>(const TTextFont&) const = default;
};

/// Measures in pixels of 1/96 inch, whatever the screen.
class ITextMeasurer {
 public:
  virtual ~ITextMeasurer() = default;

  virtual double LineHeight(const TTextFont& font) const = 0;
  /// The width of a text on one line.
  virtual double TextWidth(const TTextFont& font, std::u16string_view text) const = 0;
};

}  // namespace vantrel
