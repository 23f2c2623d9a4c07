// The editor's window: the sheet view of the template, its names, and the tree of tags to drag onto cells.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <QDialog>

#include "templates/editor/template_document.h"
#include "templates/template_report.h"

class QAction;
class QLabel;
class QTreeWidget;

namespace vantrel {

class TAddRange;
class TSheetView;
class TTagTreeView;

class TExcelEdit final : public QDialog {
 public:
  /// Opens the template at `templatePath`; fails with the engine's message when it cannot be read.
  TExcelEdit(TTemplateReport& report, std::string projectName, std::filesystem::path templatePath,
             QWidget* parent = nullptr);
  ~TExcelEdit() override;

  /// Whether the template itself was saved, with ActionSave.
  bool Saved() const { return FSaved; }
  TTemplateDocument& Document() const { return *FDocument; }

 protected:
  /// Asks first when the template has changes.
  void closeEvent(QCloseEvent* event) override;
  /// Escape closes as the close button does.
  void reject() override { close(); }

 private:
  void BuildLayout();
  QWidget* BuildNamesPanel();
  void ConnectActions();
  void LoadTree();

  bool ActionSaveExecute();
  bool ActionSaveAsExecute();
  void ActionToogleToolbarExecute();
  void ActionNewExecute();
  void ActionDeleteExecute();
  void ActionRefreshExecute();
  void ActionCheckTemplateExecute();
  void ListRangesSelect();

  TTemplateReport& FReport;
  TComponent& FDataModule;
  std::string FProjectName;
  std::filesystem::path FTemplatePath;
  std::unique_ptr<TTemplateDocument> FDocument;
  bool FSaved = false;

  QAction* FActionSave;
  QAction* FActionSaveAs;
  QAction* FActionToogleToolbar;
  QAction* FActionClose;
  QAction* FActionNew;
  QAction* FActionDelete;
  QAction* FActionRefresh;
  QAction* FActionCheckTemplate;
  QLabel* FPanelCommand;
  QTreeWidget* FListRanges;
  TTagTreeView* FFields;
  TSheetView* FView;
  TAddRange* FAddRangeDialog = nullptr;  // made on first use
};

}  // namespace vantrel
