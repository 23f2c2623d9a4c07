/*
 * Shows the progress of work that runs on the same thread as the window. The work calls
 * SetPosition, which at intervals moves the bar and lets Qt handle waiting events. A cancel that
 * arrives there merely sets a flag, so the work has to ask Cancelled and stop by itself.
 */
#include "platform/ui/progress_window.h"

#include <algorithm>
#include <chrono>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/qt_text.h"

namespace vantrel {
namespace {

constexpr std::chrono::milliseconds kUpdateInterval{30};
constexpr int kBarSteps = 1000;
constexpr int kBarWidth = 360;
constexpr int kSpacing = 12;

}  // namespace

TProgressWindow::TProgressWindow(std::string_view message, std::string_view caption, size_t maximum)
    : QDialog(QApplication::activeWindow()),
      FMaximum(maximum),
      FBar(new QProgressBar(this)),
      FCancel(new QPushButton("取消", this)) {
  setWindowTitle(ToQString(caption));
  setObjectName("frmProgress");
  setModal(true);

  auto* label = new QLabel(ToQString(message), this);
  label->setTextFormat(Qt::PlainText);
  SetMaximum(maximum);
  FBar->setMinimumWidth(kBarWidth);
  connect(FCancel, &QPushButton::clicked, this, &TProgressWindow::reject);

  auto* column = new QVBoxLayout(this);
  column->setSizeConstraint(QLayout::SetFixedSize);
  column->setSpacing(kSpacing);
  column->addWidget(label);
  column->addWidget(FBar);
  column->addWidget(FCancel, 0, Qt::AlignRight);

  show();
  // FNextUpdate starts out expired, so this call handles events at once and the window can appear
  // before the work begins.
  SetPosition(0);
}

void TProgressWindow::SetMaximum(size_t maximum) {
  FMaximum = maximum;
  if (const int steps = maximum > 0 ? kBarSteps : 0; FBar->maximum() != steps) {
    FBar->setRange(0, steps);
    FNextUpdate.setRemainingTime(0);  // shown at the next position
  }
}

void TProgressWindow::SetPosition(size_t position) {
  if (!FNextUpdate.hasExpired()) return;
  // Multiplied before the division, which drops fractions: 300 of 1200 gives step 250.
  if (FMaximum > 0) FBar->setValue(static_cast<int>(std::min(position, FMaximum) * kBarSteps / FMaximum));
  QApplication::processEvents();
  FNextUpdate.setRemainingTime(kUpdateInterval);
}

// The window stays up until the work has stopped, so that nothing else can be started meanwhile.
void TProgressWindow::reject() {
  // QDialog::reject is not called, as it would hide the window.
  FCancelled = true;
  FCancel->setEnabled(false);
}

}  // namespace vantrel
