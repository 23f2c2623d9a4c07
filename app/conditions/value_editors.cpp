/*
 * Shows the editors that fit a row's field and operator, fills them and reads the row's values
 * back. ShowValueEditors settles FKind and FIsRange first; setting, reading and refusing values
 * all branch on these two, so SetValues must come after it. Two sides, each with an edit, a date
 * picker and a combo box, exist from the start and are merely shown or hidden, while a single
 * check list serves operators that take a list. Changes in the editors reach the row through
 * OnChange.
 */
#include "app/conditions/value_editors.h"

#include <algorithm>
#include <limits>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <fmt/format.h>

#include "app/conditions/check_list_frame.h"
#include "app/conditions/date_editor.h"
#include "app/session/value_lists.h"
#include "platform/core/text.h"
#include "platform/ui/qt_text.h"

namespace vantrel {

/// An edit for a value of its row. A numeric one drops typed letters, and marks what does not read as the
/// value: a comma or a minus is kept as typed, so that no number turns into another. Pasting is never
/// filtered.
class TValueEdit : public QLineEdit {
 public:
  // The length limit is lifted because QLineEdit would otherwise cut a long list of values at
  // 32767 characters.
  explicit TValueEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, &TValueEdit::Mark);
  }

  // Input methods are turned off for numbers because composed text does not pass through
  // keyPressEvent. The mark is renewed because the same text may now be judged differently: 1,2 is
  // fine for a list and refused as a single number.
  void SetNumeric(bool numeric, bool isList) {
    FNumeric = numeric;
    FIsList = isList;
    setAttribute(Qt::WA_InputMethodEnabled, !numeric);
    Mark();
  }

  /// Why the text is not the value that the row compares with; empty while it is, or while it is empty.
  std::string Refusal() const {
    const std::string typed = text().toStdString();
    if (!FNumeric || typed.empty()) return {};
    const auto isNumber = [](std::string_view value) { return IsDecimalNumber(value); };
    if (FIsList ? std::ranges::all_of(Split(typed, ","), isNumber) : IsDecimalNumber(typed)) return {};
    // A comma outside a list gets a message of its own, which names the operator that does take
    // several numbers.
    if (!FIsList && typed.find(',') != typed.npos)
      return fmt::format("“{}”不是一个有效的数字：只有“在..之中”可以列出几个数字，以逗号隔开", typed);
    return fmt::format("“{}”不是有效的数字，请输入如 -1250.5 的数字{}", typed,
                       FIsList ? "，几个数字之间以逗号隔开" : "");
  }

 private:
  void keyPressEvent(QKeyEvent* event) override {
    // Control combinations pass whatever their text, so that copy and paste keep working. Keys
    // such as Backspace carry no letter and pass as well.
    const bool isShortcut = event->modifiers().testFlag(Qt::ControlModifier);
    if (!FNumeric || isShortcut || std::ranges::none_of(event->text(), [](QChar c) { return c.isLetter(); }))
      QLineEdit::keyPressEvent(event);
  }

  void Mark() { MarkRefusal(*this, Refusal()); }

  bool FNumeric = false;
  bool FIsList = false;
};

namespace {

constexpr int kCodeRole = Qt::UserRole;
constexpr int kNameRole = Qt::UserRole + 1;
constexpr int kMostVisibleItems = 20;
constexpr int kMostDropDownWidth = 300;

// The shown text joins code and caption, such as 01:Name, or is the code alone when there is no
// caption. Code and caption are also kept apart as item data, so that reading a choice needs no
// splitting.
void FillComboBox(QComboBox& box, const TCodeItems& items) {
  for (const TCodeItem& item : items) {
    box.addItem(ToQString(item.caption.empty() ? item.code : item.code + ":" + item.caption));
    box.setItemData(box.count() - 1, ToQString(item.code), kCodeRole);
    box.setItemData(box.count() - 1, ToQString(item.caption), kNameRole);
  }
  // Adding the first item to an empty box selects it; this undoes that, so no value is chosen
  // until the user or SetValue does so.
  box.setCurrentIndex(-1);
  QAbstractItemView& view = *box.view();
  // Widens the list to its longest entry plus the scroll bar, up to the limit; the box itself may
  // be narrower.
  view.setMinimumWidth(
      std::min(view.sizeHintForColumn(0) + view.verticalScrollBar()->sizeHint().width(), kMostDropDownWidth));
}

// The editors share the room equally, whatever they hold.
void AddEditor(QLayout& line, QWidget& editor, const std::string& name) {
  editor.setObjectName(ToQString(name));
  editor.setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  line.addWidget(&editor);
}

}  // namespace

TValueEditors::TValueEditors(QWidget* parent)
    : QWidget(parent), FRangeSign(new QLabel("~", this)), FCheckList(new TCheckListBoxFrame(this)) {
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins({});
  // AddSide places its editors through layout(), so the line must be installed by now. The order
  // of these calls is the order on screen: first side, range sign, second side, check list.
  FSides.front() = AddSide(1);
  FRangeSign->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  line->addWidget(FRangeSign);
  FSides.back() = AddSide(2);
  AddEditor(*line, *FCheckList, "chcklst1");
  FCheckList->DropDownAutoWidth = true;
  FCheckList->OnChange = [this] { Changed(); };
  SetValueKind(TValueKind::None, false);
}

TValueEditors::TSide TValueEditors::AddSide(int number) {
  const TSide side{new TValueEdit(this), new TDateEditor(this), new QComboBox(this)};
  side.select->setMaxVisibleItems(kMostVisibleItems);
  AddEditor(*layout(), *side.edit, fmt::format("edt{}", number));
  AddEditor(*layout(), *side.date, fmt::format("dtp{}", number));
  AddEditor(*layout(), *side.select, fmt::format("cbbSelect{}", number));
  connect(side.edit, &QLineEdit::textChanged, this, &TValueEditors::Changed);
  side.date->OnChange = [this] { Changed(); };
  // `activated` reports choices of the user alone, so filling or setting a box from code stays
  // silent, while setting a changed text in an edit or a date picker does reach OnChange.
  connect(side.select, &QComboBox::activated, this, &TValueEditors::Changed);
  return side;
}

// The old lists are emptied before anything is loaded, so if loading fails no codes of the
// previous field stay on offer. SetValueKind must precede FillLists, which goes by the kind and
// the range.
void TValueEditors::ShowValueEditors(const TFieldInfo& field, const TOperator& fieldOperator) {
  for (const TSide& side : FSides) {
    side.edit->SetNumeric(field.Kind == TFieldKind::Numeric, fieldOperator.operands == TOperands::List);
    side.select->clear();
  }
  FCheckList->SetItems({});
  SetValueKind(KindFor(field, fieldOperator.operands), fieldOperator.operands == TOperands::Range);
  FillLists(field.FieldName);
}

// The order of the tests decides: a date field gets a date picker even if it has a value list. A
// field with a list gets the check list when the operator takes a list, and otherwise combo boxes,
// two of them for a range.
TValueEditors::TValueKind TValueEditors::KindFor(const TFieldInfo& field, TOperands operands) {
  if (operands == TOperands::None) return TValueKind::None;
  if (field.Kind == TFieldKind::Date) return TValueKind::DatePicker;
  if (!HasValueList(field.FieldName)) return TValueKind::Edit;
  return operands == TOperands::List ? TValueKind::CheckList : TValueKind::ComboBox;
}

void TValueEditors::SetValueKind(TValueKind kind, bool isRange) {
  FKind = kind;
  FIsRange = isRange;
  for (const TSide& side : FSides) {
    // The second side is used for a range alone. The address comparison works because the loop
    // takes each side by reference.
    const bool used = isRange || &side == &FSides.front();
    side.edit->setVisible(used && kind == TValueKind::Edit);
    side.date->setVisible(used && kind == TValueKind::DatePicker);
    side.select->setVisible(used && kind == TValueKind::ComboBox);
  }
  FRangeSign->setVisible(isRange);
  FCheckList->setVisible(kind == TValueKind::CheckList);
}

// Loads nothing for edits and date pickers. For a range, both boxes are filled from one load.
void TValueEditors::FillLists(const std::string& fieldName) {
  if (FKind == TValueKind::CheckList) FCheckList->SetItems(LoadValueList(fieldName));
  if (FKind != TValueKind::ComboBox) return;
  const TCodeItems items = LoadValueList(fieldName);
  FillComboBox(*FSides.front().select, items);
  if (FIsRange) FillComboBox(*FSides.back().select, items);
}

void TValueEditors::SetValues(const std::string& first, const std::string& second) {
  SetValue(FSides.front(), first);
  if (FIsRange) SetValue(FSides.back(), second);
}

void TValueEditors::SetValue(const TSide& side, const std::string& value) {
  switch (FKind) {
    case TValueKind::Edit:
      return side.edit->setText(ToQString(value));
    case TValueKind::DatePicker:
      // An empty stored date leaves the picker as it is, which is today's date if nothing has
      // changed it since it was made.
      if (!value.empty()) side.date->SetValue(value);
      return;
    case TValueKind::ComboBox:
      // Looks up the code, not the shown text. A code that is not in the list gives -1, which
      // leaves the box without a choice.
      return side.select->setCurrentIndex(side.select->findData(ToQString(value), kCodeRole));
    case TValueKind::CheckList:
      return FCheckList->SetText(value);
    case TValueKind::None:
      return;
  }
}

// Pairs what goes into the SQL with what is shown to the user. Where the text is refused,
// `display` alone is filled.
TConditionValue TValueEditors::ValueOf(const TSide& side) const {
  const auto asShown = [](const QString& text) {
    return TConditionValue{text.toStdString(), text.toStdString()};
  };
  const auto selected = [&](int role) { return side.select->currentData(role).toString().toStdString(); };
  switch (FKind) {
    case TValueKind::Edit:
      // A number that is refused gives no value, as a date that is none gives none: it is never quoted as
      // text into the SQL that 高级 shows.
      if (!side.edit->Refusal().empty()) return {.display = side.edit->text().toStdString()};
      return asShown(side.edit->text());
    case TValueKind::DatePicker:
      // Gives the date in the editor's own format, so 2024-1-5 yields 2024-01-05 even before the
      // user leaves the field.
      if (const auto date = side.date->Date()) return asShown(date->toString(TDateEditor::kFormat));
      return {.display = side.date->text().toStdString()};
    case TValueKind::ComboBox:
      // With no choice made, currentData is invalid and both texts come out empty.
      return {selected(kCodeRole), selected(kNameRole)};
    case TValueKind::CheckList:
      // The check list's word for everything is no code, so it is replaced by the codes
      // themselves.
      return {FCheckList->Text() == TCheckListBoxFrame::kAll ? FCheckList->GetAllCodes() : FCheckList->Text(),
              FCheckList->GetNames()};
    case TValueKind::None:
      break;
  }
  return {};
}

// Checks the sides in use from left to right and returns the first refusal. Choices from lists are
// not checked. An empty date is refused, whereas an empty number is not.
std::string TValueEditors::Refusal() const {
  for (size_t side = 0; side < (FIsRange ? FSides.size() : 1); ++side) {
    std::string refusal;
    if (FKind == TValueKind::DatePicker)
      refusal = TDateEditor::Refusal(FSides[side].date->text().toStdString());
    if (FKind == TValueKind::Edit) refusal = FSides[side].edit->Refusal();
    if (!refusal.empty()) return refusal;
  }
  return {};
}

void TValueEditors::Changed() const {
  // Calling an empty std::function would throw, and the row may not have set it yet.
  if (OnChange) OnChange();
}

}  // namespace vantrel
