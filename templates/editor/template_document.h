// The template workbook as the editor changes it: what a user types or drops into a cell, the names that
// mark its bands, and saving. Whatever the editor does not show stays as the file has it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/message_boxes.h"
#include "workbook/desktop/desktop_adapter.h"

namespace vantrel {

/// One line of the names list.
struct TNameRow {
  std::string name;       ///< as Excel lists it: "Sheet!Name" for a name of one sheet
  std::string reference;  ///< what it refers to, such as "='Sheet1'!$A$3:$H$5"
  bool operator==(const TNameRow&) const = default;
};

/// A block of cells of one sheet; rows and columns count from 1.
struct TSheetRange {
  int sheet = 0;
  TXlsCellRange cells;
  bool operator==(const TSheetRange&) const = default;
};

/// "$A$1", "$A$1:$C$3", or for whole rows and columns "$3:$5" and "$B:$B".
std::string RangeAddress(const TXlsCellRange& range);

/// The reference that the add dialog proposes for a selection: "='Sheet'!$A$1:$C$3".
std::string SheetReference(std::u16string_view sheetName, const TXlsCellRange& range);

/// The names that the add dialog offers: __MAIN__, __MAIN1__, then one for each dataset of the data module
/// and one for each IXlsDataSet component, in component order.
std::vector<std::string> BandNameProposals(const TComponent& dataModule);

/// Whether the editor may close. When the template has changes, `ask` puts the question: Yes saves (and
/// closes only when `save` succeeds), No closes, Cancel stays.
bool MayClose(bool modified, const std::function<TAnswer()>& ask, const std::function<bool()>& save);

class TTemplateDocument {
 public:
  /// Opens the workbook; fails with the engine's message when it cannot be read.
  explicit TTemplateDocument(std::filesystem::path path);
  TTemplateDocument(const TTemplateDocument&) = delete;
  TTemplateDocument& operator=(const TTemplateDocument&) = delete;
  ~TTemplateDocument();

  const std::filesystem::path& Path() const { return FPath; }
  TExcelFile& File() const { return *FFile; }

  /// False once anything changed since opening or the last Save.
  bool Saved() const { return FSaved; }

  /// Replaces the template, safely: a save that fails leaves it as it was.
  void Save();
  /// Writes a copy elsewhere; the template stays unsaved if it was.
  void SaveCopy(const std::filesystem::path& path);

  /// Takes text as a cell takes what is typed into it: "=" begins a formula, the empty text empties the
  /// cell, and anything else becomes a number, a date or a text, as it reads. On the active sheet.
  void Enter(int row, int col, std::u16string_view text);
  /// Each line of `text` goes into a cell of its own, from (row, col) down. Gives the number of lines.
  int EnterLines(int row, int col, std::u16string_view text);

  std::vector<TNameRow> Names() const;
  /// Adds the name, or gives it the new reference when it exists.
  void AddName(std::string_view name, std::string_view reference);
  /// By its name as Names lists it. Formulas that use it become errors.
  void DeleteName(std::string_view listed);
  /// The cells of the first name of that name, as Names lists it; none when it refers to no cells.
  std::optional<TSheetRange> NameRange(std::string_view listed) const;

 private:
  std::optional<int> FindName(std::string_view listed) const;

  std::filesystem::path FPath;
  TDesktopAdapter FAdapter;
  std::unique_ptr<TExcelFile> FFile;
  bool FSaved = true;
};

}  // namespace vantrel
