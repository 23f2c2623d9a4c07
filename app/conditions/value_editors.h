// The editors in which a condition row takes its values.
#pragma once

#include <array>
#include <functional>
#include <string>

#include <QWidget>

#include "app/conditions/condition.h"

class QComboBox;
class QLabel;

namespace vantrel {

class TCheckListBoxFrame;
class TDateEditor;
class TValueEdit;

/// The middle of a condition row: no, one or two editors, as the field and the operator call for.
class TValueEditors : public QWidget {
 public:
  explicit TValueEditors(QWidget* parent);

  /// Edits and date pickers keep their content; lists are read anew, which may fail.
  void ShowValueEditors(const TFieldInfo& field, const TOperator& fieldOperator);
  /// Into the editors that are shown. A date that is none is shown as it stands, and marked.
  void SetValues(const std::string& first, const std::string& second);

  TConditionValue First() const { return ValueOf(FSides.front()); }
  /// Empty but for BETWEEN.
  TConditionValue Second() const { return FIsRange ? ValueOf(FSides.back()) : TConditionValue{}; }

  /// Why a value shown is refused, such as a date that is none; empty when none is.
  std::string Refusal() const;

  std::function<void()> OnChange;

 private:
  enum class TValueKind { None, Edit, DatePicker, ComboBox, CheckList };

  /// The editors of one value, of which at most one is shown.
  struct TSide {
    TValueEdit* edit;
    TDateEditor* date;
    QComboBox* select;
  };

  static TValueKind KindFor(const TFieldInfo& field, TOperands operands);
  TSide AddSide(int number);
  void SetValueKind(TValueKind kind, bool isRange);
  void FillLists(const std::string& fieldName);
  void SetValue(const TSide& side, const std::string& value);
  TConditionValue ValueOf(const TSide& side) const;
  void Changed() const;

  TValueKind FKind = TValueKind::None;
  bool FIsRange = false;
  std::array<TSide, 2> FSides{};
  QLabel* FRangeSign;
  TCheckListBoxFrame* FCheckList;
};

}  // namespace vantrel
