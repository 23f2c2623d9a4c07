#include "templates/editor/sheet/sheet_view.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <QApplication>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/core/scope_exit.h"
#include "templates/editor/editor_errors.h"
#include "templates/editor/wide_text.h"
#include "workbook/text_routines.h"

namespace vantrel {
namespace {

// At 96 dots an inch, with the digits of the standard font seven pixels wide.
int ColumnPixels(int width256) { return (width256 * 7 + 128) / 256; }
int RowPixels(int height20) { return (height20 + 7) / 15; }

/// Paints a cell's fill and borders, and the standard delegate's text and selection over them: text that
/// reaches the cell's edge, such as the underscores of a tag, stays readable on a border.
class TCellDelegate final : public QStyledItemDelegate {
 public:
  TCellDelegate(const TSheetModel& model, QObject* parent) : QStyledItemDelegate(parent), FModel(model) {}

  // A line of text taller than its row keeps its foot in the cell, where a spreadsheet puts it.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->backgroundBrush = Qt::NoBrush;  // painted beneath the borders
    if (QFontMetrics(option->font).height() > option->rect.height())
      option->displayAlignment = (option->displayAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignBottom;
  }

  /// The next editor opens with this text in place of the cell's.
  void Retype(QString text) { FRetyped = std::move(text); }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || !FRetyped) return QStyledItemDelegate::setEditorData(editor, index);
    line->setText(*FRetyped);
    FRetyped.reset();
    // The view selects the whole text of a new editor, which the next key would replace.
    QTimer::singleShot(0, line, [line] { line->end(false); });
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (const QVariant fill = index.data(Qt::BackgroundRole); fill.isValid())
      painter->fillRect(option.rect, fill.value<QBrush>());
    const TCellLook& look = FModel.Look(index);
    const QRect box = option.rect.adjusted(0, 0, -1, -1);
    const QLine sides[] = {{box.topLeft(), box.bottomLeft()},
                           {box.topLeft(), box.topRight()},
                           {box.topRight(), box.bottomRight()},
                           {box.bottomLeft(), box.bottomRight()}};
    painter->save();
    for (size_t side = 0; side < look.lines.size(); ++side) {
      const TCellLook::TLine& line = look.lines[side];
      if (line.style == Qt::NoPen) continue;
      painter->setPen(QPen(line.color, line.width, line.style));
      painter->drawLine(sides[side]);
    }
    painter->restore();
    QStyleOptionViewItem cell = option;
    cell.textElideMode = Qt::ElideNone;
    cell.features.setFlag(QStyleOptionViewItem::WrapText, look.wrap);
    QStyledItemDelegate::paint(painter, cell, index);
  }

 private:
  const TSheetModel& FModel;
  mutable std::optional<QString> FRetyped;
};

/// Enter moves down after an edit and Delete empties the selected cells, as in a spreadsheet.
class TSheetGrid final : public QTableView {
 public:
  using QTableView::QTableView;

  void FinishEditing() {
    if (state() != EditingState) return;
    QWidget* editor = QApplication::focusWidget();
    if (!editor || editor->parentWidget() != viewport()) return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Delete && state() != EditingState) {
      auto& model = static_cast<TSheetModel&>(*this->model());
      for (const QItemSelectionRange& range : selectionModel()->selection())
        ShowingEditorErrors([&] {
          model.Clear({range.left() + 1, range.top() + 1, range.right() + 1, range.bottom() + 1});
        });
      return;
    }
    QTableView::keyPressEvent(event);
  }

  // The cell that took a drop becomes the current one.
  void dropEvent(QDropEvent* event) override {
    const QModelIndex target = indexAt(event->position().toPoint());
    QTableView::dropEvent(event);
    if (event->isAccepted() && target.isValid()) setCurrentIndex(target);
  }

  // The model refuses what it cannot take, such as a formula that does not parse. The box that says why takes
  // the focus from the editor, which would commit and close it once more beneath the box.
  void commitData(QWidget* editor) override {
    auto* line = qobject_cast<QLineEdit*>(editor);
    const QModelIndex cell = currentIndex();
    if (FCommitting) return;
    if (!line || !cell.isValid()) return QTableView::commitData(editor);
    FCommitting = true;
    const ScopeExit done([this] { FCommitting = false; });
    if (!model()->setData(cell, line->text(), Qt::EditRole)) FRefused = {cell, line->text()};
  }

  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
    if (FCommitting) return;
    if (FRefused && hint != QAbstractItemDelegate::NoHint) {
      // Back into the cell, as it was typed, for the user to correct it; Escape gives the cell back.
      const auto [cell, text] = *std::exchange(FRefused, std::nullopt);
      QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
      static_cast<TCellDelegate*>(itemDelegate())->Retype(text);
      setCurrentIndex(cell);
      edit(cell);
      return;
    }
    FRefused.reset();
    QTableView::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache) {
      const QModelIndex below = currentIndex().siblingAtRow(currentIndex().row() + 1);
      if (below.isValid()) setCurrentIndex(below);
    }
  }

 private:
  struct TRefused {
    QModelIndex cell;
    QString text;
  };
  std::optional<TRefused> FRefused;  // between the commit of an edit and the close of its editor
  bool FCommitting = false;
};

}  // namespace

TSheetView::TSheetView(TTemplateDocument& document, QWidget* parent)
    : QWidget(parent), FDocument(document), FModel(new TSheetModel(document, this)) {
  FFormulaBar = new QWidget(this);
  FFormulaBar->setObjectName("FormulaBar");
  FCellName = new QLabel(FFormulaBar);
  FCellName->setObjectName("CellName");
  FCellName->setMinimumWidth(70);
  FCellName->setFrameShape(QFrame::StyledPanel);
  FFormula = new QLineEdit(FFormulaBar);
  FFormula->setObjectName("edFormula");
  auto* bar = new QHBoxLayout(FFormulaBar);
  bar->setContentsMargins(2, 2, 2, 2);
  bar->addWidget(FCellName);
  bar->addWidget(FFormula, 1);
  FFormulaBar->hide();

  FGrid = new TSheetGrid(this);
  FGrid->setObjectName("Grid");
  FGrid->setModel(FModel);
  FGrid->setItemDelegate(new TCellDelegate(*FModel, FGrid));
  FGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
  FGrid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                         QAbstractItemView::EditKeyPressed);
  FGrid->setDragDropMode(QAbstractItemView::DropOnly);
  FGrid->setDragDropOverwriteMode(true);
  FGrid->setDropIndicatorShown(true);
  FGrid->setWordWrap(false);
  FGrid->setGridStyle(Qt::SolidLine);
  // A selection tints the cells, so that their own fills and fonts still show.
  QPalette look = FGrid->palette();
  look.setColor(QPalette::Highlight, QColor(47, 111, 181, 60));
  look.setColor(QPalette::HighlightedText, Qt::black);
  FGrid->setPalette(look);
  for (QHeaderView* header : {FGrid->horizontalHeader(), FGrid->verticalHeader()}) {
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setHighlightSections(true);
  }

  FTabs = new QTabBar(this);
  FTabs->setObjectName("SheetTabs");
  FTabs->setShape(QTabBar::RoundedSouth);
  FTabs->setExpanding(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(FFormulaBar);
  layout->addWidget(FGrid, 1);
  layout->addWidget(FTabs);

  connect(FGrid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { ShowCurrentCell(); });
  connect(FModel, &QAbstractItemModel::dataChanged, this, [this] { ShowCurrentCell(); });
  connect(FFormula, &QLineEdit::returnPressed, this, [this] { EnterFormulaBar(); });

  BuildTabs();
  // A file may leave a hidden sheet active, which no tab would lead back to.
  if (!ShowSheet(FDocument.File().GetActiveSheet())) ShowSheet(FTabs->tabData(0).toInt());
  connect(FTabs, &QTabBar::currentChanged, this, [this](int tab) {
    if (tab < 0) return;
    FinishEditing();  // into the sheet it was typed on
    ShowSheet(FTabs->tabData(tab).toInt());
  });
}

void TSheetView::BuildTabs() {
  TExcelFile& file = FDocument.File();
  const int active = file.GetActiveSheet();
  for (int sheet = 1; sheet <= file.GetSheetCount(); ++sheet) {
    file.SetActiveSheet(sheet);
    if (file.GetActiveSheetVisible() != TXlsSheetVisible::Visible) continue;
    const int tab = FTabs->addTab(ToQString(file.GetActiveSheetName()));
    FTabs->setTabData(tab, sheet);
  }
  file.SetActiveSheet(active);
}

bool TSheetView::ShowSheet(int sheet) {
  if (sheet == FSheet) return true;
  int shown = -1;
  for (int tab = 0; tab < FTabs->count(); ++tab) {
    if (FTabs->tabData(tab).toInt() == sheet) shown = tab;
  }
  if (shown < 0 && FTabs->count() > 0) return false;
  FDocument.File().SetActiveSheet(sheet);
  FSheet = sheet;
  FModel->Reload();
  ApplySizes();
  {
    const QSignalBlocker quiet(FTabs);
    FTabs->setCurrentIndex(shown);
  }
  FGrid->setCurrentIndex(FModel->index(0, 0));
  FGrid->scrollToTop();
  return true;
}

void TSheetView::ApplySizes() {
  const TExcelFile& file = FDocument.File();
  QHeaderView& rows = *FGrid->verticalHeader();
  QHeaderView& cols = *FGrid->horizontalHeader();
  rows.setDefaultSectionSize(RowPixels(file.GetDefaultRowHeight()));
  cols.setDefaultSectionSize(ColumnPixels(file.GetDefaultColWidth()));
  for (const int row : FSizedRows) {
    FGrid->setRowHidden(row, false);
    rows.resizeSection(row, rows.defaultSectionSize());
  }
  for (const int col : FSizedCols) FGrid->setColumnHidden(col, false);
  FSizedRows.clear();
  FSizedCols.clear();
  for (int col = 1; col <= kSheetCols; ++col) {
    FSizedCols.push_back(col - 1);
    cols.resizeSection(col - 1, ColumnPixels(file.GetColumnWidth(col)));
    if (file.GetColumnHidden(col)) FGrid->setColumnHidden(col - 1, true);
  }
  for (int row = 1; row <= file.GetMaxRow(); ++row) {
    if (file.GetRowHidden(row)) {
      FGrid->setRowHidden(row - 1, true);
      FSizedRows.push_back(row - 1);
    } else if (const int height = file.GetRowHeight(row); height != file.GetDefaultRowHeight()) {
      rows.resizeSection(row - 1, RowPixels(height));
      FSizedRows.push_back(row - 1);
    }
  }
  FGrid->clearSpans();
  for (int index = 0; index < file.GetCellMergedListCount(); ++index) {
    const TXlsCellRange merged = file.GetCellMergedList(index);
    FGrid->setSpan(merged.Top - 1, merged.Left - 1, merged.Bottom - merged.Top + 1,
                   merged.Right - merged.Left + 1);
  }
}

std::optional<TXlsCellRange> TSheetView::Selection() const {
  const TExcelFile& file = FDocument.File();
  const QItemSelection selection = FGrid->selectionModel()->selection();
  if (selection.isEmpty() || !file.IsWorksheet(file.GetActiveSheet())) return std::nullopt;
  const QItemSelectionRange& range = selection.first();
  // A merged range counts whole, as its first cell stands for it.
  const TXlsCellRange first = file.GetCellMergedBounds(range.top() + 1, range.left() + 1);
  const TXlsCellRange last = file.GetCellMergedBounds(range.bottom() + 1, range.right() + 1);
  return TXlsCellRange{std::min(first.Left, last.Left), std::min(first.Top, last.Top),
                       std::max(first.Right, last.Right), std::max(first.Bottom, last.Bottom)};
}

void TSheetView::Select(const TXlsCellRange& range) {
  const QModelIndex first = FModel->index(range.Top - 1, range.Left - 1);
  const QModelIndex last = FModel->index(range.Bottom - 1, range.Right - 1);
  FGrid->setCurrentIndex(first);
  FGrid->selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
  FGrid->scrollTo(first);  // only as far as it takes, as a selection in a spreadsheet scrolls
}

void TSheetView::FinishEditing() {
  static_cast<TSheetGrid*>(FGrid)->FinishEditing();
  if (FFormula->isModified()) EnterFormulaBar();  // typed there and not yet entered
}

void TSheetView::SetFormulaBarVisible(bool visible) { FFormulaBar->setVisible(visible); }

void TSheetView::ShowCurrentCell() {
  const QModelIndex current = FGrid->currentIndex();
  if (!current.isValid()) return;
  FCellName->setText(QString::fromStdString(ColumnLetters(current.column() + 1)) +
                     QString::number(current.row() + 1));
  FFormula->setText(FModel->data(current, Qt::EditRole).toString());
}

void TSheetView::EnterFormulaBar() {
  const QModelIndex current = FGrid->currentIndex();
  if (current.isValid() && FModel->setData(current, FFormula->text(), Qt::EditRole)) FGrid->setFocus();
}

}  // namespace vantrel
