#include "platform/ui/look.h"

#include <QApplication>
#include <QPalette>

namespace vantrel {
namespace {

constexpr int kFontPoints = 9;
constexpr QRgb kWindowColor = 0xF3F4F6;
constexpr QRgb kAccentColor = 0x2F6FB5;

}  // namespace

QFont SuiteFont() {
  QFont font;
  // Naming the simplified Chinese fonts keeps the system from choosing the Japanese forms of the characters.
  font.setFamilies({"新宋体", "NSimSun", "Noto Sans CJK SC", "Source Han Sans SC", "WenQuanYi Micro Hei"});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(kFontPoints);
  return font;
}

void ApplyApplicationLook() {
  QApplication::setStyle("Fusion");
  QPalette palette{QColor(kWindowColor)};
  palette.setColor(QPalette::Highlight, kAccentColor);
  palette.setColor(QPalette::HighlightedText, Qt::white);
  QApplication::setPalette(palette);
  QApplication::setFont(SuiteFont());
  UseChineseLabels();
}

}  // namespace vantrel
