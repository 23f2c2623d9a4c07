// The report window's three exports: the report through its template, the template's editor, and the grid.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <fmt/format.h>

#include "app/export/excel_export.h"
#include "app/report/detail_link.h"
#include "app/report/report_window.h"
#include "app/session/settings.h"
#include "platform/core/scope_exit.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/qt_text.h"
#include "templates/editor/edit_template.h"
#include "templates/messages.h"
#include "workbook/desktop/desktop_adapter.h"
#include "workbook/messages.h"
#include "workbook/types.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

/// A spreadsheet takes this, where a database would take "yyyy/mm/dd hh24:mi:ss".
constexpr const char* kReportDateTimeFormat = "yyyy/mm/dd hh:mm:ss";
constexpr const char* kTemplateFilter = "Excel 97-2003 工作簿 (*.xls)";
constexpr int kVersionWithXlsx = 12;
constexpr int kLaterVersionWithXlsx = 14;

std::string MissingTemplate(const fs::path& file) {
  return "模板（" + file.string() + "）不存在，请联系供应商，是否已提供模板";
}

/// The engine's words, and before them, when the filled rows or columns would not fit on a sheet, what the
/// user can do.
std::string ExportFailure(const std::string& message, const TQuery& report) {
  if (message == msg::kNoBand)
    return fmt::format(
        "模板中没有报表区域，没有填入任何数据。请在编辑报表中选中要填充的行，新建名为 __vantrel__ 或 "
        "__MAIN__ 的区域（{}）",
        message);
  // The engine's words for a column past the sheet's last.
  const std::string beyondLastColumn =
      fmt::format(R"(of the property "Column" is not in the range 1-{})", kSheetCols);
  if (message.find(beyondLastColumn) != std::string::npos)
    return fmt::format(
        "报表填入模板后超出了工作表的 {} 列，没有导出。请减少报表的字段或模板中的列后再导出（{}）",
        kSheetCols, message);
  if (message != msg::kBadInsertArguments) return message;
  return fmt::format(
      "报表共 {} 行，填入模板后超出了工作表的 {} 行。请缩小查询范围后再导出，或用导出数据导出"
      "（{}）",
      report.Active() ? report.RecordCount() : 0, kSheetRows, message);
}

/// Where the save dialog first opens: the user's documents, or home where there are none.
QString StartFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

}  // namespace

void TfrmVantrel::CreateExportComponents() {
  xlsdptrReport = &Create<TDesktopAdapter>("xlsdptrReport");
  xlsdptrReport->AllowOverwritingFiles = false;
  tplReport = &Create<TTemplateReport>("tplReport");
  tplReport->AutoClose = false;
  tplReport->Adapter = xlsdptrReport;
  tplReport->UseDisplayNames = true;
  tplReport->DateTimeFormat = kReportDateTimeFormat;
  tplReport->KeepEmptyPictures = false;
  tplReport->SetDataModule(this);
  tplReport->TemplateFolder = GetReportTemplateDir();  // the editor and the export open nothing outside it

  dlgSaveXls = new QFileDialog(this);
  dlgSaveXls->setObjectName("dlgSaveXls");
  dlgSaveXls->setAcceptMode(QFileDialog::AcceptSave);
  // The window asks itself before a file is replaced, in its own words.
  dlgSaveXls->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
  dlgSaveXls->setDefaultSuffix("xls");
  dlgSaveXls->setNameFilter(kTemplateFilter);
  dlgSaveXls->setDirectory(StartFolder());  // later, the folder last used
}

std::optional<fs::path> TfrmVantrel::AskSaveFile(const std::string& name) {
  dlgSaveXls->selectFile(ToQString(name));
  if (dlgSaveXls->exec() != QDialog::Accepted || dlgSaveXls->selectedFiles().isEmpty()) return std::nullopt;
  const fs::path file = dlgSaveXls->selectedFiles().front().toStdString();
  dlgSaveXls->setDirectory(ToQString(file.parent_path().string()));  // the next export starts there
  return file;
}

void TfrmVantrel::btnOutputRptClick() {
  const size_t level = ActivePage().Level();
  if (level == kDetailLevel) return;
  try {
    TLevelPage& report = Page(kReportLevel);
    if (level == kReportLevel && (!report.Query().Active() || report.Query().IsEmpty()))
      return ShowInfo("对不起，没有数据可以导出！");
    // The sub-detail fills the detail's template, which is checked as well. Without a selected report there
    // is no menu.
    const TReportMenu* menu = TemplateMenu();
    if (!menu) return ShowInfo("请先选择报表菜单！");
    if (!TemplateAvailable(menu->templateFile)) return ShowInfo(MissingTemplate(menu->templateFile) + "！");
    const std::optional<fs::path> output = AskSaveFile(report.Menu()->name + "_报表");
    if (!output) return;
    tplReport->FileName = *output;
    // The file is replaced once its successor is complete, so that a failed export loses nothing.
    const bool replace = fs::exists(*output);
    if (replace && !AskYesNo(TDefaultButton::Yes, "文件已存在，是否覆盖！")) return;

    {
      // The grid stands where the user left it before any message is shown.
      const TDetailLink link(report, Page(kDetailLevel), TDetailLink::TPurpose::Export);
      if (!link.Exports()) return;
      xlsdptrReport->AllowOverwritingFiles = replace;
      const ScopeExit refuse([this] { xlsdptrReport->AllowOverwritingFiles = false; });
      QApplication::processEvents();
      tplReport->Cancelled = false;
      tplReport->RunReport();
    }
    if (!tplReport->Cancelled)
      ShowInfo("导出报表[" + output->string() + "]成功！" + CutTextsNote(tplReport->CutTexts));
  } catch (const std::exception& error) {
    ShowError("导出报表出错！详细信息：" + ExportFailure(error.what(), Page(kReportLevel).Query()));
  }
}

void TfrmVantrel::rztbtnEditReportClick() {
  const TReportMenu* menu = TemplateMenu();
  if (!menu) return ShowInfo("请先选择报表菜单！");
  if (!TemplateAvailable(menu->templateFile)) return ShowInfo(MissingTemplate(menu->templateFile));
  const TDetailLink link(Page(kReportLevel), Page(kDetailLevel), TDetailLink::TPurpose::Editor,
                         ActivePage().Level() == kDetailLevel);
  EditTemplate(*tplReport, "");  // with the hourglass while it opens, not while the user edits
}

void TfrmVantrel::BtnOutputDataClick() {
  dlgSaveXls->setWindowTitle("查询导出到文件...");
  const int version = ExcelVersion();
  const bool xlsx = version == kVersionWithXlsx || version == kLaterVersionWithXlsx;
  dlgSaveXls->setDefaultSuffix(xlsx ? "xlsx" : "xls");
  dlgSaveXls->setNameFilter(xlsx ? "Excel (*.xlsx)文件格式 (*.xlsx)" : "Excel (*.xls)文件格式 (*.xls)");

  TLevelPage& page = ActivePage();
  if (!page.Query().Active() || page.Query().IsEmpty()) return ShowInfo("对不起，没有数据可以导出！");
  const std::optional<fs::path> output = AskSaveFile(page.Menu()->name);
  if (!output) return;
  if (fs::exists(*output) && !AskYesNo(TDefaultButton::Yes, "文件已存在，是否覆盖！")) return;
  if (const TExportOutcome outcome = ExportGridToExcel(*output, page.Query(), page.Grid()); outcome.written)
    ShowInfo("导出数据完成" + GridExportNote(outcome));
}

}  // namespace vantrel
