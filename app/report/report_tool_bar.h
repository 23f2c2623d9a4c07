// The tool bar of the report window.
#pragma once

#include <QAction>
#include <QToolBar>

namespace vantrel {

/// The commands of the report window. Each button and menu item bears the name of its member here.
class TReportToolBar : public QToolBar {
 public:
  explicit TReportToolBar(QWidget* parent);

  void EnableCommands(bool reportSelected, bool onReportPage);

  QAction* BtnReflash = nullptr;
  QAction* BtnFind = nullptr;
  QAction* btnOutputRpt = nullptr;
  QAction* BtnOutputData = nullptr;
  /// Hidden until it is revealed.
  QAction* rztbtnEditReport = nullptr;
  QAction* btnStyle = nullptr;
  QAction* nConfigStye = nullptr;
  QAction* nField = nullptr;
  QAction* nSave = nullptr;
  /// In no menu.
  QAction* nRecover = nullptr;

 private:
  struct TCommand {
    const char* name;
    const char* icon;
    const char* caption;
    const char* hint;
  };

  QAction* NewAction(const TCommand& command);
  QAction* AddButton(const TCommand& command);
  void AddStyleButton();
};

}  // namespace vantrel
