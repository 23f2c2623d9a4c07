// platform/ui is what the windows share: message boxes, the progress window, the data grid and their look.
#pragma once

#include <string_view>

#include <QString>

namespace vantrel {

/// The way back is QString::toStdString.
inline QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace vantrel
