/*
 * Shows modal message boxes with Chinese buttons and turns the button pressed into an answer. The
 * public functions differ in icon, caption and buttons, and go through TMessageBox, which is given
 * its buttons first and is then run once, blocking the caller until the user has answered.
 */
#include "platform/ui/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/core/scope_exit.h"
#include "platform/ui/qt_text.h"

namespace vantrel {
namespace {

class TMessageBox : public QMessageBox {
 public:
  TMessageBox(Icon icon, const char* caption, std::string_view text)
      : QMessageBox(icon, caption, ToQString(text), NoButton, QApplication::activeWindow()) {
    setTextFormat(Qt::PlainText);
    setWindowFlag(Qt::WindowStaysOnTopHint);
  }

  /// The label is given here because the host may have installed no translations.
  void Add(StandardButton button, const char* label) {
    // addButton creates the button and the box owns it; its standard text and icon are then
    // replaced.
    QPushButton& added = *addButton(button);
    added.setText(label);
    added.setIcon({});
  }

  void AddYesAndNo(TDefaultButton defaultButton) {
    Add(Yes, "是(&Y)");
    Add(No, "否(&N)");
    setDefaultButton(defaultButton == TDefaultButton::No ? No : Yes);
  }

  int Run() {
    // A box may come up in the middle of work that shows the hourglass.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    // Override cursors form a stack, so this uncovers the caller's hourglass again, even when exec
    // throws.
    const ScopeExit restore([] { QApplication::restoreOverrideCursor(); });
    return exec();
  }
};

void Show(QMessageBox::Icon icon, const char* caption, std::string_view text) {
  TMessageBox box(icon, caption, text);
  box.Add(QMessageBox::Ok, "确定");
  box.Run();
}

bool Ask(const char* caption, TDefaultButton defaultButton, std::string_view text) {
  TMessageBox box(QMessageBox::Warning, caption, text);
  box.AddYesAndNo(defaultButton);
  // With Yes and No alone, Qt takes No for Escape and for closing the box.
  return box.Run() == QMessageBox::Yes;
}

}  // namespace

void ShowInfo(std::string_view text) { Show(QMessageBox::Information, "提示", text); }
void ShowWarning(std::string_view text) { Show(QMessageBox::Warning, "警告", text); }
void ShowError(std::string_view text) { Show(QMessageBox::Critical, "错误", text); }

void ShowingErrors(std::string_view failure, const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    // The two are joined without a separator, so `failure` has to end with its own.
    ShowError(std::string(failure) + error.what());
  }
}

bool AskYesNo(TDefaultButton defaultButton, std::string_view text) {
  return Ask("警告", defaultButton, text);
}

bool Confirm(const char* caption, std::string_view text) { return Ask(caption, TDefaultButton::Yes, text); }

TAnswer AskYesNoCancel(const char* caption, std::string_view text) {
  TMessageBox box(QMessageBox::Warning, caption, text);
  box.AddYesAndNo(TDefaultButton::Yes);
  // With this button present, Escape and closing give Cancel rather than No.
  box.Add(QMessageBox::Cancel, "取消");
  const int button = box.Run();
  if (button == QMessageBox::Yes) return TAnswer::Yes;
  return button == QMessageBox::No ? TAnswer::No : TAnswer::Cancel;
}

}  // namespace vantrel
