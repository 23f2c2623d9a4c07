#include "platform/ui/font_measurer.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QTextLayout>

namespace vantrel {
namespace {

constexpr double kPixelsPerPoint = 96.0 / 72;

// Sized in pixels, so that the screen's resolution has no say.
QFont ToQFont(const TTextFont& font) {
  QFont result(QString::fromStdU16String(font.name));
  result.setPixelSize(std::max(1, qRound(font.points * kPixelsPerPoint)));
  result.setBold(font.bold);
  result.setItalic(font.italic);
  result.setKerning(false);  // spreadsheets draw without it
  return result;
}

}  // namespace

// A line as tall as its Chinese characters need too: where the font has none, they come from another, whose
// line may be taller.
double TFontMeasurer::LineHeight(const TTextFont& font) const {
  if (const auto found = FLineHeights.find(font); found != FLineHeights.end()) return found->second;
  QTextLayout layout(QStringLiteral("Mg\u56fd"), ToQFont(font));
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  return FLineHeights[font] =
             std::ceil(std::max(Metrics(font).lineSpacing(), line.isValid() ? line.height() : 0.0));
}

double TFontMeasurer::TextWidth(const TTextFont& font, std::u16string_view text) const {
  return Metrics(font).horizontalAdvance(QStringView(text).toString());
}

const QFontMetricsF& TFontMeasurer::Metrics(const TTextFont& font) const {
  const auto found = FMetrics.find(font);
  return (found != FMetrics.end() ? found : FMetrics.emplace(font, ToQFont(font)).first)->second;
}

}  // namespace vantrel
