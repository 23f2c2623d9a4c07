/*
 * Asks for a band's name and cells and passes them to a callback. SetUp must fill the dialog
 * before each showing; accept then closes it only if the callback succeeds.
 */
#include "templates/editor/add_range_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/qt_text.h"
#include "templates/editor/editor_errors.h"
#include "templates/editor/editor_texts.h"
#include "templates/editor/template_document.h"

namespace vantrel {

TAddRange::TAddRange(QWidget* parent) : QDialog(parent) {
  setObjectName("AddRange");
  setWindowTitle(msg::kAddRangeCaption);
  FName = new QComboBox(this);
  FName->setObjectName("cbName");
  FName->setEditable(true);
  // A typed name is not added to the list of proposals.
  FName->setInsertPolicy(QComboBox::NoInsert);
  FName->setMinimumWidth(260);
  FRange = new QLineEdit(this);
  FRange->setObjectName("edRange");

  auto* buttons = new QDialogButtonBox(this);
  FOk = buttons->addButton("确定", QDialogButtonBox::AcceptRole);
  FOk->setObjectName("BtnOk");
  FOk->setDefault(true);
  buttons->addButton("取消", QDialogButtonBox::RejectRole);
  // accept is virtual, so this reaches the override below.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(FName, &QComboBox::editTextChanged, this,
          [this](const QString& text) { FOk->setEnabled(!text.isEmpty()); });

  auto* form = new QFormLayout(this);
  form->addRow(msg::kRangeName, FName);
  form->addRow(msg::kRangeReference, FRange);
  form->addRow(buttons);
}

void TAddRange::SetUp(const std::string& reference, const TComponent& dataModule, TAdd add) {
  FAdd = std::move(add);
  FRange->setText(ToQString(reference));
  FName->clear();
  for (const std::string& name : BandNameProposals(dataModule)) FName->addItem(ToQString(name));
  // Adding the first item to an empty combo box selects it, so the text is cleared after the names
  // are in.
  FName->setEditText({});
  // Set here too, because no change is signalled when the text was already empty.
  FOk->setEnabled(false);
  FName->setFocus();
}

void TAddRange::accept() {
  if (Name().empty()) return;
  // Without a callback the dialog just closes as accepted. After a refusal the reference is
  // selected, ready to be typed over.
  if (FAdd && !ShowingEditorErrors([this] { FAdd(Name(), Reference()); })) {
    FRange->setFocus();
    FRange->selectAll();
    return;
  }
  QDialog::accept();
}

std::string TAddRange::Name() const { return FName->currentText().toStdString(); }

std::string TAddRange::Reference() const { return FRange->text().toStdString(); }

}  // namespace vantrel
