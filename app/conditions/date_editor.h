// The date editor of a condition row: a date typed whole, or picked from a calendar.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

namespace vantrel {

/// Takes a date typed whole as yyyy-MM-dd (month and day may have one digit) or yyyyMMdd, as it is typed.
/// A text that is no date is kept as typed and marked, and gives no date: it is never read as another one.
class TDateEditor : public QLineEdit {
 public:
  static constexpr char kFormat[] = "yyyy-MM-dd";

  explicit TDateEditor(QWidget* parent);

  /// None while the text is no date.
  std::optional<QDate> Date() const;
  void SetDate(QDate date);
  /// As stored: a text that is no date is shown, marked.
  void SetValue(std::string_view text);

  /// Tells why the text is no date; empty while it is one.
  static std::string Refusal(std::string_view text);

  std::function<void()> OnChange;

 private:
  void ShowCalendar();
  void TextChanged();

  QCalendarWidget* FCalendar = nullptr;  // made on the first drop-down
};

/// Colours an editor whose text is refused, and tells why in its tip; an empty refusal takes the mark away.
void MarkRefusal(QLineEdit& editor, std::string_view refusal);

/// Null when the text is no date in the editor's formats.
std::optional<QDate> ParseTypedDate(std::string_view text);

}  // namespace vantrel
