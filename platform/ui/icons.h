// The pictures of resources/icons, by their names without ".svg". A room compiles in those that it shows.
#pragma once

#include <QIcon>
#include <QString>

namespace vantrel {

inline QString IconFile(const char* name) { return QString(":/vantrel/icons/%1.svg").arg(name); }
inline QIcon Icon(const char* name) { return QIcon(IconFile(name)); }

}  // namespace vantrel
