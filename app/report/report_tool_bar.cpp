/*
 * Builds the report window's buttons and the pop-up menu of the style button, and switches them
 * with the selection. The constructor adds the buttons in the order in which they appear. Each
 * command becomes a QAction that the bar owns; what it does is left to whoever connects to it.
 */
#include "app/report/report_tool_bar.h"

#include <QMenu>
#include <QToolButton>

#include "platform/ui/icons.h"

namespace vantrel {
namespace {

constexpr QSize kIconSize(24, 24);
constexpr QSize kSmallestButton(68, 40);

}  // namespace

TReportToolBar::TReportToolBar(QWidget* parent) : QToolBar(parent) {
  setObjectName("tbInput");
  setIconSize(kIconSize);
  setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

  BtnReflash = AddButton({"BtnReflash", "refresh", "刷新", "重新查询"});
  BtnFind = AddButton({"BtnFind", "conditions", "查询条件", "设置查询条件"});
  addSeparator();
  btnOutputRpt = AddButton({"btnOutputRpt", "export-report", "导出报表", "输出报表到Excel"});
  BtnOutputData = AddButton({"BtnOutputData", "export-data", "导出数据", "当前表格导出EXCEL"});
  rztbtnEditReport = AddButton({"rztbtnEditReport", "edit-report", "编辑报表"});
  rztbtnEditReport->setVisible(false);
  addSeparator();
  AddStyleButton();
}

// The items of the style menu are not switched themselves: they are reached through btnStyle,
// which is. Exporting the report also needs the report page in front.
void TReportToolBar::EnableCommands(bool reportSelected, bool onReportPage) {
  for (QAction* action : {BtnReflash, BtnFind, BtnOutputData, rztbtnEditReport, btnStyle})
    action->setEnabled(reportSelected);
  btnOutputRpt->setEnabled(reportSelected && onReportPage);
}

QAction* TReportToolBar::NewAction(const TCommand& command) {
  auto* action = new QAction(Icon(command.icon), command.caption, this);
  action->setObjectName(command.name);
  // A command without a hint passes null here, which leaves the tool tip empty; Qt then shows the
  // caption in its place.
  action->setToolTip(command.hint);
  return action;
}

QAction* TReportToolBar::AddButton(const TCommand& command) {
  QAction* action = NewAction(command);
  addAction(action);
  // The bar creates the button inside addAction, so it can be fetched only afterwards.
  QWidget* button = widgetForAction(action);
  button->setObjectName(command.name);
  // The minimum is taken per dimension: a size hint of 80 by 36 gives 80 by 40, so a long caption
  // is not cut.
  button->setMinimumSize(kSmallestButton.expandedTo(button->sizeHint()));
  // The Tab key reaches the button, but a click leaves the focus where it was.
  button->setFocusPolicy(Qt::TabFocus);
  return action;
}

void TReportToolBar::AddStyleButton() {
  nConfigStye = NewAction({"nConfigStye", "style", "风格设置&H"});
  nField = NewAction({"nField", "fields", "字段设置&S"});
  nSave = NewAction({"nSave", "save", "保存设置&F"});
  nRecover = NewAction({"nRecover", "refresh", "恢复设置"});
  auto* menu = new QMenu(this);
  menu->setObjectName("pmStyle");
  menu->addActions({nConfigStye, nField, nSave});

  btnStyle = AddButton({"btnStyle", "style", "风格设置", "风格设置"});
  auto* button = static_cast<QToolButton*>(widgetForAction(btnStyle));
  button->setMenu(menu);
  // A click opens the menu at once and does not trigger btnStyle's own action.
  button->setPopupMode(QToolButton::InstantPopup);
}

}  // namespace vantrel
