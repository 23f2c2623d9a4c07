// A list of entries with ticks.
#pragma once

#include <functional>

#include <QTreeWidget>

namespace vantrel {

/// A list whose entries are ticked by the space bar or by a click anywhere on their line.
class TCheckList : public QTreeWidget {
 public:
  explicit TCheckList(QWidget* parent = nullptr);

  /// The texts of all entries line up in columns.
  void Add(const QStringList& texts, bool checked);
  int Count() const { return topLevelItemCount(); }
  bool Checked(int index) const;
  void SetChecked(int index, bool checked);
  /// These leave out the entries before `first`.
  void SetAllChecked(bool checked, int first = 0);
  void Invert(int first = 0);

  /// Comes only from the user's own ticks.
  std::function<void(int index)> OnToggled;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Toggle(const QModelIndex& entry);
};

}  // namespace vantrel
