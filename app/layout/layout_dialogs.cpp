/*
 * Shows a modal dialog over a grid and, on OK, writes the choices back as one new setup. The
 * shared base runs the dialog, takes a fresh copy of the grid's setup, lets the derived class
 * change that copy through Apply and hands it back; on cancel the grid is not touched. Each
 * derived constructor fills its controls from the current setup and then passes them to
 * SetContent, which puts the buttons below. One dialog ticks columns on and off, the other sets
 * the frozen columns, footer and row selection.
 */
#include "app/layout/layout_dialogs.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>

#include "app/session/column_tags.h"
#include "platform/ui/check_list.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/qt_text.h"

namespace vantrel {
namespace {

/// Some content above the buttons 确定 and 取消.
class TLayoutDialog : public QDialog {
 public:
  /// Gives true, and the grid the changed setup, on OK.
  bool Run() {
    if (exec() != Accepted) return false;
    TGridSetup setup = FGrid.Setup();
    Apply(setup);
    FGrid.SetSetup(std::move(setup));
    return true;
  }

 protected:
  TLayoutDialog(TDataGrid& grid, const char* caption) : QDialog(grid.window()), FGrid(grid) {
    setWindowTitle(caption);
    setFont(grid.window()->font());
  }

  // Called by the derived constructor, not the base one, because the content is a member of the
  // derived class and does not exist until the base is built.
  void SetContent(QWidget* content) {
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton("确定", QDialogButtonBox::AcceptRole);
    buttons->addButton("取消", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addWidget(content);
    column->addWidget(buttons);
  }

 private:
  virtual void Apply(TGridSetup& setup) const = 0;

  TDataGrid& FGrid;
};

class TfrmFieldSelected : public TLayoutDialog {
 public:
  explicit TfrmFieldSelected(TDataGrid& grid) : TLayoutDialog(grid, "字段选择") {
    const TGridSetup& setup = grid.Setup();
    // Frozen columns are not offered, so the list starts behind them. Columns tagged as hidden get
    // no entry either, and Apply leaves the visibility of both as it was.
    for (size_t position = setup.FrozenEnd(); position < setup.columns.size(); ++position)
      if (const TGridColumn& column = setup.columns[position]; column.tag != ColumnTagHidden) {
        FList->Add({ToQString(column.caption)}, column.visible);
        // Grows in step with the list: entry i of FList stands for column FPositions[i]. With
        // FrozenEnd() at 2 and column 3 tagged hidden, entries 0 and 1 are columns 2 and 4.
        FPositions.push_back(position);
      }
    FList->setObjectName("lstField");
    AddMenu();
    SetContent(FList);
    resize(kStartSize);
  }

 private:
  static constexpr QSize kStartSize{236, 273};

  void AddMenu() {
    FList->setContextMenuPolicy(Qt::ActionsContextMenu);
    FList->addAction("全部选定", Qt::CTRL | Qt::Key_A, this, [this] { FList->SetAllChecked(true); });
    FList->addAction("全部清除", Qt::CTRL | Qt::Key_C, this, [this] { FList->SetAllChecked(false); });
    FList->addAction(QString())->setSeparator(true);
    FList->addAction("反向选择", Qt::CTRL | Qt::Key_I, this, [this] { FList->Invert(); });
  }

  void Apply(TGridSetup& setup) const override {
    bool anyTicked = false;
    for (int entry = 0; entry < FList->Count(); ++entry) {
      setup.columns[FPositions[entry]].visible = FList->Checked(entry);
      anyTicked |= FList->Checked(entry);
    }
    // With no entry ticked, the first listed column is shown all the same. An empty list changes
    // nothing.
    if (!anyTicked && !FPositions.empty()) setup.columns[FPositions.front()].visible = true;
  }

  TCheckList* FList = new TCheckList(this);
  std::vector<size_t> FPositions;  // of the column of each entry
};

class TfrmConfigStyle : public TLayoutDialog {
 public:
  explicit TfrmConfigStyle(TDataGrid& grid) : TLayoutDialog(grid, "风格设置") {
    const TGridSetup& setup = grid.Setup();
    FFrozen->setObjectName("edtNum");
    // The range is set before the value, because a spin box clamps its value to the range. Five
    // visible columns allow at most 4 frozen ones; one or none allows 0.
    FFrozen->setMaximum(std::max(static_cast<int>(setup.VisibleColumns().size()) - 1, 0));
    FFrozen->setValue(setup.frozenCount);
    FFooter->setChecked(setup.footerRowCount > 0);
    FRowSelect->setChecked(setup.rowSelect);

    auto* form = new QFormLayout(FGroup);
    form->addRow("固定的列数  ", FFrozen);
    form->addRow(FFooter);
    form->addRow(FRowSelect);
    FGroup->setMinimumWidth(kGroupWidth);
    SetContent(FGroup);
    // Has to follow SetContent, which creates the layout; before that, layout() is null.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
  }

 private:
  static constexpr int kGroupWidth = 220;

  void Apply(TGridSetup& setup) const override {
    setup.frozenCount = FFrozen->value();
    setup.footerRowCount = FFooter->isChecked() ? 1 : 0;
    setup.rowSelect = FRowSelect->isChecked();
  }

  // Declared before the three controls, whose initializers take it as their parent.
  QGroupBox* FGroup = new QGroupBox(" 设置显示风格 ", this);
  QSpinBox* FFrozen = new QSpinBox(FGroup);
  QCheckBox* FFooter = new QCheckBox("显示汇总信息", FGroup);
  QCheckBox* FRowSelect = new QCheckBox("启用行选功能", FGroup);
};

}  // namespace

bool ShowFieldSelect(TDataGrid& grid) { return TfrmFieldSelected(grid).Run(); }
bool ShowGridStyle(TDataGrid& grid) { return TfrmConfigStyle(grid).Run(); }

}  // namespace vantrel
