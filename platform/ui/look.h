// The look of the suite's windows: font, style, colours and Chinese labels.
#pragma once

#include <QFont>

namespace vantrel {

/// The font of the suite's windows at 9 points: 新宋体 where it is installed, else a font that has its
/// characters.
QFont SuiteFont();

/// Gives Qt's standard buttons, menus and file dialogs Chinese labels, and their dates a Chinese form: Qt's
/// own translations (Debian's qt6-translations-l10n), with the few words they lack. Further calls do
/// nothing.
void UseChineseLabels();

/// For the program that owns the QApplication: the style, the colours, SuiteFont and the Chinese labels.
void ApplyApplicationLook();

}  // namespace vantrel
