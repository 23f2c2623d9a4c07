/*
 * Offers a list of codes to tick in a pop-up and shows the ticked ones as the text of a closed
 * combo box. FChoice holds the choice; the pop-up is refilled from it at each opening. A tick or a
 * button press makes TfrmList read its ticks again and hand the whole list to SetChoice, which
 * stores it, redraws the box and calls OnChange. SetItems and SetText end in SetChoice too, so
 * OnChange also fires for changes made by code.
 */
#include "app/conditions/check_list_frame.h"

#include <algorithm>
#include <map>
#include <set>

#include <QBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolButton>
#include <fmt/format.h>

#include "platform/core/text.h"
#include "platform/ui/check_list.h"
#include "platform/ui/qt_text.h"

namespace vantrel {
namespace {

constexpr int kAllEntry = 0;
constexpr int kFirstItemEntry = 1;
constexpr int kMostVisibleEntries = 8;

std::string Joined(const std::vector<std::string>& texts) { return fmt::to_string(fmt::join(texts, ",")); }

// A code with a blank, a comma or a double quote is put in double quotes, so A and B C show as
// A,"B C". Only the closed box uses this form; Text() joins the codes bare.
std::string CommaText(std::vector<std::string> codes) {
  for (std::string& code : codes)
    if (code.find_first_of(" ,\"") != code.npos) code = Quoted(code, '"');
  return Joined(codes);
}

}  // namespace

/// The pop-up of a TCheckListBoxFrame. Like every pop-up it hides on a click elsewhere.
class TfrmList : public QFrame {
 public:
  using TChoiceEvent = std::function<void(std::vector<std::string> codes)>;

  TfrmList(QWidget* frame, TChoiceEvent onChoice)
      : QFrame(frame, Qt::Popup), FOnChoice(std::move(onChoice)), FEntries(new TCheckList(this)) {
    setAttribute(Qt::WA_WindowPropagation);
    setAttribute(Qt::WA_NoMouseReplay);  // else the click that closes it on the frame would open it again
    setFrameShape(QFrame::StyledPanel);
    FEntries->setObjectName("lstBox");
    FEntries->setFrameShape(QFrame::NoFrame);
    FEntries->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    FEntries->OnToggled = [this](int index) { EntryToggled(index); };

    auto* buttons = new QHBoxLayout;
    AddButton(*buttons, "全选", &TfrmList::SelectAll);
    AddButton(*buttons, "反选", &TfrmList::Invert);
    AddButton(*buttons, "清除", &TfrmList::Clear);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(FEntries);
    column->addLayout(buttons);
  }

  // A chosen code that no item has gets no entry, so it drops out of the choice at the next tick
  // or button press.
  void Fill(const TCodeItems& items, const std::vector<std::string>& choice) {
    const std::set<std::string_view> chosen(choice.begin(), choice.end());
    const auto add = [&](std::string_view code, std::string_view name) {
      FEntries->Add({ToQString(code), ToQString(name)}, chosen.contains(code));
    };
    FEntries->clear();
    if (!items.empty()) add(TCheckListBoxFrame::kAll, {});
    for (const TCodeItem& item : items) add(item.code, item.caption);
  }

  /// Below `box`, a rectangle of the screen, or above it where there is no room.
  void DropDown(const QRect& box, bool autoWidth) {
    const QRect room = parentWidget()->screen()->availableGeometry();
    FEntries->setHorizontalScrollBarPolicy(autoWidth ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    FEntries->setFixedHeight(EntriesHeight() +
                             (autoWidth ? 0 : FEntries->horizontalScrollBar()->sizeHint().height()));
    layout()->activate();
    // QRect::bottom() is top + height - 1: a box at 100 with height 24 ends at 123, so the list
    // starts at 124, or ends at 99 when it goes above.
    QRect place(box.left(), box.bottom() + 1, std::max(box.width(), autoWidth ? EntriesWidth() : 0),
                sizeHint().height());
    // The width is cut before the move to the left, so that a list wider than the screen does not
    // start beyond its left edge.
    place.setWidth(std::min(place.width(), room.width()));
    if (place.bottom() > room.bottom()) place.moveBottom(box.top() - 1);
    if (place.right() > room.right()) place.moveRight(room.right());
    setGeometry(place);
    show();
    FEntries->setFocus();
  }

 private:
  void AddButton(QBoxLayout& bar, const char* caption, void (TfrmList::*action)()) {
    auto* button = new QToolButton(this);
    button->setText(caption);
    button->setToolTip(caption);
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(button, &QToolButton::clicked, this, [this, action] {
      // The actions address entry 0, which an empty list lacks; the choice is still reported, as
      // empty.
      if (FEntries->Count() > 0) (this->*action)();
      UpdateSelection();
    });
    bar.addWidget(button);
  }

  int EntriesHeight() const {
    // sizeHintForRow gives -1 without rows, hence the floor of 0. With rows of 20 pixels, 3
    // entries take 60 and 12 take 160.
    return std::max(FEntries->sizeHintForRow(0), 0) * std::min(FEntries->Count(), kMostVisibleEntries);
  }

  int EntriesWidth() const {
    // Through the base class, because QTreeView makes sizeHintForColumn protected.
    const QAbstractItemView& view = *FEntries;
    return view.sizeHintForColumn(0) + view.sizeHintForColumn(1) +
           view.verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
  }

  // 全部 and the single items exclude one another.
  void EntryToggled(int index) {
    if (index != kAllEntry)
      FEntries->SetChecked(kAllEntry, false);
    else if (FEntries->Checked(kAllEntry))
      FEntries->SetAllChecked(false, kFirstItemEntry);
    UpdateSelection();
  }

  // Ticks the items one by one, so the choice becomes the list of their codes and not 全部.
  void SelectAll() {
    FEntries->SetChecked(kAllEntry, false);
    FEntries->SetAllChecked(true, kFirstItemEntry);
  }

  void Invert() {
    if (FEntries->Checked(kAllEntry))
      FEntries->SetChecked(kAllEntry, false);
    else
      FEntries->Invert(kFirstItemEntry);
  }

  void Clear() { FEntries->SetAllChecked(false); }

  void UpdateSelection() const {
    std::vector<std::string> codes;
    // The codes come in the order of the items, not of the clicks. Entry 0 gives 全部 as its code.
    for (int index = 0; index < FEntries->Count(); ++index)
      if (FEntries->Checked(index)) codes.push_back(FEntries->topLevelItem(index)->text(0).toStdString());
    FOnChoice(std::move(codes));
  }

  TChoiceEvent FOnChoice;
  TCheckList* FEntries;
};

// The combo box has one item, which shows the choice.
TCheckListBoxFrame::TCheckListBoxFrame(QWidget* parent) : QComboBox(parent) { addItem({}); }

void TCheckListBoxFrame::SetItems(TCodeItems items) {
  FItems = std::move(items);
  SetChoice({});
}

std::string TCheckListBoxFrame::Text() const { return Joined(FChoice); }

void TCheckListBoxFrame::SetText(std::string_view codes) {
  std::vector<std::string_view> pieces = Split(codes, ",");
  // One empty piece at the end is dropped: "A,B," gives A and B, while "A,,B" keeps its empty
  // middle. Split must return at least one piece, or back() has nothing to refer to.
  if (pieces.back().empty()) pieces.pop_back();
  SetChoice({pieces.begin(), pieces.end()});
}

std::string TCheckListBoxFrame::GetNames() const {
  if (std::ranges::count(FChoice, kAll)) return std::string(kAll);
  // The first item wins when a code occurs twice. A chosen code without an item gets an empty
  // name: with A named Alpha, the choice A,X gives "Alpha,".
  std::map<std::string_view, std::string_view> nameOfCode;
  for (const TCodeItem& item : FItems)
    nameOfCode.emplace(item.code, item.caption.empty() ? item.code : item.caption);
  std::vector<std::string> names;
  names.reserve(FChoice.size());
  for (const std::string& code : FChoice) names.emplace_back(nameOfCode[code]);
  return Joined(names);
}

std::string TCheckListBoxFrame::GetAllCodes() const {
  std::vector<std::string> codes;
  for (const TCodeItem& item : FItems) codes.push_back(item.code);
  return Joined(codes);
}

void TCheckListBoxFrame::SetShowName(bool showName) {
  FShowName = showName;
  ShowChoice();
}

void TCheckListBoxFrame::showPopup() {
  if (!FList)
    FList = new TfrmList(this, [this](std::vector<std::string> codes) { SetChoice(std::move(codes)); });
  FList->Fill(FItems, FChoice);
  FList->DropDown({mapToGlobal(QPoint()), size()}, DropDownAutoWidth);
  QComboBox::hidePopup();  // releases the pressed arrow
}

// The box is redrawn before OnChange, so a handler finds the shown text and the choice in step. It
// is called even when the codes are the same as before.
void TCheckListBoxFrame::SetChoice(std::vector<std::string> codes) {
  FChoice = std::move(codes);
  ShowChoice();
  if (OnChange) OnChange();
}

void TCheckListBoxFrame::ShowChoice() {
  const QString text = ToQString(FShowName ? GetNames() : CommaText(FChoice));
  setItemText(0, text);
  // Rich text lets a long tooltip wrap. An empty text is left as it is, since its conversion would
  // be a paragraph and no longer empty.
  setToolTip(text.isEmpty() ? text : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal));
}

}  // namespace vantrel
