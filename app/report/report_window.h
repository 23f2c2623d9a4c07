// app/report is the report window, and beside it the rules that need no widget: menus, macros, columns,
// display texts, drilling and SQL.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <QWidget>

#include "app/report/field_value_map.h"
#include "app/report/level_page.h"
#include "app/report/report_tool_bar.h"
#include "app/report/report_tree.h"
#include "platform/core/component.h"
#include "templates/template_report.h"
#include "workbook/adapter.h"

class QFileDialog;
class QTabWidget;

namespace vantrel {

/// Also the data module of the report's templates: it owns each level's query and data source by name.
class TfrmVantrel : public QWidget, public TComponent {
 public:
  /// Opens on the first report. A menu type without any rows shows an error and leaves the window empty.
  explicit TfrmVantrel(std::string_view menuType);
  ~TfrmVantrel() override;

  TLevelPage& Page(size_t level) const { return *FPages.at(level); }
  TLevelPage& ActivePage() const;
  /// False while the root is selected, when the pages keep the former report.
  bool ReportSelected() const { return FCurrentIndex.has_value(); }
  /// Of the selected report; all null without one.
  TMenuChain Chain();
  /// Whose template goes with the page in front: the report's on its own page, the detail's on both others.
  /// Null without a selected report, or when the report has no detail and the page is not its own.
  const TReportMenu* TemplateMenu();

 private:
  void BuildLayout();
  void ConnectHandlers();
  void OnCommand(QAction* command, const char* noReportMessage, const std::function<void()>& handler);
  void LoadReportMenus(const std::string& menuType);
  void closeEvent(QCloseEvent* event) override;

  void tvReportClick();
  /// Shows the selected report, or its error; false after an error.
  bool LoadReport();
  void ShowReport();
  void OpenUnderStoredCondition();
  void UpdateButtons();
  void Reveal(bool shown);

  void BtnReflashClick();
  void BtnFindClick();
  void ValidateAndRefresh();
  void Drill(size_t level);
  void nSaveClick();
  void nRecoverClick();

  // The exports, in report_exports.cpp
  void CreateExportComponents();
  void btnOutputRptClick();
  void rztbtnEditReportClick();
  void BtnOutputDataClick();
  /// The file that the user chose in dlgSaveXls, starting from `name`.
  std::optional<std::filesystem::path> AskSaveFile(const std::string& name);

  TFieldValueMap FFieldValueMap;
  std::optional<TReportMenus> FMenus;
  std::optional<size_t> FCurrentIndex;
  /// The next click on the selected report, or the next command, then tries again.
  bool FLoadFailed = false;

  TReportToolBar* FToolBar;
  TReportTree* FTree;
  QTabWidget* FTabs;
  std::array<TLevelPage*, kLevelCount> FPages{};
  TXLSAdapter* xlsdptrReport = nullptr;
  TTemplateReport* tplReport = nullptr;
  QFileDialog* dlgSaveXls = nullptr;
};

}  // namespace vantrel
