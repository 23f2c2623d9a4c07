// Text measuring with the machine's fonts, for the rooms that know nothing of Qt.
#pragma once

#include <map>

#include <QFontMetricsF>

#include "platform/core/text_measurer.h"

namespace vantrel {

/// Measures with the fonts of the machine. Needs the application object.
class TFontMeasurer final : public ITextMeasurer {
 public:
  double LineHeight(const TTextFont& font) const override;
  double TextWidth(const TTextFont& font, std::u16string_view text) const override;

 private:
  const QFontMetricsF& Metrics(const TTextFont& font) const;

  mutable std::map<TTextFont, QFontMetricsF> FMetrics;
  mutable std::map<TTextFont, double> FLineHeights;
};

}  // namespace vantrel
