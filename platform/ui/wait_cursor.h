// The hourglass while work goes on.
#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace vantrel {

/// Shows the hourglass until the end of the scope. Scopes nest.
class [[nodiscard]] TWaitCursor {
 public:
  TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
  ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace vantrel
