/*
 * Runs the dialog in which the user builds a condition from rows or, in advanced mode, types the
 * SQL. In basic mode the rows are the source, and both memos are rebuilt from Conditions(). In
 * advanced mode the SQL memo is the source, and the rows are disabled but keep their contents.
 * accept() checks the rows in both modes and writes the macros' SQL; Text() and List() come after
 * it, since they rely on complete rows. ShowConditionDialog keeps that order and rewrites the
 * caller's list only after OK.
 */
#include "app/conditions/condition_dialog.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <QDialog>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <fmt/format.h>

#include "app/conditions/condition_frame.h"
#include "app/session/column_tags.h"
#include "platform/core/exception.h"
#include "platform/core/text.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/qt_text.h"

namespace vantrel {
namespace {

constexpr QSize kStartSize(742, 433);
constexpr int kButtonWidth = 100;
constexpr int kInfoHeight = 150;
constexpr int kRowSpacing = 2;
constexpr int kDescPage = 0;
constexpr int kSqlPage = 1;

TFieldKind KindOf(TFieldType type) {
  if (IsNumeric(type)) return TFieldKind::Numeric;
  return type == TFieldType::DateTime ? TFieldKind::Date : TFieldKind::Text;
}

// The kinds come from the dataset, which must have a field for each column that is not left out.
std::vector<TFieldInfo> ConditionFields(const TDataGrid& grid) {
  std::vector<TFieldInfo> fields;
  for (const TGridColumn& column : grid.Setup().columns)
    if (column.tag != ColumnTagNoCondition)
      fields.push_back({column.fieldName, column.caption,
                        KindOf(grid.DataSet()->FieldByName(column.fieldName).DataType())});
  return fields;
}

std::string TextOf(const QPlainTextEdit& memo) {
  // The memo parts its lines with \n, while the stored and logged SQL uses kLineEnd, on which
  // List() also splits.
  return ReplaceAll(memo.toPlainText().toStdString(), "\n", kLineEnd);
}

class TfrmCondition : public QDialog {
 public:
  TfrmCondition(TDataGrid& grid, const TConditionList& list, std::span<TMacroField> macros);

  /// These two are for after OK, when every row is complete. The mode then decides both.
  TConditionText Text() const;
  TConditionList List() const;

 private:
  using TRow = TfrmGeneralConditionFrame;

  QWidget* NewRowsBox();
  QLayout* NewButtons();
  QPushButton* AddButton(QLayout& column, const char* caption, std::function<void()> action);
  QWidget* NewInfoPages();

  TRow& AddRow(TRow* row);
  void AddConditionRow();
  void RemoveSelectedRow();
  void RemoveRows();
  void DeselectRows();
  std::vector<TCondition> Conditions() const;
  void RebuildConditionText();
  void RebuildDescription();
  void SetAdvancedMode(bool advanced);
  void accept() override;

  std::vector<TFieldInfo> FFields;
  // The caller's own macros: accept() writes their SQL, so they must outlive the dialog.
  std::span<TMacroField> FMacros;
  bool FAdvanced = false;
  // Without a value until the user has typed SQL that differs from that of the rows.
  std::optional<std::string> FFreeSql;
  std::vector<TRow*> FRows;  // from the top: one for each macro, then the basic ones
  QScrollArea* FRowsBox = new QScrollArea(this);
  QVBoxLayout* FRowsColumn = new QVBoxLayout;
  std::vector<QWidget*> FBasicControls;
  // In tab order, which is the order of their making; AddRow hangs the whole chain behind the
  // newest row.
  std::vector<QWidget*> FTabStopsAfterRows;
  QPushButton* FModeButton = nullptr;
  QTabWidget* FPages = new QTabWidget(this);
  QPlainTextEdit* FDescMemo = new QPlainTextEdit(this);
  QPlainTextEdit* FSqlMemo = new QPlainTextEdit(this);
};

TfrmCondition::TfrmCondition(TDataGrid& grid, const TConditionList& list, std::span<TMacroField> macros)
    : QDialog(grid.window()), FFields(ConditionFields(grid)), FMacros(macros) {
  setWindowTitle("查询条件");
  setFont(grid.window()->font());
  auto* form = new QGridLayout(this);
  form->addWidget(NewRowsBox(), 0, 0);
  // The buttons and the info pages fill FTabStopsAfterRows, which AddRow goes through, so both are
  // made before the first row.
  form->addLayout(NewButtons(), 0, 1);
  form->addWidget(NewInfoPages(), 1, 0, 1, 2);
  form->setRowStretch(0, 1);
  form->setColumnStretch(0, 1);
  resize(kStartSize);

  // Macros go first: accept() and Text() take a row whose index is below FMacros.size() for the
  // macro of that index.
  for (const TMacroField& macro : macros) AddRow(new TRow(macro, this));
  for (const TStoredCondition& stored : list.rows) AddRow(new TRow(FFields, this)).SetCondition(stored);
  // The rebuild comes before the stored SQL is put in, which it would overwrite. FFreeSql has no
  // value yet, so SetAdvancedMode leaves the memo's text alone.
  RebuildConditionText();
  SetAdvancedMode(list.advanced);
  if (list.advanced) FSqlMemo->setPlainText(ToQString(fmt::to_string(fmt::join(list.sqlLines, "\n"))));
}

QWidget* TfrmCondition::NewRowsBox() {
  FRowsColumn->setContentsMargins(kRowSpacing, kRowSpacing, kRowSpacing, kRowSpacing);
  FRowsColumn->setSpacing(kRowSpacing);
  // The stretch stays last and keeps the rows at the top; AddRow inserts before it.
  FRowsColumn->addStretch(1);
  FRowsBox->setWidget(new QWidget);
  FRowsBox->widget()->setLayout(FRowsColumn);
  FRowsBox->setWidgetResizable(true);
  FRowsBox->setFocusPolicy(Qt::NoFocus);
  FRowsBox->setBackgroundRole(QPalette::Base);
  FBasicControls.push_back(FRowsBox);
  return FRowsBox;
}

QLayout* TfrmCondition::NewButtons() {
  auto* column = new QVBoxLayout;
  FBasicControls.push_back(AddButton(*column, "增加条件", [this] { AddConditionRow(); }));
  FBasicControls.push_back(AddButton(*column, "删除条件", [this] { RemoveSelectedRow(); }));
  FBasicControls.push_back(AddButton(*column, "清空条件", [this] { RemoveRows(); }));
  FModeButton = AddButton(*column, "高级", [this] { SetAdvancedMode(!FAdvanced); });
  column->addStretch();
  AddButton(*column, "确定", [this] { accept(); })->setDefault(true);
  AddButton(*column, "取消", [this] { reject(); });
  return column;
}

QPushButton* TfrmCondition::AddButton(QLayout& column, const char* caption, std::function<void()> action) {
  auto* button = new QPushButton(caption, this);
  button->setMinimumWidth(kButtonWidth);
  connect(button, &QPushButton::clicked, this, std::move(action));
  column.addWidget(button);
  FTabStopsAfterRows.push_back(button);
  return button;
}

QWidget* TfrmCondition::NewInfoPages() {
  FDescMemo->setObjectName("mmoConditionDesc");
  FSqlMemo->setObjectName("mmoSQL");
  FPages->insertTab(kDescPage, FDescMemo, "条件描述");
  FPages->insertTab(kSqlPage, FSqlMemo, "条件SQL ");
  FPages->setFixedHeight(kInfoHeight);
  FTabStopsAfterRows.push_back(FPages);
  for (QPlainTextEdit* memo : {FDescMemo, FSqlMemo}) {
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setTabChangesFocus(true);
    FTabStopsAfterRows.push_back(memo);
  }
  return FPages;
}

TfrmCondition::TRow& TfrmCondition::AddRow(TRow* row) {
  FRowsColumn->insertWidget(static_cast<int>(FRows.size()), row);
  FRows.push_back(row);
  // The row selects itself after this call, which leaves it the only selected one.
  row->OnFrameEnter = [this] { DeselectRows(); };
  // A macro has no part in the SQL, so giving it a value must not wipe free SQL.
  row->OnFieldSQLChange = [this, row] { row->Fixed() ? RebuildDescription() : RebuildConditionText(); };
  QWidget* previous = &row->LastTabStop();
  // Ties the stops into one chain: row to first stop, first to second and so on. Done again for
  // each new row, it moves the buttons and memos behind the latest one.
  for (QWidget* stop : FTabStopsAfterRows) setTabOrder(std::exchange(previous, stop), stop);
  return *row;
}

void TfrmCondition::AddConditionRow() {
  TRow* row = &AddRow(new TRow(FFields, this));
  // A widget added to a dialog already on screen starts hidden. The focus goes on to the field
  // box, the row's focus proxy, and that selects the row.
  row->show();
  row->setFocus();
  // The row has its place only once the layout has run.
  QTimer::singleShot(0, row, [this, row] { FRowsBox->ensureWidgetVisible(&row->LastTabStop()); });
}

void TfrmCondition::RemoveSelectedRow() {
  auto row = std::ranges::find_if(
      FRows, [](const TRow* candidate) { return candidate->Selected() && !candidate->Fixed(); });
  if (row != FRows.end()) {
    const std::unique_ptr<TRow> removed(*row);
    // The row is out of FRows before it is deleted at the end of the block, so a focus change
    // during the deletion cannot make DeselectRows touch it.
    row = FRows.erase(row);
    // erase gives the row that moved up; when the last row was removed, the new last one is
    // selected. That may be a macro row, which another press does not remove.
    if (!FRows.empty()) (row == FRows.end() ? FRows.back() : *row)->SetSelected(true);
  }
  RebuildConditionText();
}

void TfrmCondition::RemoveRows() {
  // Macro rows are at the front, so taking rows from the back stops right at them.
  while (FRows.size() > FMacros.size()) {
    const std::unique_ptr<TRow> removed(FRows.back());
    FRows.pop_back();
  }
  RebuildConditionText();
}

void TfrmCondition::DeselectRows() {
  for (TRow* row : FRows) row->SetSelected(false);
}

std::vector<TCondition> TfrmCondition::Conditions() const {
  std::vector<TCondition> conditions;
  conditions.reserve(FRows.size());
  // Incomplete rows are included, so that an index means the same row as in FRows.
  for (const TRow* row : FRows) conditions.push_back(row->Condition());
  return conditions;
}

void TfrmCondition::RebuildConditionText() {
  FSqlMemo->setPlainText(ToQString(JoinConditions(Conditions()).sql));
  RebuildDescription();
}

void TfrmCondition::RebuildDescription() {
  FDescMemo->setPlainText(ToQString(JoinConditions(Conditions()).desc));
}

// Basic mode shows the SQL of its rows, which is what runs there. Free SQL that was typed is kept for the
// next switch to advanced mode; until some is typed, that mode starts from the rows' SQL.
void TfrmCondition::SetAdvancedMode(bool advanced) {
  if (FAdvanced && !advanced) {
    // The typed text has to be read before the rebuild overwrites the memo. When it equals the
    // rows' SQL, FFreeSql is left as it was.
    const std::string typed = TextOf(*FSqlMemo);
    RebuildConditionText();
    if (typed != TextOf(*FSqlMemo)) FFreeSql = typed;
  } else if (!FAdvanced && advanced && FFreeSql) {
    FSqlMemo->setPlainText(ToQString(ReplaceAll(*FFreeSql, kLineEnd, "\n")));
  }
  // Set only now, because the branches above compare the old mode with the new one.
  FAdvanced = advanced;
  FPages->setTabEnabled(kDescPage, !advanced);
  FPages->setCurrentIndex(advanced ? kSqlPage : kDescPage);
  FSqlMemo->setReadOnly(!advanced);
  if (advanced) FSqlMemo->setFocus();
  for (QWidget* control : FBasicControls) control->setEnabled(!advanced);
  FModeButton->setText(advanced ? "基本" : "高级");
}

void TfrmCondition::accept() {
  // Rows are checked from the top, and the first one refused keeps the dialog open with one
  // message. Macro rows are checked too, as are the disabled rows in advanced mode.
  for (size_t index = 0; index < FRows.size(); ++index) {
    if (const std::string refusal = FRows[index]->Refusal(); !refusal.empty()) return ShowWarning(refusal);
    const TCondition condition = FRows[index]->Condition();
    const TConditionText text = GetConditionText(condition);
    // The row is named once it has a field, so that an empty one among several can be found.
    const std::string named = condition.field.Caption.empty() ? "" : "[" + condition.field.Caption + "] ";
    // Looks at the sentence, because the SQL has quotes of its own around its literals.
    if (text.desc.find('\'') != text.desc.npos) return ShowWarning(named + "查询条件存在非法字符！");
    if (text.sql.empty()) return ShowWarning(named + "查询条件不能为空！");
    // The row's text ends with a connector meant for a following row; a macro's SQL stands alone,
    // so it is cut here.
    if (index < FMacros.size()) FMacros[index].sql = CutTrailingConnector(text.sql);
  }
  QDialog::accept();
}

TConditionText TfrmCondition::Text() const {
  if (FAdvanced) {
    // Typed SQL is logged as it stands, after the macros' values that run with it, as basic mode logs them,
    // so that the log tells what was read.
    std::string sql = GetConditionSQL(TextOf(*FSqlMemo));
    std::vector<TCondition> macros = Conditions();
    // Leaves just the macros; FRows has at least that many rows, so nothing is added.
    macros.resize(FMacros.size());
    std::string desc = GetConditionDesc(JoinConditions(macros).desc);
    if (!desc.empty()) desc += kLineEnd;
    return {.sql = sql, .desc = desc + "[自定义SQL条件]" + sql};
  }
  const TConditionText lines = JoinConditions(Conditions());
  return {.sql = GetConditionSQL(lines.sql), .desc = GetConditionDesc(lines.desc)};
}

TConditionList TfrmCondition::List() const {
  TConditionList list{.advanced = FAdvanced};
  // Filled in basic mode too, where the memo holds the rows' SQL. An empty memo gives no lines at
  // all.
  if (const std::string sql = TextOf(*FSqlMemo); !sql.empty())
    for (const std::string_view line : Split(sql, kLineEnd)) list.sqlLines.emplace_back(line);
  // Follows the operator pointer of the row, which accept() has found to be set.
  for (const TCondition& row : Conditions())
    if (!row.isMacro)
      list.rows.push_back({row.field.FieldName, std::string(row.fieldOperator->value), row.first.value,
                           row.second.value, std::string(row.connector.value)});
  return list;
}

}  // namespace

std::optional<TConditionText> ShowConditionDialog(TDataGrid& grid, std::string& condList,
                                                  std::span<TMacroField> macros) {
  std::unique_ptr<TfrmCondition> dialog;
  // Only a failure to load the list or to build the dialog gets the prefix; what is thrown while
  // the dialog runs goes on as it is.
  try {
    dialog = std::make_unique<TfrmCondition>(grid, LoadConditionList(condList), macros);
  } catch (const std::exception& error) {
    throw Exception(std::string(kConditionFailure) + error.what());
  }
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  condList = SaveConditionList(dialog->List());
  return dialog->Text();
}

}  // namespace vantrel
