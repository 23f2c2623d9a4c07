#include "platform/ui/font_measurer.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QTextLayout>

namespace vantrel {
namespace {

constexpr int kPointsPerThreePixels = 4;

// Sized in pixels, so that the screen's resolution has no say. Qt measures a font only at whole pixels, so
// `scale` times the size is taken, a whole number for every size in points when the scale is 3.
QFont ToQFont(const TTextFont& font, int scale) {
  QFont result(QString::fromStdU16String(font.name));
  result.setPixelSize(std::max(1, qRound(font.points * kPointsPerThreePixels * scale / 3.0)));
  result.setBold(font.bold);
  result.setItalic(font.italic);
  result.setKerning(false);  // spreadsheets draw without it
  return result;
}

// Widths are measured at the font's true size: 10 points are 13.33 pixels, as spreadsheets take them, not 13.
constexpr int kWidthScale = 3;

}  // namespace

// A line as tall as its Chinese characters need too: where the font has none, they come from another, whose
// line may be taller.
double TFontMeasurer::LineHeight(const TTextFont& font) const {
  if (const auto found = FLineHeights.find(font); found != FLineHeights.end()) return found->second;
  // Lines are as high as at whole pixels, as spreadsheets give rows: 19 pixels for Arial 10.
  const QFont whole = ToQFont(font, 1);
  QTextLayout layout(QStringLiteral("Mg\u56fd"), whole);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  return FLineHeights[font] =
             std::ceil(std::max(QFontMetricsF(whole).lineSpacing(), line.isValid() ? line.height() : 0.0));
}

double TFontMeasurer::TextWidth(const TTextFont& font, std::u16string_view text) const {
  return Metrics(font).horizontalAdvance(QStringView(text).toString()) / kWidthScale;
}

const QFontMetricsF& TFontMeasurer::Metrics(const TTextFont& font) const {
  const auto found = FMetrics.find(font);
  return (found != FMetrics.end() ? found : FMetrics.emplace(font, ToQFont(font, kWidthScale)).first)->second;
}

}  // namespace vantrel
