// Plays the user at the windows of a test: finds widgets, clicks buttons and answers modal dialogs.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace vantrel::test {

/// The widget of that object name; the test fails when there is none.
template <class Widget>
Widget& Child(const QObject& parent, const char* name) {
  auto* child = parent.findChild<Widget*>(name);
  if (!child) throw std::runtime_error(std::string("No widget named ") + name);
  return *child;
}

/// Clicks, with the mouse, the visible button whose label starts with `label`.
inline void Click(const QWidget& window, const QString& label) {
  for (auto* button : window.findChildren<QAbstractButton*>())
    if (button->isVisible() && button->text().startsWith(label)) {
      const int boxMiddle = button->height() / 2;  // a check box answers only on its box and its label
      return QTest::mouseClick(button, Qt::LeftButton, {}, {boxMiddle, boxMiddle});
    }
  throw std::runtime_error("No button labelled " + label.toStdString());
}

/// Plays the user at modal windows while it lives, so that a test never hangs on one:
///
///   TDialogAnswers user;
///   user.OnNextDialog([](QDialog& dialog) { Click(dialog, "确定"); });
///   ShowSomeDialog();
///   EXPECT_THAT(user.TakeMessages(), ElementsAre("警告: 查询条件不能为空！"));
///
/// Message boxes are recorded and answered with Enter, unless told otherwise. A dialog that its action leaves
/// open is cancelled; one that nobody expects is cancelled and fails the test. The progress window is left
/// alone.
class TDialogAnswers : public QObject {
 public:
  using TAction = std::function<void(QDialog&)>;

  TDialogAnswers() { qApp->installEventFilter(this); }
  ~TDialogAnswers() override {
    EXPECT_TRUE(FActions.empty()) << "An expected dialog never opened";
    EXPECT_TRUE(FAnswers.empty()) << "An expected message box never opened";
  }

  /// Each call adds the action for one more dialog that is not a message box.
  void OnNextDialog(TAction action) { FActions.push_back(std::move(action)); }
  /// Each call adds the label of the button to click in one more message box, such as "是".
  void AnswerNextBox(QString label) { FAnswers.push_back(std::move(label)); }

  /// "caption: text" of each message box since the last call.
  std::vector<std::string> TakeMessages() { return std::exchange(FMessages, {}); }

 private:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Show || event->spontaneous()) return false;
    if (auto* dialog = qobject_cast<QDialog*>(object); dialog && WaitsForAnswer(*dialog))
      QTimer::singleShot(0, this, [this, guarded = QPointer(dialog)] {
        if (guarded) Answer(*guarded);
      });
    return false;
  }

  static bool WaitsForAnswer(const QDialog& dialog) {
    return dialog.isModal() && dialog.objectName() != "frmProgress";
  }

  void Answer(QDialog& dialog) {
    try {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog))
        AnswerBox(*box);
      else if (FActions.empty())
        ADD_FAILURE() << "Unexpected dialog " << dialog.windowTitle().toStdString();
      else
        TakeFirst(FActions)(dialog);
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what();
    }
    if (dialog.isVisible()) dialog.reject();
  }

  void AnswerBox(QMessageBox& box) {
    FMessages.push_back((box.windowTitle() + ": " + box.text()).toStdString());
    if (FAnswers.empty())
      QTest::keyClick(&box, Qt::Key_Return);
    else
      Click(box, TakeFirst(FAnswers));
  }

  template <class T>
  static T TakeFirst(std::deque<T>& queue) {
    T first = std::move(queue.front());
    queue.pop_front();
    return first;
  }

  std::deque<TAction> FActions;
  std::deque<QString> FAnswers;
  std::vector<std::string> FMessages;
};

}  // namespace vantrel::test
