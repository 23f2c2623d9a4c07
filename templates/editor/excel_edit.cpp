/*
 * Edits one template in a window: a single TTemplateDocument is shared by the sheet view, which
 * changes its cells, and the list of names, which is refilled from it after a name is added or
 * deleted. The constructor builds the widgets, connects them and then fills the tag tree and the
 * list, in that order, because each step uses pointers set by the one before. Text still being
 * typed is held by the view alone, so saving, checking, adding a name and closing first call
 * FinishEditing to bring it into the document.
 */
#include "templates/editor/excel_edit.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/core/files.h"
#include "platform/core/scope_exit.h"
#include "platform/ui/icons.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/qt_text.h"
#include "templates/editor/add_range_dialog.h"
#include "templates/editor/editor_errors.h"
#include "templates/editor/editor_texts.h"
#include "templates/editor/sheet/sheet_view.h"
#include "templates/editor/tag_tree_view.h"
#include "templates/editor/text_order.h"
#include "templates/editor/wide_text.h"
#include "templates/template_checker.h"
#include "workbook/messages.h"
#include "workbook/text_routines.h"

namespace vantrel {
namespace {

// The action belongs to `parent`, which deletes it; without an icon name it shows its text alone.
QAction* MakeAction(QObject* parent, const char* name, const char* text, const char* icon = nullptr) {
  auto* action = new QAction(text, parent);
  action->setObjectName(name);
  if (icon) action->setIcon(Icon(icon));
  return action;
}

// Names sort as the tree's nodes do.
class TNameItem final : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;

  // Used by the tree to place each item as well as to re-sort. An item outside a tree has no sort
  // column and compares by column 0. Both strings are kept in locals because the views passed to
  // TextBefore point into them.
  bool operator<(const QTreeWidgetItem& other) const override {
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    const std::u16string mine = ToU16(text(column));
    const std::u16string theirs = ToU16(other.text(column));
    return TextBefore(std::u16string_view(mine), std::u16string_view(theirs));
  }
};

// Grid lines between the list's rows and columns, in the colour of a table's. Each row keeps room for them
// beneath its text, so that they never cover the underscores of a band's name.
class TGridLines final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QStyledItemDelegate::sizeHint(option, index) + QSize(0, kLineRoom);
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    // The style hint comes back as an int whose bits are an ARGB colour, hence the cast and
    // fromRgba.
    const auto color =
        static_cast<QRgb>(style->styleHint(QStyle::SH_Table_GridLineColor, &option, option.widget));
    const QRect& cell = option.rect;
    painter->save();
    painter->setPen(QColor::fromRgba(color));
    // Only the right and bottom edges are drawn: the cells to the left and above supply the other
    // two, so no line is doubled. Drawn after the base class has painted, the lines also stay
    // visible over a selected row.
    painter->drawLine(cell.topRight(), cell.bottomRight());
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    painter->restore();
  }

 private:
  // Pixels added to the height of each row: a text that needs 17 gets a row of 20.
  static constexpr int kLineRoom = 3;
};

QLabel* Header(const char* text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setMargin(3);
  label->setStyleSheet("QLabel { background: palette(dark); color: palette(bright-text); }");
  return label;
}

}  // namespace

// The report and its data module are held by reference and must outlive the window. FDocument is
// built from the member FTemplatePath, as the parameter has been moved from by then; this relies
// on the header declaring FTemplatePath before FDocument.
TExcelEdit::TExcelEdit(TTemplateReport& report, std::string projectName, std::filesystem::path templatePath,
                       QWidget* parent)
    : QDialog(parent),
      FReport(report),
      FDataModule(report.GetDataModule()),
      FProjectName(std::move(projectName)),
      FTemplatePath(std::move(templatePath)),
      FDocument(std::make_unique<TTemplateDocument>(FTemplatePath)) {
  setObjectName("ExcelEdit");
  setWindowTitle(ToQString(msg::kEditorCaption));
  setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  BuildLayout();
  ConnectActions();
  LoadTree();
  try {
    ActionRefreshExecute();
  } catch (const Exception&) {
    // The list stays empty: the names can be listed again with Refresh.
  }
}

// Members are destroyed before the base class deletes the child widgets, so FDocument is gone by
// the time FView is. Nothing that runs while the view is destroyed may read the document.
TExcelEdit::~TExcelEdit() = default;

void TExcelEdit::BuildLayout() {
  FActionSave = MakeAction(this, "ActionSave", "保存", "editor/save");
  FActionSave->setShortcut(QKeySequence("Ctrl+S"));
  FActionSaveAs = MakeAction(this, "ActionSaveAs", "另存为", "editor/save-as");
  // The label doubles as the state of the formula bar: ActionToogleToolbarExecute compares it with
  // kShowToolbar to decide what to do. It has to start with this text because TSheetView starts
  // with the bar hidden.
  FActionToogleToolbar = MakeAction(this, "ActionToogleToolbar", msg::kShowToolbar, "editor/formula-bar");
  FActionClose = MakeAction(this, "ActionClose", "关闭", "editor/close");
  FActionNew = MakeAction(this, "ActionNew", msg::kNewName, "editor/add-name");
  FActionDelete = MakeAction(this, "ActionDelete", msg::kDeleteName, "editor/delete-name");
  FActionRefresh = MakeAction(this, "ActionRefresh", msg::kRefreshNames, "editor/refresh");
  FActionRefresh->setToolTip(msg::kRefreshNamesHint);
  FActionCheckTemplate = MakeAction(this, "ActionCheckTemplate", msg::kCheckTemplate);
  FActionCheckTemplate->setShortcut(QKeySequence("Ctrl+Shift+C"));
  addAction(FActionCheckTemplate);  // on no bar: reached by its key alone

  auto* tools = new QToolBar(this);
  tools->setObjectName("ToolBar");
  tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  tools->addActions({FActionSave, FActionSaveAs, FActionToogleToolbar, FActionClose});

  FPanelCommand = new QLabel(ToQString(Format(msg::kEditingTemplate, FTemplatePath.string())), this);
  FPanelCommand->setObjectName("PanelCommand");
  FPanelCommand->setMargin(4);
  FPanelCommand->setFrameShape(QFrame::StyledPanel);

  FView = new TSheetView(*FDocument, this);
  FView->setObjectName("Document");

  auto* split = new QSplitter(Qt::Horizontal, this);
  // The panel puts the name actions on its bar and its list, so they must exist by now: their
  // pointers have no initial value.
  split->addWidget(BuildNamesPanel());
  split->addWidget(FView);
  // Extra width goes to the sheet, while the names panel keeps its own.
  split->setStretchFactor(1, 1);
  split->setSizes({280, 1000});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tools);
  layout->addWidget(FPanelCommand);
  layout->addWidget(split, 1);
}

QWidget* TExcelEdit::BuildNamesPanel() {
  auto* panel = new QWidget(this);
  auto* tools = new QToolBar(panel);
  tools->setIconSize({16, 16});
  tools->addActions({FActionNew, FActionDelete, FActionRefresh});

  FListRanges = new QTreeWidget(panel);
  FListRanges->setObjectName("ListRanges");
  FListRanges->setHeaderLabels({"名称", "单元格区间"});
  FListRanges->setRootIsDecorated(false);
  FListRanges->setAllColumnsShowFocus(true);
  // A view does not own its delegate, so the list is also made its parent.
  FListRanges->setItemDelegate(new TGridLines(FListRanges));
  // Several rows can be selected, but deleting a name and jumping to its cells need exactly one,
  // and both methods check the count.
  FListRanges->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FListRanges->setSortingEnabled(true);
  FListRanges->sortByColumn(0, Qt::AscendingOrder);
  FListRanges->setContextMenuPolicy(Qt::ActionsContextMenu);
  FListRanges->addActions({FActionNew, FActionDelete, FActionRefresh});
  FListRanges->header()->resizeSection(0, 120);

  FFields = new TTagTreeView(panel);
  FFields->setObjectName("edFields");

  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Header("报表区域", panel));
  layout->addWidget(tools);
  layout->addWidget(FListRanges, 1);
  layout->addWidget(Header("拖放字段到对应的单元格上", panel));
  layout->addWidget(FFields, 2);
  return panel;
}

void TExcelEdit::ConnectActions() {
  connect(FActionSave, &QAction::triggered, this, [this] { ActionSaveExecute(); });
  connect(FActionSaveAs, &QAction::triggered, this, [this] { ActionSaveAsExecute(); });
  connect(FActionToogleToolbar, &QAction::triggered, this, [this] { ActionToogleToolbarExecute(); });
  connect(FActionClose, &QAction::triggered, this, &QWidget::close);
  // The name actions and the check let exceptions out, which must not travel through Qt's signal
  // delivery, so each is wrapped. The two save methods catch the document's failures themselves,
  // as they also have to return whether the file was written.
  connect(FActionNew, &QAction::triggered, this,
          [this] { ShowingEditorErrors([this] { ActionNewExecute(); }); });
  connect(FActionDelete, &QAction::triggered, this,
          [this] { ShowingEditorErrors([this] { ActionDeleteExecute(); }); });
  connect(FActionRefresh, &QAction::triggered, this,
          [this] { ShowingEditorErrors([this] { ActionRefreshExecute(); }); });
  connect(FActionCheckTemplate, &QAction::triggered, this,
          [this] { ShowingEditorErrors([this] { ActionCheckTemplateExecute(); }); });
  connect(FListRanges, &QTreeWidget::itemSelectionChanged, this, [this] {
    FActionDelete->setEnabled(FListRanges->selectedItems().size() == 1);
    ListRangesSelect();
  });
  // The list starts without a selection and sends no signal to say so.
  FActionDelete->setEnabled(false);
}

void TExcelEdit::LoadTree() {
  FFields->Show(BuildTagTree(
      FDataModule, {.useDisplayNames = FReport.UseDisplayNames, .useHiddenFields = FReport.UseHiddenFields}));
}

// Returns true only once a file is written; the check goes no further on false. A window without a
// path goes through Save As instead.
bool TExcelEdit::ActionSaveExecute() {
  FView->FinishEditing();
  if (FTemplatePath.empty()) return ActionSaveAsExecute();
  try {
    FDocument->Save();
  } catch (const Exception& error) {
    ShowEditorError(error.what());
    return false;
  }
  // Never reset, even when later edits stay unsaved: it tells that the template was written at
  // some time, not that it is up to date.
  FSaved = true;
  return true;
}

bool TExcelEdit::ActionSaveAsExecute() {
  FView->FinishEditing();
  QFileDialog dialog(this, "另存为", ToQString(FTemplatePath.parent_path().string()),
                     "Excel 97-2003 (*.xls)");
  dialog.setObjectName("SaveAsDialog");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed as "report" is saved as "report.xls".
  dialog.setDefaultSuffix("xls");
  // Stays empty when the dialog is cancelled, so the message below then stands alone; a failed
  // write adds its cause on a new line. Both return false.
  std::string reason;
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    try {
      // Writes a copy only: FTemplatePath and FSaved stay as they are, so a later Save still goes
      // to the template that was opened.
      FDocument->SaveCopy(dialog.selectedFiles().first().toStdString());
      return true;
    } catch (const Exception& error) {
      reason = std::string("\r\n") + error.what();
    }
  }
  ShowEditorError(std::string(msg::kNotSaved) + reason);
  return false;
}

void TExcelEdit::ActionToogleToolbarExecute() {
  const bool show = FActionToogleToolbar->text() == msg::kShowToolbar;
  FView->SetFormulaBarVisible(show);
  FActionToogleToolbar->setText(show ? msg::kHideToolbar : msg::kShowToolbar);
}

void TExcelEdit::ActionNewExecute() {
  FView->FinishEditing();
  // Stays empty when no cells are selected or the active sheet is not a worksheet, as Selection()
  // then gives nothing.
  std::string reference;
  if (const std::optional<TXlsCellRange> selection = FView->Selection())
    reference = SheetReference(FDocument->File().GetActiveSheetName(), *selection);
  if (!FAddRangeDialog) FAddRangeDialog = new TAddRange(this);
  // The dialog is kept between uses, so each opening must replace the reference and the callback
  // of the last one.
  FAddRangeDialog->SetUp(reference, FDataModule, [this](const std::string& name, const std::string& cells) {
    // Declared before the change so that it runs after it, also when AddName throws: the list then
    // shows what the document really holds.
    const ScopeExit refresh([this] { ActionRefreshExecute(); });
    FDocument->AddName(name, cells);
  });
  FAddRangeDialog->exec();
}

void TExcelEdit::ActionDeleteExecute() {
  const QList<QTreeWidgetItem*> selected = FListRanges->selectedItems();
  if (selected.size() != 1) return;
  // Copied out of the item, which the refresh at the end deletes along with the rest of the list.
  const std::string name = selected.first()->text(0).toStdString();
  if (!Confirm(msg::kConfirmCaption, Format(msg::kDeleteRange, name))) return;
  const ScopeExit refresh([this] { ActionRefreshExecute(); });
  FDocument->DeleteName(name);
}

void TExcelEdit::ActionRefreshExecute() {
  // Clearing the list would otherwise report a changed selection and run ListRangesSelect in the
  // middle of the refill. As the handler that updates FActionDelete is silenced too, the action is
  // disabled by hand at the end.
  const QSignalBlocker quiet(FListRanges);
  FListRanges->clear();
  // The order of the names does not matter here: sorting is on, so each new item goes to its
  // sorted place. The list owns the items.
  for (const TNameRow& row : FDocument->Names())
    new TNameItem(FListRanges, {ToQString(row.name), ToQString(row.reference)});
  FActionDelete->setEnabled(false);
}

void TExcelEdit::ListRangesSelect() {
  const QList<QTreeWidgetItem*> selected = FListRanges->selectedItems();
  if (selected.size() != 1) return;
  const std::optional<TSheetRange> range = FDocument->NameRange(selected.first()->text(0).toStdString());
  // ShowSheet comes first because changing sheets moves the current cell back to A1. It returns
  // false for a hidden sheet, which has no tab; selecting anyway would mark the same cells on the
  // sheet that is showing.
  if (range && FView->ShowSheet(range->sheet)) FView->Select(range->cells);
}

void TExcelEdit::ActionCheckTemplateExecute() {
  FView->FinishEditing();
  // The check reads a file from disk, so changes held only in memory would be missed. Declining to
  // save, or a save that fails, ends the check.
  if (!FDocument->Saved()) {
    if (!Confirm(msg::kWarningCaption, Format(msg::kSaveBeforeCheck, FTemplatePath.string()))) return;
    if (!ActionSaveExecute()) return;
  }
  const std::filesystem::path found = FindTemplateFile(FReport.Template);
  // Has to live until CheckTemplate is done with the copy. For "sales.xls" the copy is
  // "tplsales.xls"; copy_file refuses to overwrite, so that name must not be taken in the
  // directory.
  const TTempDirectory directory("tpl");
  const std::filesystem::path copy = directory / ("tpl" + found.filename().string());
  std::filesystem::copy_file(found, copy);
  ShowInfo(CheckTemplate(FReport, copy, FProjectName).Text());
}

void TExcelEdit::closeEvent(QCloseEvent* event) {
  FView->FinishEditing();
  // Keeps this value when an exception cuts the question or the save short: the error is shown and
  // the window still closes.
  bool closes = true;
  try {
    closes = MayClose(
        !FDocument->Saved(),
        [this] {
          return AskYesNoCancel(msg::kWarningCaption, Format(msg::kSaveBeforeClose, FTemplatePath.string()));
        },
        [this] { return ActionSaveExecute(); });
  } catch (const std::exception& error) {
    ShowEditorError(error.what());
  }
  if (!closes) return event->ignore();
  event->accept();
  // Ends the dialog directly, since reject() is overridden to call close(), which would lead back
  // here. The result is Rejected even after a save, so a caller learns of one from Saved().
  done(QDialog::Rejected);
}

}  // namespace vantrel
