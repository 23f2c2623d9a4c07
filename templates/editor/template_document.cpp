/*
 * Holds the template open in the engine for the document's whole life and passes each edit on to
 * it. Enter, AddName and DeleteName clear FSaved after the engine has taken the change, EnterLines
 * does so through Enter, and Save sets it again. Names are found by their listed text through
 * FindName, while the engine numbers them from 1. The free functions prepare what the dialogs
 * need: addresses, proposed band names and the decision to close.
 */
#include "templates/editor/template_document.h"

#include <fmt/format.h>

#include "platform/core/scope_exit.h"
#include "platform/core/text.h"
#include "platform/data/data_set.h"
#include "templates/editor/editor_texts.h"
#include "templates/marks.h"
#include "templates/xls_data_set.h"
#include "workbook/messages.h"
#include "workbook/text_routines.h"

namespace vantrel {
namespace {

std::string BandName(std::string_view name) { return fmt::format("{0}{1}{0}", mark::kBand, name); }

}  // namespace

std::string RangeAddress(const TXlsCellRange& range) {
  const auto cell = [](int row, int col) { return fmt::format("${}${}", ColumnLetters(col), row); };
  // Whole rows are tested first, so a range over the entire sheet is written as rows. Rows 3 to 5
  // across all columns give "$3:$5", and row 3 alone gives "$3:$3".
  if (range.Left == 1 && range.Right == kSheetCols) return fmt::format("${}:${}", range.Top, range.Bottom);
  if (range.Top == 1 && range.Bottom == kSheetRows)
    return fmt::format("${}:${}", ColumnLetters(range.Left), ColumnLetters(range.Right));
  if (range.Left == range.Right && range.Top == range.Bottom) return cell(range.Top, range.Left);
  return cell(range.Top, range.Left) + ':' + cell(range.Bottom, range.Right);
}

// A sheet name inside quotes has its own quotes doubled.
std::string SheetReference(std::u16string_view sheetName, const TXlsCellRange& range) {
  return Format(msg::kSheetReference, ReplaceAll(ToUtf8(sheetName), "'", "''"), RangeAddress(range));
}

std::vector<std::string> BandNameProposals(const TComponent& dataModule) {
  std::vector<std::string> names{BandName(mark::kMainBand), BandName(std::string(mark::kMainBand) + "1")};
  for (const auto& component : dataModule.Components()) {
    if (dynamic_cast<const TDataSet*>(component.get())) names.push_back(BandName(component->Name()));
    if (const auto* source = dynamic_cast<const IXlsDataSet*>(component.get()))
      names.push_back(BandName(source->Name()));
  }
  return names;
}

bool MayClose(bool modified, const std::function<TAnswer()>& ask, const std::function<bool()>& save) {
  // Without changes neither callback runs; `save` runs only after a Yes.
  if (!modified) return true;
  switch (ask()) {
    case TAnswer::Yes:
      return save();
    case TAnswer::No:
      return true;
    case TAnswer::Cancel:
      break;
  }
  return false;
}

TTemplateDocument::TTemplateDocument(std::filesystem::path path) : FPath(std::move(path)) {
  // Save writes over the very file that was opened.
  FAdapter.AllowOverwritingFiles = true;
  // The class declares FAdapter before FFile, so the adapter outlives the file it created.
  FFile = FAdapter.CreateExcelFile();
  FFile->Connect();
  FFile->OpenFile(FPath);
}

TTemplateDocument::~TTemplateDocument() { FFile->Disconnect(); }

void TTemplateDocument::Save() {
  FFile->Save(false, FPath);
  // Reached only when the engine's save did not throw; after a failure the changes still count as
  // unsaved.
  FSaved = true;
}

void TTemplateDocument::SaveCopy(const std::filesystem::path& path) { FFile->Save(false, path); }

void TTemplateDocument::Enter(int row, int col, std::u16string_view text) {
  // Only the very first character decides: "=A1" is set as a formula, " =A1" with a leading space
  // goes to SetCellString.
  if (text.starts_with(u'=')) {
    FFile->SetCellFormula(row, col, text);
  } else if (text.empty()) {
    FFile->SetCellValue(row, col, {});
  } else {
    FFile->SetCellString(row, col, text);
  }
  FSaved = false;
}

int TTemplateDocument::EnterLines(int row, int col, std::u16string_view text) {
  std::u16string lines(text);
  std::erase(lines, u'\r');
  // A final line break ends the last line and does not begin another: "a\r\nb\r\n" becomes "a\nb"
  // and fills two cells. Only one is dropped, and an empty line in between empties its cell.
  if (lines.ends_with(u'\n')) lines.pop_back();
  int entered = 0;
  for (const std::u16string_view line : Split(lines, u"\n")) {
    // Lines that would fall below the sheet's last row are dropped and not counted: three lines
    // entered at row kSheetRows give 1.
    if (row + entered > kSheetRows) break;
    Enter(row + entered++, col, line);
  }
  return entered;
}

std::vector<TNameRow> TTemplateDocument::Names() const {
  std::vector<TNameRow> rows;
  for (int index = 1; index <= FFile->GetRangeCount(); ++index) {
    std::string reference;
    // The try stands inside the loop, so one failing formula costs only its own reference and not
    // the whole list.
    try {
      reference = ToUtf8(FFile->GetRangeFormula(index));
    } catch (const Exception&) {
      // A formula that the engine cannot write out is listed without it.
    }
    rows.push_back({ToUtf8(FFile->GetRangeFullName(index)), std::move(reference)});
  }
  return rows;
}

void TTemplateDocument::AddName(std::string_view name, std::string_view reference) {
  // A name belongs to the workbook, but the engine adds one only while a worksheet is active.
  const int active = FFile->GetActiveSheet();
  // Set up before the active sheet changes, so the user's sheet comes back even when AddRange
  // throws.
  const ScopeExit restore([&] { FFile->SetActiveSheet(active); });
  int sheet = active;
  // Keeps the active sheet if it is a worksheet, otherwise takes the first worksheet from sheet 1
  // on. With sheet 2 active and only sheet 3 a worksheet, `sheet` goes 2, 1, 2, 3 and stops.
  for (int other = 1; !FFile->IsWorksheet(sheet) && other <= FFile->GetSheetCount(); ++other) sheet = other;
  FFile->SetActiveSheet(sheet);
  FFile->AddRange({ToUtf16(name), ToUtf16(reference)});
  FSaved = false;
}

void TTemplateDocument::DeleteName(std::string_view listed) {
  // An unknown name changes nothing and leaves FSaved as it was.
  if (const std::optional<int> index = FindName(listed)) {
    FFile->DeleteRange(*index);
    FSaved = false;
  }
}

std::optional<TSheetRange> TTemplateDocument::NameRange(std::string_view listed) const {
  const std::optional<int> index = FindName(listed);
  if (!index) return std::nullopt;
  const int sheet = FFile->GetRangeSheet(*index);
  // A zero sheet or first row means that the name has no cells, so a returned range has neither.
  if (sheet == 0 || FFile->GetRangeR1(*index) == 0) return std::nullopt;
  return TSheetRange{sheet,
                     {.Left = FFile->GetRangeC1(*index),
                      .Top = FFile->GetRangeR1(*index),
                      .Right = FFile->GetRangeC2(*index),
                      .Bottom = FFile->GetRangeR2(*index)}};
}

// Compares exactly, including case and any "Sheet!" prefix, and gives the first match. Callers use
// the index at once and do not keep it across edits.
std::optional<int> TTemplateDocument::FindName(std::string_view listed) const {
  const std::u16string wanted = ToUtf16(listed);
  for (int index = 1; index <= FFile->GetRangeCount(); ++index) {
    if (FFile->GetRangeFullName(index) == wanted) return index;
  }
  return std::nullopt;
}

}  // namespace vantrel
