/*
 * Shows one condition as a row of field, operator, value editors and connector, and reads it back
 * as a TCondition. A new field first brings the operators that fit it; a new field or operator
 * then makes FValues show the editors for the pair. Changes by the user end in ValueChange, which
 * tells the owner through OnFieldSQLChange. SetCondition takes similar steps for a stored row,
 * with the signals of the field and operator boxes blocked. A row made from a macro has one fixed
 * field and hides its connector.
 */
#include "app/conditions/condition_frame.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include "app/conditions/value_editors.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/qt_text.h"

namespace vantrel {
namespace {

// The colors have no alpha byte; a QColor made from a QRgb ignores it and is opaque.
constexpr QRgb kLabelColor = 0x000080;
constexpr QRgb kSelectedColor = 0xDDDCC1;
constexpr QRgb kSelectedBorderColor = 0xF09B14;
constexpr QMargins kMargins(8, 3, 8, 6);
constexpr int kFieldStretch = 3;
constexpr int kValuesStretch = 5;
constexpr int kOperatorCharacters = 6;

TFieldInfo FieldOfMacro(const TMacroField& macro) {
  TFieldInfo field{macro.fieldName, macro.caption, TFieldKind::Text};
  if (macro.typeCode == "2") field.Kind = TFieldKind::Numeric;
  if (macro.typeCode == "3") field.Kind = TFieldKind::Date;
  return field;
}

QComboBox* NewChooser(const char* name, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  return box;
}

void AddChoice(QComboBox& box, std::string_view caption, std::string_view value) {
  // The value goes in as item data, by which Choose and Operator() work, whatever the caption is.
  box.addItem(ToQString(caption), ToQString(value));
}

/// Letter case aside.
void Choose(QComboBox& box, std::string_view value) {
  // A value that is not on offer gives index -1, which leaves the box without a choice.
  box.setCurrentIndex(box.findData(ToQString(value), Qt::UserRole, Qt::MatchFixedString));
}

void HideInPlace(QWidget& widget) {
  QSizePolicy policy = widget.sizePolicy();
  // Keeps the empty place, so that the other columns stay in line with rows that show the
  // connector.
  policy.setRetainSizeWhenHidden(true);
  widget.setSizePolicy(policy);
  widget.hide();
}

}  // namespace

TfrmGeneralConditionFrame::TfrmGeneralConditionFrame(std::vector<TFieldInfo> fields, QWidget* parent)
    : QWidget(parent),
      FFields(std::move(fields)),
      FFieldBox(NewChooser("cbbFields", this)),
      FOperatorBox(NewChooser("cbbOperator", this)),
      FValues(new TValueEditors(this)),
      FConnectorBox(NewChooser("cbbConnMethod", this)) {
  setObjectName("gfc");
  setFocusProxy(FFieldBox);
  for (const TFieldInfo& field : FFields) AddChoice(*FFieldBox, field.Caption, field.FieldName);
  // QComboBox selects the first item added to it; this undoes that, so the row starts without a
  // field.
  FFieldBox->setCurrentIndex(-1);
  OfferOperators(false);
  for (const TConnector& connector : kConnectors)
    AddChoice(*FConnectorBox, connector.caption, connector.value);

  // The choosers line up from row to row, whatever they hold.
  FFieldBox->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  FOperatorBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  FOperatorBox->setMinimumContentsLength(kOperatorCharacters);
  FValues->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(kMargins);
  grid->setVerticalSpacing(1);
  AddColumn("字段名称", *FFieldBox, kFieldStretch);
  AddColumn("连结符号", *FOperatorBox, 0);
  AddColumn("连接值", *FValues, kValuesStretch);
  FConnectorLabel = AddColumn("连接条件", *FConnectorBox, 0);
  ConnectEvents();
}

TfrmGeneralConditionFrame::TfrmGeneralConditionFrame(const TMacroField& macro, QWidget* parent)
    : TfrmGeneralConditionFrame(std::vector{FieldOfMacro(macro)}, parent) {
  // With the signal blocked, a failure of ShowValueEditors reaches the caller instead of ending in
  // a message box in SQLChange.
  const QSignalBlocker blocker(FFieldBox);
  FFixed = true;
  FFieldBox->setCurrentIndex(0);
  HideInPlace(*FConnectorLabel);
  HideInPlace(*FConnectorBox);
  ShowValueEditors();
}

QLabel* TfrmGeneralConditionFrame::AddColumn(const char* caption, QWidget& control, int stretch) {
  auto* label = new QLabel(caption, this);
  QPalette colors = label->palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive})
    colors.setColor(group, QPalette::WindowText, kLabelColor);
  label->setPalette(colors);
  label->setForegroundRole(QPalette::WindowText);

  auto& grid = static_cast<QGridLayout&>(*layout());
  // A column is a label and a control, so half the count is the next free one: 0 items give column
  // 0, 2 give column 1. Anything else added to the grid would upset this.
  const int column = grid.count() / 2;
  grid.addWidget(label, 0, column);
  grid.addWidget(&control, 1, column);
  grid.setColumnStretch(column, stretch);
  return label;
}

void TfrmGeneralConditionFrame::ConnectEvents() {
  connect(FFieldBox, &QComboBox::currentIndexChanged, this, &TfrmGeneralConditionFrame::FieldChanged);
  connect(FOperatorBox, &QComboBox::currentIndexChanged, this, &TfrmGeneralConditionFrame::SQLChange);
  connect(FConnectorBox, &QComboBox::currentIndexChanged, this, &TfrmGeneralConditionFrame::ValueChange);
  FValues->OnChange = [this] { ValueChange(); };
  // The signal comes for the whole application, hence the test. The focused widget may be null,
  // for which isAncestorOf gives false.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* focused) {
    if (isAncestorOf(focused)) FrameEnter();
  });
}

void TfrmGeneralConditionFrame::SetCondition(const TStoredCondition& stored) {
  // Their handlers would show a failure to the user; from here it goes to the caller.
  const QSignalBlocker fieldBlocker(FFieldBox), operatorBlocker(FOperatorBox);
  Choose(*FFieldBox, stored.fieldName);
  const TOperator* storedOperator = FindOperator(stored.fieldOperator);
  // A date row stored with an operator not offered for dates, such as IN, gets the whole list, so
  // that its operator can still be chosen; with >= it gets the list for dates.
  OfferOperators(Field() && Field()->Kind == TFieldKind::Date && storedOperator &&
                 storedOperator->OfferedForDates());
  Choose(*FOperatorBox, stored.fieldOperator);
  Choose(*FConnectorBox, stored.connMethod);
  // The editors depend on the field and operator just chosen, and the values need the editors, so
  // the order is fixed.
  ShowValueEditors();
  FValues->SetValues(stored.value1, stored.value2);
}

TCondition TfrmGeneralConditionFrame::Condition() const {
  // The index fits kConnectors because the box was filled in its order. No choice gives an empty
  // connector; no field gives an empty field name, which GetConditionText takes as incomplete.
  const int connector = FConnectorBox->currentIndex();
  return {.field = Field() ? *Field() : TFieldInfo{},
          .fieldOperator = Operator(),
          .first = FValues->First(),
          .second = FValues->Second(),
          .connector = connector < 0 ? TConnector{} : kConnectors[connector],
          .isMacro = FFixed};
}

std::string TfrmGeneralConditionFrame::Refusal() const {
  // The row is named, as its description names it, for a dialog of several rows on dates or numbers.
  const std::string refusal = FValues->Refusal();
  return refusal.empty() || !Field() ? refusal : "[" + Field()->Caption + "] " + refusal;
}

void TfrmGeneralConditionFrame::SetSelected(bool selected) {
  FSelected = selected;
  update();
}

// Hidden in a macro row, but it still has its place in the tab order, on which the dialog builds.
QWidget& TfrmGeneralConditionFrame::LastTabStop() const { return *FConnectorBox; }

void TfrmGeneralConditionFrame::mousePressEvent(QMouseEvent*) {
  setFocus();
  FrameEnter();
}

void TfrmGeneralConditionFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The whole area gets the border color, then all but one pixel at each side is painted over.
  painter.fillRect(rect(), FSelected ? QColor(kSelectedBorderColor) : palette().highlight());
  painter.fillRect(rect().adjusted(1, 1, -1, -1), FSelected ? QColor(kSelectedColor) : palette().button());
}

const TFieldInfo* TfrmGeneralConditionFrame::Field() const {
  return FFieldBox->currentIndex() < 0 ? nullptr : &FFields[FFieldBox->currentIndex()];
}

const TOperator* TfrmGeneralConditionFrame::Operator() const {
  return FindOperator(FOperatorBox->currentData().toString().toStdString());
}

void TfrmGeneralConditionFrame::OfferOperators(bool forDate) {
  // Clearing and refilling change the index on the way, which would rebuild the editors if it were
  // signalled. Afterwards the first operator, =, is chosen.
  const QSignalBlocker blocker(FOperatorBox);
  FOperatorBox->clear();
  for (const TOperator& offer : kOperators)
    if (!forDate || offer.OfferedForDates()) AddChoice(*FOperatorBox, offer.caption, offer.value);
}

void TfrmGeneralConditionFrame::ShowValueEditors() {
  if (Field() && Operator()) FValues->ShowValueEditors(*Field(), *Operator());
}

void TfrmGeneralConditionFrame::FieldChanged() {
  if (Field()) OfferOperators(Field()->Kind == TFieldKind::Date);
  SQLChange();
}

void TfrmGeneralConditionFrame::SQLChange() {
  // Exceptions must not pass through Qt's signal handling, so a failure ends here as a message.
  // The owner is told of the change all the same.
  try {
    ShowValueEditors();
  } catch (const std::exception& error) {
    ShowError(std::string(kConditionFailure) + error.what());
  }
  ValueChange();
}

void TfrmGeneralConditionFrame::ValueChange() const {
  if (OnFieldSQLChange) OnFieldSQLChange();
}

void TfrmGeneralConditionFrame::FrameEnter() {
  // The owner deselects its rows here, this one included, so selecting has to come second.
  if (OnFrameEnter) OnFrameEnter();
  SetSelected(true);
}

}  // namespace vantrel
