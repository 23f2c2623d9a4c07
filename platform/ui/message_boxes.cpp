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
    QPushButton& added = *addButton(button);
    added.setText(label);
    added.setIcon({});
  }

  int Run() {
    // A box may come up in the middle of work that shows the hourglass.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const ScopeExit restore([] { QApplication::restoreOverrideCursor(); });
    return exec();
  }
};

void Show(QMessageBox::Icon icon, const char* caption, std::string_view text) {
  TMessageBox box(icon, caption, text);
  box.Add(QMessageBox::Ok, "确定");
  box.Run();
}

}  // namespace

void ShowInfo(std::string_view text) { Show(QMessageBox::Information, "提示", text); }
void ShowWarning(std::string_view text) { Show(QMessageBox::Warning, "警告", text); }
void ShowError(std::string_view text) { Show(QMessageBox::Critical, "错误", text); }

void ShowingErrors(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    ShowError(error.what());
  }
}

bool AskYesNo(TDefaultButton defaultButton, std::string_view text) {
  TMessageBox box(QMessageBox::Warning, "警告", text);
  box.Add(QMessageBox::Yes, "是(&Y)");
  box.Add(QMessageBox::No, "否(&N)");
  box.setDefaultButton(defaultButton == TDefaultButton::No ? QMessageBox::No : QMessageBox::Yes);
  return box.Run() == QMessageBox::Yes;
}

}  // namespace vantrel
