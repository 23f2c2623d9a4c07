// The tree of reports at the report window's left.
#pragma once

#include <functional>
#include <optional>

#include <QTreeWidget>

#include "app/report/report_menus.h"

namespace vantrel {

/// The reports of a menu type, under one root.
class TReportTree : public QTreeWidget {
 public:
  explicit TReportTree(QWidget* parent);

  /// Selects the first report, without OnClick.
  void Fill(const TReportMenus& menus);
  /// The index of the selected menu; none for the root.
  std::optional<size_t> SelectedMenu() const;

  /// After a click, and after a key that has moved the selection.
  std::function<void()> OnClick;
  /// Ctrl+Shift+F12 reveals the tools of those who write reports, and Ctrl+Shift+F11 hides them.
  std::function<void(bool shown)> OnReveal;

 private:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vantrel
