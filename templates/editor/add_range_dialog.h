// 添加报表区域: a band's name, from proposals or typed, and the cells it refers to.
#pragma once

#include <functional>
#include <string>

#include <QDialog>

#include "platform/core/component.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vantrel {

class TAddRange final : public QDialog {
 public:
  /// Adds the name; fails with a message the user can act on.
  using TAdd = std::function<void(const std::string& name, const std::string& reference)>;

  explicit TAddRange(QWidget* parent = nullptr);

  /// Proposes the band names of the data module; the name starts empty, so OK waits for one. OK hands the
  /// name to `add`, and a refusal is shown with the dialog still open, its texts kept for correcting.
  void SetUp(const std::string& reference, const TComponent& dataModule, TAdd add);

  std::string Name() const;
  std::string Reference() const;

  void accept() override;

 private:
  QComboBox* FName;
  QLineEdit* FRange;
  QPushButton* FOk;
  TAdd FAdd;
};

}  // namespace vantrel
