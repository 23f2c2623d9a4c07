// The tabs of the report window, one for each level of a report.
#pragma once

#include <functional>

#include <QTabWidget>

namespace vantrel {

/// Tabs of which some are hidden, and a hidden one never in front: the wheel, the keys, code and the hiding
/// of the tab in front all land on a shown one.
class TLevelTabs : public QTabWidget {
 public:
  explicit TLevelTabs(QWidget* parent);

  void ShowTab(int index, bool shown);

  /// Another page is in front; never called for a hidden one.
  std::function<void()> OnPageChange;

 private:
  void CurrentChanged();
};

}  // namespace vantrel
