// The engine's UTF-16 texts in Qt's strings and back.
#pragma once

#include <string>
#include <string_view>

#include <QString>

#include "platform/ui/qt_text.h"

namespace vantrel {

inline QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::u16string ToU16(const QString& text) { return {text.utf16(), text.utf16() + text.size()}; }

}  // namespace vantrel
