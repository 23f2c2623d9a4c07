#include "workbook/text/fraction.h"

#include <algorithm>
#include <cmath>

#include "platform/core/numbers.h"

namespace vantrel {
namespace {

using enum TFormatPiece::TKind;
using TPieceAt = std::span<const TFormatPiece>::iterator;

constexpr size_t kMostDenominatorDigits = 4;

bool IsPlaces(const TFormatPiece& piece) {
  return piece.kind == Digits && !piece.text.empty() &&
         piece.text.find_first_not_of("#0?") == std::string::npos;
}

bool IsLiteral(const TFormatPiece& piece) { return piece.kind == Literal; }

// The denominator that a format gives, as 16 in # ?/16.
std::optional<int> FixedDenominator(const TFormatPiece& piece) {
  if (piece.kind != Digits || piece.text.empty() || piece.text[0] == '0') return std::nullopt;
  return TryStrToInt(piece.text);
}

struct TFraction {
  double numerator = 0;
  double denominator = 1;
};

// The nearest fraction whose denominator has at most `digits` digits; the smaller denominator on a tie.
TFraction Nearest(double part, size_t digits) {
  const int largest = static_cast<int>(std::pow(10, std::min(digits, kMostDenominatorDigits))) - 1;
  TFraction best{std::round(part), 1};
  for (int denominator = 2; denominator <= largest && best.numerator != part * best.denominator;
       ++denominator) {
    const double numerator = std::round(part * denominator);
    if (std::abs(part - numerator / denominator) < std::abs(part - best.numerator / best.denominator))
      best = {numerator, static_cast<double>(denominator)};
  }
  return best;
}

// The digits in their places: where the number has no digit, "0" shows a zero, "?" a blank and "#" nothing.
// The blanks of a denominator go after it, so that the slashes line up.
std::string Placed(std::string_view places, const std::string& digits, bool denominator) {
  std::string padding;
  for (size_t at = digits.size(); at < places.size(); ++at) {
    const char place = places[denominator ? at : places.size() - 1 - at];
    if (place != '#') padding += place == '0' && !denominator ? '0' : ' ';
  }
  return denominator ? digits + padding : padding + digits;
}

std::string DigitsOf(double number) { return number == 0 ? "" : FloatToStr(number); }

// Where the parts of "# ?/?" stand among the pieces; the whole number is optional.
struct TFractionLayout {
  TPieceAt whole;
  TPieceAt numerator;
  TPieceAt denominator;
  std::optional<int> fixed;

  static std::optional<TFractionLayout> Find(std::span<const TFormatPiece> pieces) {
    const auto slash = std::ranges::find(pieces, TFormatPiece{Date, "/"});
    if (slash == pieces.begin() || slash + 1 == pieces.end()) return std::nullopt;
    TFractionLayout layout{pieces.end(), slash - 1, slash + 1, FixedDenominator(slash[1])};
    if (!IsPlaces(*layout.numerator) || !(layout.fixed || IsPlaces(*layout.denominator))) return std::nullopt;
    // Text may stand around the fraction, and one whole number before it; other digits may not.
    for (auto piece = pieces.begin(); piece != layout.numerator; ++piece) {
      if (IsPlaces(*piece) && layout.whole == pieces.end()) {
        layout.whole = piece;
      } else if (!IsLiteral(*piece)) {
        return std::nullopt;
      }
    }
    if (!std::all_of(slash + 2, pieces.end(), IsLiteral)) return std::nullopt;
    return layout;
  }
};

}  // namespace

std::optional<std::string> DrawFraction(std::span<const TFormatPiece> pieces, double value) {
  const std::optional<TFractionLayout> layout = TFractionLayout::Find(pieces);
  if (!layout || !std::isfinite(value)) return std::nullopt;
  const bool hasWhole = layout->whole != pieces.end();
  const double size = std::abs(value);
  double whole = hasWhole ? std::floor(size) : 0;
  const double part = size - whole;
  TFraction fraction = layout->fixed
                           ? TFraction{std::round(part * *layout->fixed), static_cast<double>(*layout->fixed)}
                           : Nearest(part, layout->denominator->text.size());
  if (hasWhole && fraction.numerator == fraction.denominator) {
    fraction = {0, 1};
    ++whole;
  }

  const bool onlyWhole = hasWhole && fraction.numerator == 0;
  std::string text = value < 0 && (whole > 0 || fraction.numerator > 0) ? "-" : "";
  for (auto piece = pieces.begin(); piece != pieces.end(); ++piece) {
    if (piece == layout->whole) {
      text += Placed(piece->text, onlyWhole && whole == 0 ? "0" : DigitsOf(whole), false);
    } else if (onlyWhole && piece >= layout->numerator && piece <= layout->denominator) {
      text += std::string(piece->text.size(), ' ');  // a whole number keeps the width of a fraction
    } else if (piece == layout->numerator) {
      text += Placed(piece->text, hasWhole ? DigitsOf(fraction.numerator) : FloatToStr(fraction.numerator),
                     false);
    } else if (piece == layout->denominator) {
      text += layout->fixed ? piece->text : Placed(piece->text, FloatToStr(fraction.denominator), true);
    } else {
      text += piece->text;
    }
  }
  return text;
}

}  // namespace vantrel
