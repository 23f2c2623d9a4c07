// The check-list drop-down of a condition row, for fields whose codes come from a value list.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QComboBox>

#include "app/session/dictionary.h"

namespace vantrel {

class TfrmList;

/// A drop-down in which several codes are ticked, or 全部 in place of them all.
class TCheckListBoxFrame : public QComboBox {
 public:
  static constexpr std::string_view kAll = "全部";

  explicit TCheckListBoxFrame(QWidget* parent = nullptr);

  /// Also empties the choice.
  void SetItems(TCodeItems items);

  /// The chosen codes between commas, or kAll.
  std::string Text() const;
  void SetText(std::string_view codes);
  /// The names of the chosen codes between commas, or kAll.
  std::string GetNames() const;
  std::string GetAllCodes() const;

  /// Whether the closed box shows names or, as at first, codes.
  void SetShowName(bool showName);
  /// Whether the list grows as wide as its longest item, or scrolls.
  bool DropDownAutoWidth = false;

  std::function<void()> OnChange;

  void showPopup() override;

 private:
  void SetChoice(std::vector<std::string> codes);
  void ShowChoice();

  TCodeItems FItems;
  std::vector<std::string> FChoice;
  bool FShowName = false;
  TfrmList* FList = nullptr;  // made on the first drop-down
};

}  // namespace vantrel
