/*
 * Holds one level's query, grid and SQL memo together and keeps the three in step. Reset empties
 * the page for a menu, Load then sets the default statement and lays out the columns, and Open
 * runs a statement. Sql() decides between the text set by the window and the user's edit, and
 * SqlTyped() and the reporting of typed runs rest on it. Sorting goes through FSort, which is
 * marked on the grid's titles.
 */
#include "app/report/level_page.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <fmt/format.h>

#include "app/report/report_sql.h"
#include "app/session/column_tags.h"
#include "app/session/session.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/wait_cursor.h"

namespace vantrel {
namespace {

constexpr QColor kAlternateRowColor(0xCA, 0xE1, 0xDC);
constexpr QColor kFooterColor(0xFF, 0xFF, 0x79);
constexpr int kMemoHeight = 89;

}  // namespace

TLevelPage::TLevelPage(size_t level, TComponent& dataModule)
    : FLevel(level),
      FQuery(dataModule.Create<TQuery>(kLevelNames[level].query, &SharedConnection())),
      FDataSource(dataModule.Create<TDataSource>(kLevelNames[level].dataSource, FQuery)),
      FGrid(new TDataGrid(this)),
      FMemo(new QPlainTextEdit(this)) {
  FGrid->setObjectName(kLevelNames[level].grid);
  FGrid->setFrameShape(QFrame::NoFrame);
  FGrid->SetDataSet(&FQuery);
  FGrid->SetAlternateRowColor(kAlternateRowColor);
  FGrid->OnTitleBtnClick = [this](size_t column) { SortBy(column); };
  FGrid->OnGetFooterParams = std::bind_front(&TLevelPage::GetFooterParams, this);

  FMemo->setObjectName(kLevelNames[level].memo);
  FMemo->setFixedHeight(kMemoHeight);
  FMemo->setTabChangesFocus(true);
  FMemo->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins({});
  layout->addWidget(FGrid);
  layout->addWidget(FMemo);
  FOpenings = FQuery.Subscribe([this](TDataEvent event) {
    if (event == TDataEvent::Opened) Opened();
  });
}

void TLevelPage::Opened() {
  if (!SqlTyped() || !OnTypedSqlRun) return;
  const std::string typed = Sql();
  // The query may also open on a statement that is not in the memo; such a run is not reported,
  // even while typed SQL stands there.
  if (FQuery.SQL() == typed || FQuery.SQL() == ColumnsOnlySql(typed)) OnTypedSqlRun(typed);
}

void TLevelPage::Reset(TReportMenu* menu) {
  FMenu = menu;
  FQuery.Close();
  FGrid->SetSetup({});
  SetSql(menu ? menu->sqlText : std::string());
  Conditions.clear();
}

std::string TLevelPage::Load() {
  if (!FMenu) return {};
  SetSql(DefaultSql(*FMenu, FLevel));
  return LayOut([this](TGridSetup& grid) { FMenu->columnMng.ApplyGridLayout(grid); });
}

std::string TLevelPage::RecoverLayout() {
  if (!FMenu) return {};
  return LayOut([this](TGridSetup& grid) { FMenu->columnMng.RecoverGridLayout(grid); });
}

std::string TLevelPage::LayOut(const std::function<void(TGridSetup&)>& layOut) {
  TGridSetup setup = ConfigureGrid(FMenu->code, FLevel);
  // The report's own columns stand if the saved layout turns out to be damaged.
  FGrid->SetSetup(setup);
  FSort = {};
  try {
    // Works on the local copy, so a layout that fails halfway never reaches the grid. Only
    // EConvertError becomes a warning; other errors go on to the caller, with the report's own
    // columns already in place.
    layOut(setup);
  } catch (const EConvertError& error) {
    return fmt::format("“{}”保存的表格设置已损坏，表格按报表的定义显示。详细信息：{}", FMenu->name,
                       error.what());
  }
  FGrid->SetSetup(std::move(setup));
  return {};
}

std::string TLevelPage::Sql() const {
  // A memo changes line ends and no-break spaces, so its text counts only once the user has edited it.
  return FMemo->document()->isModified() ? FMemo->toPlainText().toStdString() : FSql;
}

void TLevelPage::SetSql(std::string sql) {
  FSql = std::move(sql);
  FMemo->setPlainText(ToQString(FSql));
  // From here Sql() gives back FSql exactly, until the user edits the memo.
  FMemo->document()->setModified(false);
}

// Compares texts rather than the modified flag, so an edit that ends in the same text does not
// count as typed.
bool TLevelPage::SqlTyped() const { return Sql() != FSql; }

void TLevelPage::ShowMemo(bool shown) { FMemo->setVisible(shown); }

void TLevelPage::Open(std::string sql, TParameters parameters) {
  const TWaitCursor waitCursor;
  // The new rows come unsorted, so the old sort keys and title marks go before the query opens.
  SetSort({});
  FQuery.SetConnection(&SharedConnection());
  FQuery.Open(std::move(sql), std::move(parameters));
}

void TLevelPage::SortBy(size_t column) {
  const std::string& fieldName = FGrid->Setup().columns[column].fieldName;
  if (!FQuery.Active() || (FLevel == kReportLevel && !FQuery.FindField(fieldName))) return;
  const TWaitCursor waitCursor;
  const bool ctrlDown = QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
  // Changes a copy: if the query fails to sort, FSort and the title marks still describe the order
  // before the click.
  TTitleSort sort = FSort;
  sort.Click(fieldName, ctrlDown ? TTitleSort::TOthers::Keep : TTitleSort::TOthers::Drop);
  FQuery.Sort(sort.Keys());
  SetSort(std::move(sort));
}

void TLevelPage::SetSort(TTitleSort sort) {
  FSort = std::move(sort);
  TGridSetup setup = FGrid->Setup();
  FSort.Mark(setup);
  FGrid->SetSetup(std::move(setup));
}

void TLevelPage::GetFooterParams(const TGridColumn& column, TFooterParams& params) const {
  params.background = kFooterColor;
  params.bold = true;
  // Only the column tagged as counter gets a text here; the others get just the colour and bold
  // type.
  if (column.tag == ColumnTagCounter) params.text = fmt::format("记录数：{}", FQuery.RecordCount());
}

}  // namespace vantrel
