// "Add Named Range": a band's name, from proposals or typed, and the cells it refers to.
#pragma once

#include <string>

#include <QDialog>

#include "platform/core/component.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vantrel {

class TAddRange final : public QDialog {
 public:
  explicit TAddRange(QWidget* parent = nullptr);

  /// Proposes the band names of the data module; the name starts empty, so OK waits for one.
  void SetUp(const std::string& reference, const TComponent& dataModule);

  std::string Name() const;
  std::string Reference() const;

 private:
  QComboBox* FName;
  QLineEdit* FRange;
  QPushButton* FOk;
};

}  // namespace vantrel
