// One row of the condition dialog.
#pragma once

#include <functional>
#include <vector>

#include <QWidget>

#include "app/conditions/condition.h"
#include "app/conditions/condition_list.h"
#include "app/conditions/macro_field.h"

class QComboBox;
class QLabel;

namespace vantrel {

class TValueEditors;

/// Begins each failure of the condition dialog that is shown: the database's own words may all be English.
inline constexpr std::string_view kConditionFailure = "加载信息出错！详细信息：";

/// One row of the condition dialog: field, operator, values and connector.
class TfrmGeneralConditionFrame : public QWidget {
 public:
  /// A basic row, with no field chosen yet.
  TfrmGeneralConditionFrame(std::vector<TFieldInfo> fields, QWidget* parent);
  /// A macro row: its one field is fixed, and it shows no connector.
  TfrmGeneralConditionFrame(const TMacroField& macro, QWidget* parent);

  /// A field, operator or connector that is not on offer leaves its chooser empty.
  void SetCondition(const TStoredCondition& stored);
  TCondition Condition() const;
  /// Why a value shown is refused; empty when none is.
  std::string Refusal() const;

  bool Fixed() const { return FFixed; }
  bool Selected() const { return FSelected; }
  void SetSelected(bool selected);
  QWidget& LastTabStop() const;

  std::function<void()> OnFieldSQLChange;
  /// The user has come into the row, which will then mark itself as selected.
  std::function<void()> OnFrameEnter;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* AddColumn(const char* caption, QWidget& control, int stretch);
  void ConnectEvents();
  const TFieldInfo* Field() const;
  const TOperator* Operator() const;
  void OfferOperators(bool forDate);
  void ShowValueEditors();
  void FieldChanged();
  void SQLChange();
  void ValueChange() const;
  void FrameEnter();

  std::vector<TFieldInfo> FFields;
  bool FFixed = false;
  bool FSelected = false;
  QComboBox* FFieldBox;
  QComboBox* FOperatorBox;
  TValueEditors* FValues;
  QComboBox* FConnectorBox;
  QLabel* FConnectorLabel = nullptr;
};

}  // namespace vantrel
