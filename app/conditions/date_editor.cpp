/*
 * Parses typed dates and keeps a line edit, its refusal mark and a drop-down calendar in step.
 * Typing, picking a day and setting a value from code all end in a change of text, which renews
 * the mark and then calls OnChange. The text is the one place where the value is kept; Date parses
 * it anew at each call.
 */
#include "app/conditions/date_editor.h"

#include <regex>

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QLocale>
#include <QStyle>
#include <fmt/format.h>

#include "platform/core/text.h"
#include "platform/ui/qt_text.h"

namespace vantrel {
namespace {

// Red 255, green 200, blue 200: a light red. QColor ignores the missing alpha and takes it as
// opaque.
constexpr QRgb kRefusedColor = 0xFFC8C8;

}  // namespace

std::optional<QDate> ParseTypedDate(std::string_view text) {
  static const std::regex separated(R"((\d{4})-(\d{1,2})-(\d{1,2}))");
  static const std::regex compact(R"((\d{4})(\d{2})(\d{2}))");
  const std::string trimmed(Trim(text));
  std::smatch parts;
  // Both patterns must match the whole text: 2024-1-5 and 20240105 pass, 2024105 does not. `parts`
  // points into `trimmed`, which therefore has to be a named string.
  if (!std::regex_match(trimmed, parts, separated) && !std::regex_match(trimmed, parts, compact)) return {};
  const QDate date(std::stoi(parts[1]), std::stoi(parts[2]), std::stoi(parts[3]));
  // The patterns check digits alone; this turns away days such as 2023-02-30.
  return date.isValid() ? std::optional(date) : std::nullopt;
}

TDateEditor::TDateEditor(QWidget* parent) : QLineEdit(parent) {
  QAction* dropDown = addAction(style()->standardIcon(QStyle::SP_ArrowDown), TrailingPosition);
  dropDown->setToolTip("选择日期");
  connect(dropDown, &QAction::triggered, this, &TDateEditor::ShowCalendar);
  connect(this, &QLineEdit::textChanged, this, &TDateEditor::TextChanged);
  // A date typed in another of the formats is shown as the others are once the user moves on.
  connect(this, &QLineEdit::editingFinished, this, [this] {
    if (const auto date = Date(); date && text() != date->toString(kFormat)) SetDate(*date);
  });
  // Comes after the connections, so the first text is checked too; OnChange is still unset at this
  // point.
  SetDate(QDate::currentDate());
}

std::optional<QDate> TDateEditor::Date() const { return ParseTypedDate(text().toStdString()); }

void TDateEditor::SetDate(QDate date) { setText(date.toString(kFormat)); }

void TDateEditor::SetValue(std::string_view text) { setText(ToQString(text)); }

std::string TDateEditor::Refusal(std::string_view text) {
  if (ParseTypedDate(text)) return {};
  return fmt::format("“{}”不是有效的日期，请按{}的格式输入", text, kFormat);
}

void TDateEditor::ShowCalendar() {
  if (!FCalendar) {
    FCalendar = new QCalendarWidget(this);
    // A popup is a window of its own although the editor owns it, which is why it is moved in
    // global coordinates below.
    FCalendar->setWindowFlags(Qt::Popup);
    FCalendar->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    FCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    connect(FCalendar, &QCalendarWidget::clicked, this, [this](QDate date) {
      SetDate(date);
      FCalendar->hide();
    });
  }
  // While the text is no date, the calendar keeps the day it had selected.
  if (const auto date = Date()) FCalendar->setSelectedDate(*date);
  FCalendar->move(mapToGlobal(rect().bottomLeft()));
  FCalendar->show();
  FCalendar->setFocus();
}

void TDateEditor::TextChanged() {
  MarkRefusal(*this, Refusal(text().toStdString()));
  if (OnChange) OnChange();
}

void MarkRefusal(QLineEdit& editor, std::string_view refusal) {
  editor.setToolTip(ToQString(refusal));
  // Starts from the parent's colours, not the editor's own, so that an earlier mark does not
  // persist. The editor must have a parent.
  QPalette colors = editor.parentWidget()->palette();
  if (!refusal.empty()) colors.setColor(QPalette::Base, kRefusedColor);
  editor.setPalette(colors);
}

}  // namespace vantrel
