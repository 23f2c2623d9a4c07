#include "app/report/level_tabs.h"

#include <QTabBar>

namespace vantrel {

TLevelTabs::TLevelTabs(QWidget* parent) : QTabWidget(parent) {
  connect(tabBar(), &QTabBar::currentChanged, this, &TLevelTabs::CurrentChanged);
}

// A hidden tab is disabled too, so that the tab bar's own steps pass it by.
void TLevelTabs::ShowTab(int index, bool shown) {
  setTabVisible(index, shown);
  setTabEnabled(index, shown);
  if (!shown && index == currentIndex()) CurrentChanged();
}

void TLevelTabs::CurrentChanged() {
  if (currentIndex() >= 0 && !isTabVisible(currentIndex())) {
    // The nearest shown tab before it, else after it; with none shown there is no page to be in front.
    for (int distance = 1; distance < count(); ++distance)
      for (const int index : {currentIndex() - distance, currentIndex() + distance})
        if (index >= 0 && index < count() && isTabVisible(index)) return setCurrentIndex(index);
    return;
  }
  if (OnPageChange) OnPageChange();
}

}  // namespace vantrel
