// The progress window of long work.
#pragma once

#include <cstddef>
#include <string_view>

#include <QDeadlineTimer>
#include <QDialog>

class QProgressBar;
class QPushButton;

namespace vantrel {

/// A modal window with a message, a bar and a cancel button, shown for as long as it lives. The work stays on
/// the calling thread, and keeps the window moving by calling SetPosition.
class TProgressWindow : public QDialog {
 public:
  /// With a maximum of 0 the bar only shows that work goes on.
  TProgressWindow(std::string_view message, std::string_view caption, size_t maximum);

  /// With 0 the bar only shows that work goes on, as for work whose length is not known.
  void SetMaximum(size_t maximum);
  /// Cheap enough to call for every record: waiting events are handled some thirty times a second.
  void SetPosition(size_t position);
  /// Whether the user has pressed the button or Escape, or closed the window.
  bool Cancelled() const { return FCancelled; }

  void reject() override;

 private:
  size_t FMaximum;
  bool FCancelled = false;
  QDeadlineTimer FNextUpdate;
  QProgressBar* FBar;
  QPushButton* FCancel;
};

}  // namespace vantrel
