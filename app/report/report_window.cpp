#include "app/report/report_window.h"

#include <QApplication>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/conditions/condition_dialog.h"
#include "app/layout/layout_dialogs.h"
#include "app/report/drill.h"
#include "app/report/macros.h"
#include "app/report/report_sql.h"
#include "app/session/op_log.h"
#include "app/session/statements.h"
#include "platform/ui/icons.h"
#include "platform/ui/look.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/wait_cursor.h"

namespace vantrel {
namespace {

constexpr QSize kStartingSize(870, 500);
constexpr int kTreeWidth = 192;
constexpr int kBorder = 8;
constexpr std::string_view kMenuTypeWithoutTemplates = "04";
constexpr std::string_view kQueryObjectCode = "00";
// The database's own words, after these, may all be English.
constexpr const char* kQueryFailure = "查询出错！详细信息：";
constexpr const char* kStyleFailure = "风格设置出错！详细信息：";

void CentreOnHost(QWidget& window) {
  const QWidget* host = QApplication::activeWindow();
  const QRect area = host ? host->frameGeometry() : window.screen()->availableGeometry();
  window.move(area.center() - window.rect().center());
}

/// A tab would read a single "&" as the mark of a shortcut.
QString TabCaption(const TReportMenu* menu) {
  return menu ? ToQString(menu->name).replace('&', "&&") : QString();
}

}  // namespace

TfrmVantrel::TfrmVantrel(std::string_view menuType)
    : TComponent("frmVantrel"),
      FFieldValueMap(LoadValueLists()),
      FToolBar(new TReportToolBar(this)),
      FTree(new TReportTree(this)),
      FTabs(new TLevelTabs(this)) {
  UseChineseLabels();
  setObjectName("frmVantrel");
  setWindowTitle("查询报表");
  setWindowIcon(Icon("report-selected"));
  setFont(SuiteFont());
  BuildLayout();
  resize(kStartingSize);
  CentreOnHost(*this);
  FToolBar->btnOutputRpt->setVisible(Trim(menuType) != kMenuTypeWithoutTemplates);
  CreateExportComponents();
  LoadReportMenus(std::string(Trim(menuType)));
  ConnectHandlers();
  UpdateButtons();  // a menu type without reports leaves nothing to pick, so nothing to run
}

// The tabs signal a change of page while QWidget destroys them, when the members here are already gone.
TfrmVantrel::~TfrmVantrel() { FTabs->disconnect(this); }

TLevelPage& TfrmVantrel::ActivePage() const { return Page(std::max(FTabs->currentIndex(), 0)); }

TMenuChain TfrmVantrel::Chain() { return FCurrentIndex ? FMenus->Chain(*FCurrentIndex) : TMenuChain{}; }

// From the menus, not the pages: while the window rebuilds itself, a page may already have let go of its menu
// when the tabs move to it.
const TReportMenu* TfrmVantrel::TemplateMenu() {
  return Chain()[std::min(ActivePage().Level(), kDetailLevel)];
}

void TfrmVantrel::BuildLayout() {
  FTabs->setObjectName("rzpgcntrlReport");
  for (size_t level = 0; level < kLevelCount; ++level) {
    FPages[level] = new TLevelPage(level, *this);
    FTabs->ShowTab(FTabs->addTab(FPages[level], {}), false);
  }

  auto* splitter = new QSplitter(this);
  splitter->setContentsMargins(kBorder, kBorder, kBorder, kBorder);
  splitter->setHandleWidth(kBorder);
  splitter->setChildrenCollapsible(false);
  splitter->addWidget(FTree);
  splitter->addWidget(FTabs);
  splitter->setStretchFactor(splitter->indexOf(FTabs), 1);
  splitter->setSizes({kTreeWidth, kStartingSize.width() - kTreeWidth});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins({});
  layout->setSpacing(0);
  layout->addWidget(FToolBar);
  layout->addWidget(splitter, 1);
  FTree->setFocus();
}

void TfrmVantrel::ConnectHandlers() {
  FTree->OnClick = [this] { tvReportClick(); };
  FTree->OnReveal = [this](bool shown) { Reveal(shown); };
  FTabs->OnPageChange = [this] {
    if (const TReportMenu* menu = TemplateMenu()) tplReport->SetTemplate(menu->templateFile);
    UpdateButtons();
  };
  for (TLevelPage* page : FPages) {
    page->Grid().OnDblClick = [this, page] {
      ShowingErrors("查询明细出错！详细信息：", [this, page] { Drill(page->Level()); });
    };
    page->OnTypedSqlRun = [](const std::string& sql) {
      constexpr std::string_view kTyped = "通用报表查询,SQL: ";
      WriteOpLog({std::string(kTyped) + SqlForLog(sql, kOpContentWidth - kTyped.size())}, kQueryObjectCode);
    };
  }

  OnCommand(FToolBar->BtnReflash, "请先选择报表", kQueryFailure, [this] { BtnReflashClick(); });
  OnCommand(FToolBar->BtnFind, "请先选择报表菜单！", "设置查询条件出错！详细信息：",
            [this] { BtnFindClick(); });
  OnCommand(FToolBar->nConfigStye, "请先指定报表！", kStyleFailure,
            [this] { ShowGridStyle(ActivePage().Grid()); });
  OnCommand(FToolBar->nField, "请先指定报表", kStyleFailure,
            [this] { ShowFieldSelect(ActivePage().Grid()); });
  // Its failure tells of itself.
  OnCommand(FToolBar->nSave, "请先指定报表", "", [this] { nSaveClick(); });
  OnCommand(FToolBar->nRecover, "请先指定报表", kStyleFailure, [this] { nRecoverClick(); });
  connect(FToolBar->btnOutputRpt, &QAction::triggered, this, [this] { btnOutputRptClick(); });
  connect(FToolBar->rztbtnEditReport, &QAction::triggered, this,
          [this] { ShowingErrors("编辑报表出错！详细信息：", [this] { rztbtnEditReportClick(); }); });
  connect(FToolBar->BtnOutputData, &QAction::triggered, this,
          [this] { ShowingErrors("导出数据出错！详细信息：", [this] { BtnOutputDataClick(); }); });
}

void TfrmVantrel::OnCommand(QAction* command, const char* noReportMessage, const char* failure,
                            const std::function<void()>& handler) {
  connect(command, &QAction::triggered, this, [this, noReportMessage, failure, handler] {
    if (!ReportSelected()) return ShowInfo(noReportMessage);
    // A report that could not be loaded, say while the database was locked, has no columns to run into.
    if (!FLoadFailed || LoadReport()) ShowingErrors(failure, handler);
  });
}

void TfrmVantrel::LoadReportMenus(const std::string& menuType) {
  try {
    FMenus.emplace(menuType);
  } catch (const TNoReportSetException& error) {
    return ShowError(std::string("错误：") + error.what());
  }
  FTree->Fill(*FMenus);
  tvReportClick();
}

// The window only hides, so its rows would otherwise stay in memory until the host deletes it.
void TfrmVantrel::closeEvent(QCloseEvent* /*event*/) {
  for (const TLevelPage* page : FPages) page->Query().Close();
}

void TfrmVantrel::tvReportClick() {
  std::optional<size_t> selected = FTree->SelectedMenu();
  // A node whose index names no report, after its message, counts as the root.
  if (selected && !FMenus->Chain(*selected)[kReportLevel]) selected.reset();
  const std::optional<size_t> former = std::exchange(FCurrentIndex, selected);
  if (FCurrentIndex && (FCurrentIndex != former || FLoadFailed)) LoadReport();
  UpdateButtons();
}

bool TfrmVantrel::LoadReport() {
  const auto loading = [](const std::function<void()>& step) {
    try {
      step();
      return true;
    } catch (const std::exception& error) {
      ShowError(std::string("加载信息出错！详细信息：") + error.what());
      return false;
    }
  };
  FLoadFailed = !loading([this] { ShowReport(); });
  // A stored condition that cannot run costs the user its rows, not the report: 刷新 runs it without.
  if (!FLoadFailed) loading([this] { OpenUnderStoredCondition(); });
  return !FLoadFailed;
}

void TfrmVantrel::ShowReport() {
  const TWaitCursor waitCursor;
  // Every page lets go of the former report first: after an error none may run its SQL under the new name.
  const TMenuChain chain = Chain();
  // The report's page comes to the front before any other is hidden, so that the tabs need not choose one.
  TLevelPage& report = Page(kReportLevel);
  FTabs->ShowTab(FTabs->indexOf(&report), true);
  FTabs->setCurrentWidget(&report);
  for (TLevelPage* page : FPages) {
    page->Reset(chain[page->Level()]);
    FTabs->setTabText(FTabs->indexOf(page), TabCaption(page->Menu()));
    FTabs->ShowTab(FTabs->indexOf(page), page->Menu() != nullptr);
  }
  tplReport->SetTemplate(report.Menu()->templateFile);
  std::vector<std::string> warnings;
  for (TLevelPage* page : FPages) {
    if (std::string warning = page->Load(); !warning.empty()) warnings.push_back(std::move(warning));
  }

  // Once the window stands again: a message box lets other events in.
  if (!warnings.empty()) ShowWarning(fmt::format("{}", fmt::join(warnings, "\n")));
}

void TfrmVantrel::OpenUnderStoredCondition() {
  TLevelPage& report = Page(kReportLevel);
  const TWaitCursor waitCursor;
  if (const auto sql = SqlUnderStoredCondition(*report.Menu(), report.Sql())) {
    report.Open(*sql);
    for (int i = 0; i < report.Query().FieldCount(); ++i) FFieldValueMap.ApplyTo(report.Query().Field(i));
  }
}

void TfrmVantrel::UpdateButtons() {
  FToolBar->EnableCommands(ReportSelected(), ActivePage().Level() == kReportLevel);
}

void TfrmVantrel::Reveal(bool shown) {
  FToolBar->rztbtnEditReport->setVisible(shown);
  Page(kReportLevel).ShowMemo(shown);
  Page(kDetailLevel).ShowMemo(shown);
}

void TfrmVantrel::BtnReflashClick() {
  TLevelPage& page = ActivePage();
  const std::string sql = page.Sql();
  page.Open(sql);
  if (page.Level() != kReportLevel) return;
  for (int i = 0; i < page.Query().FieldCount(); ++i) {
    TField& field = page.Query().Field(i);
    if (HasValueList(field.FieldName())) FFieldValueMap.ApplyTo(field);
  }
  // Typed SQL has been logged as it opened.
  if (!page.SqlTyped()) WriteOpLog({"通用报表查询"}, kQueryObjectCode);
}

void TfrmVantrel::BtnFindClick() {
  TLevelPage& page = ActivePage();
  const TReportMenu& menu = *page.Menu();
  if (!page.Query().Active()) {
    page.Open(ColumnsOnlySql(page.Sql()));
    if (page.Conditions.empty()) page.Conditions = StoredCondition(menu);
  }
  const bool hasMacros = page.Level() == kReportLevel;
  std::vector<TMacroField> macros = hasMacros ? LoadMacroFields(menu.code) : std::vector<TMacroField>();
  const auto condition = ShowConditionDialog(page.Grid(), page.Conditions, macros);
  if (!condition) return;  // nothing has run
  const std::string sql = hasMacros ? ExpandMacros(menu.code, menu.sqlText, macros) : menu.sqlText;
  page.SetSql(RefinedSql(sql, condition->sql));
  if (ValidateAndRefresh()) WriteOpLog({"通用报表查询,查询条件: " + condition->desc}, kQueryObjectCode);
}

bool TfrmVantrel::ValidateAndRefresh() {
  TLevelPage& page = ActivePage();
  try {
    // Tried apart first, so that a mistyped condition does not cost the user the rows on screen.
    FetchValue(ColumnsOnlySql(page.Sql()));
    BtnReflashClick();
    return true;
  } catch (const Exception& error) {
    ShowError(std::string("SQL语法错误, 错误信息：") + error.what());
    page.SetSql(DefaultSql(*page.Menu(), page.Level()));
    return false;
  }
}

void TfrmVantrel::Drill(size_t level) {
  const TLevelPage& master = Page(level);
  const auto key = DrillKey(Chain(), level);
  if (!key || master.Query().IsEmpty() || !master.Grid().Setup().FindColumn(*key)) return;
  TLevelPage& detail = Page(level + 1);
  FTabs->setCurrentWidget(&detail);
  detail.Grid().setFocus();
  detail.Open(DrillSql(*detail.Menu(), *key),
              {{std::string(*key), master.Query().FieldByName(*key).Value()}});
  detail.Conditions.clear();
}

void TfrmVantrel::nSaveClick() {
  for (const TLevelPage* page : FPages) {
    // A grid whose columns could not be read would replace the user's layout with an empty one.
    if (!page->Grid().Setup().columns.empty()) page->Menu()->columnMng.SaveLayout(page->Grid().Setup());
  }
}

void TfrmVantrel::nRecoverClick() {
  if (const std::string warning = ActivePage().RecoverLayout(); !warning.empty()) ShowWarning(warning);
}

}  // namespace vantrel
