/*
 * Parses what a template holds in its cells, comments and picture names, checks its range names,
 * and collects messages for what would not resolve. CheckTemplate opens the file through an
 * adapter of its own and hands it to a TTemplateChecker, which looks at the pages dataset, then
 * the sheets, then the range names. The steps share one tag parser that learns datasets as it
 * goes, so their order matters. They also share the set of datasets already reported and the main
 * band of the sheet last checked.
 */
#include "templates/template_checker.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "platform/core/scope_exit.h"
#include "templates/bands.h"
#include "templates/marks.h"
#include "templates/tags/cell_pieces.h"
#include "workbook/template_store.h"

namespace vantrel {
namespace {

// What Excel's autocorrection makes of three dots.
constexpr std::u16string_view kEllipsis = u"…";

// The text of a cell or of a comment, or the name of a picture.
struct TPlacedText {
  TCellPlace place;
  std::u16string text;
  bool floats = false;  // over the cells, so that it is filled whatever its column
};

// Rows and column indexes count from 1, the comments of a row from 0. A formula is left out even
// when its result is text.
std::vector<TPlacedText> TextsOfActiveSheet(const TExcelFile& file) {
  std::vector<TPlacedText> texts;
  const int sheet = file.GetActiveSheet();
  for (int row = 1; row <= kSheetRows; ++row) {
    for (int index = 1; index <= file.GetColIndexCount(row); ++index) {
      const int col = file.GetColByIndex(row, index);
      const TXlsCellValue cell = file.GetCellValueX(row, col);
      if (cell.Value.IsText() && !cell.IsFormula)
        texts.push_back({{row, col, sheet}, cell.Value.AsWideText()});
    }
    for (int index = 0; index < file.GetCommentsCount(row); ++index)
      texts.push_back(
          {{row, file.GetCommentColumn(row, index), sheet}, file.GetCommentText(row, index), true});
  }
  return texts;
}

// False for a band whose name stands for no datasets, and for one that names nothing but main
// bands.
bool Repeats(const TExcelBand& band) {
  const auto dataSets = BandDataSetNames(band.Name);
  return dataSets && std::ranges::any_of(*dataSets, [](const std::string& dataSet) {
           return !UpperCase(dataSet).starts_with(mark::kMainBand);
         });
}

/// The innermost band holding the row whose rows are copied for each record; null when there is none.
const TExcelBand* RepeatingBandAt(const TExcelBand& band, int row) {
  if (!band.HoldsRow(row)) return nullptr;
  // Children go first, so the deepest repeating band wins. A row in a plain band inside a
  // dataset's band falls back to the dataset's band.
  if (const TExcelBand* child = band.ChildAt(row))
    if (const TExcelBand* inner = RepeatingBandAt(*child, row)) return inner;
  return Repeats(band) ? &band : nullptr;
}

bool IsRowMarker(std::u16string_view text) { return text == mark::kDeleteRow || text == mark::kPageBreak; }

bool IsSpoiledRowMarker(std::u16string text) {
  // A marker without an ellipsis is a good one; IsRowMarker below would accept it, and it would be
  // reported as spoiled.
  if (text.find(kEllipsis) == text.npos) return false;
  // The search resumes at the dots just put in, not after them, and ends because they hold no
  // ellipsis character.
  for (size_t at = 0; (at = text.find(kEllipsis, at)) != text.npos;)
    text.replace(at, kEllipsis.size(), mark::kDots);
  return IsRowMarker(text);
}

class TTemplateChecker {
 public:
  TTemplateChecker(TCustomTemplateReport& report, TExcelFile& file) : FReport(report), FFile(file) {}

  // Callable only on a temporary, because it moves the findings out and leaves the checker spent.
  std::vector<std::string> Check() && {
    CheckTemplateStore();
    CheckPagesField();
    bool anyBand = false;
    for (int sheet = 1; sheet <= FFile.GetSheetCount(); ++sheet) {
      if (FFile.IsWorksheet(sheet)) CheckSheet(sheet);
      anyBand = anyBand || FMain.has_value();
    }
    if (!anyBand) FProblems.push_back(std::string(msg::kNoBand));
    // Last, because group tags make the datasets that some bands name.
    for (int index = 1; index <= FFile.GetRangeCount(); ++index) CheckName(index);
    return std::move(FProblems);
  }

 private:
  void CheckTemplateStore() {
    const auto* adapter = dynamic_cast<const TXLSAdapter*>(FReport.Adapter.Get());
    if (adapter && adapter->TemplateStore && !adapter->TemplateStore->IsUpToDate())
      FProblems.push_back(Format(msg::kStaleTemplateStore, adapter->TemplateStore->Name()));
  }

  void CheckPagesField() {
    const TXlsDataSetRef pages = FReport.GetPagesDataSet();
    if (!pages) return;
    try {
      // The field is looked up only after this succeeds. A failure also enters the name in
      // FUnopened, so that tags on the sheets do not report the same dataset again.
      FTags.Open(pages);
    } catch (const Exception& error) {
      FProblems.push_back(Unopened(pages->Name(), error.what()));
      return;
    }
    if (FReport.PagesDataField.empty()) return;
    try {
      pages->FieldByName(FReport.PagesDataField);
    } catch (const Exception&) {
      FProblems.push_back(Format(msg::kInvalidPagesField, FReport.PagesDataField, pages->Name()));
    }
  }

  void CheckSheet(int sheet) {
    FFile.SetActiveSheet(sheet);
    FMain = FindMainBand(FFile);
    std::vector<TPlacedText> texts = TextsOfActiveSheet(FFile);
    // A group can make a dataset that a cell above it names, so those texts are parsed first. Each
    // half keeps the order of the sheet, and so do its messages.
    std::ranges::stable_partition(texts, MentionsGroup, &TPlacedText::text);
    for (const TPlacedText& text : texts) {
      const std::string problem = ProblemOf(text);
      if (!problem.empty()) FProblems.push_back(problem);
    }
    for (int index = 0; index < FFile.GetPicturesCount(0); ++index) CheckPicture(index);
  }

  // With a main band in columns 2 to 5, a tag in column 6 of one of its rows is not filled, but
  // one in a comment or a picture's name there is.
  bool IsFilled(const TPlacedText& item) const {
    if (!FMain || !FMain->HoldsRow(item.place.row)) return false;
    return item.floats || (FFile.GetRangeC1(FMain->RangeIndex) <= item.place.col &&
                           item.place.col <= FFile.GetRangeC2(FMain->RangeIndex));
  }

  // Empty when there is none.
  std::string ProblemOf(const TPlacedText& item) {
    const auto describe = [&](std::string_view problem) { return item.place.Describe(item.text, problem); };
    if (!item.floats && IsSpoiledRowMarker(item.text)) return describe(msg::kFalseDots);
    // Row markers count only in cells; the same text in a comment goes on to the parser.
    if (!item.floats && IsRowMarker(item.text)) {
      if (item.place.col != 1) return describe(msg::kNotOnFirstColumn);
      return FMain ? "" : describe(msg::kOutsideBands);
    }
    try {
      const bool hasTags = !ParseTemplateCell(item.text, {}, item.place, FTags).empty();
      return hasTags && !IsFilled(item) ? describe(msg::kOutsideBands) : "";
    } catch (const ESyntaxError& error) {
      // A syntax error's text goes out as it is, without describe. The handler for Exception
      // stands last and takes whatever the others leave.
      return error.what();
    } catch (const EDataSetError& error) {
      if (error.Kind() == EDataSetError::TKind::Unopened) return Unopened(error);
      return describe(error.Kind() == EDataSetError::TKind::Missing ? msg::kMissingDataSet
                                                                    : msg::kInvalidDataSet);
    } catch (const Exception&) {
      return describe(msg::kInvalidField);
    }
  }

  // The checks for type, anchor and tags are independent, so one picture can give up to three
  // messages. The first row of its anchor decides both whether it is filled and whether it would
  // be copied.
  void CheckPicture(int index) {
    const std::u16string name = FFile.GetPictureName(0, index);
    const TPictureAnchor anchor = FFile.GetPicture(0, index).Anchor;
    const TPlacedText item{{anchor.Row1, anchor.Col1, FFile.GetActiveSheet()}, name, true};
    if (ImageTypeFromName(name) == imgUnknown)
      FProblems.push_back(Format(msg::kImageType, item.place.sheet, name, ImageTypeText(name)));
    // Rows are copied with the pictures that move with them; one fixed to the page stays where it was drawn.
    const TExcelBand* band = FMain ? RepeatingBandAt(*FMain, anchor.Row1) : nullptr;
    if (band && FFile.GetPicture(0, index).AnchorType == TPictureAnchorType::Fixed)
      FProblems.push_back(Format(msg::kFixedImage, item.place.sheet, name, band->Name));
    try {
      const bool hasTags = !ParseTemplateCell(name, {}, item.place, FTags).empty();
      if (hasTags && !IsFilled(item)) FProblems.push_back(item.place.Describe(name, msg::kOutsideBands));
    } catch (const EDataSetError& error) {
      const bool unopened = error.Kind() == EDataSetError::TKind::Unopened;
      std::string problem = unopened ? Unopened(error) : Format(msg::kImageDataSet, item.place.sheet, name);
      if (!problem.empty()) FProblems.push_back(std::move(problem));
    } catch (const Exception&) {
      FProblems.push_back(Format(msg::kImageField, item.place.sheet, name));
    }
  }

  void CheckName(int index) {
    const std::string name = ToUtf8(FFile.GetRangeName(index));
    const auto dataSets = BandDataSetNames(name);
    if (!dataSets) return;
    if (dataSets->empty() || FFile.GetRangeSheet(index) == 0 || FFile.GetRangeR1(index) == 0)
      FProblems.push_back(Format(msg::kInvalidRangeName, name));
    for (const std::string& dataSet : *dataSets) {
      // Main bands need no dataset. For other names, the message tells a component that cannot
      // serve as a dataset from a name that nothing in the data module bears.
      if (UpperCase(dataSet).starts_with(mark::kMainBand) || FTags.FindBandDataSet(dataSet)) continue;
      const bool exists = FReport.GetDataModule().FindComponent(dataSet) != nullptr;
      FProblems.push_back(
          Format(exists ? msg::kRangeComponentInvalid : msg::kRangeDataSetNotFound, dataSet, name));
    }
  }

  // A dataset that does not open is told once, with the reason, and not again for each of its tags. Empty
  // when it was told already.
  std::string Unopened(const std::string& dataSet, std::string_view reason) {
    // insert tells whether the name is new. In capitals, Orders and ORDERS are one dataset and get
    // one message.
    if (!FUnopened.insert(UpperCase(dataSet)).second) return {};
    return Format(msg::kUnopenedDataSet, dataSet, reason);
  }
  std::string Unopened(const EDataSetError& error) { return Unopened(error.DataSet(), error.what()); }

  TCustomTemplateReport& FReport;
  TExcelFile& FFile;
  TTagParser FTags{FReport};
  std::set<std::string> FUnopened;  // in capitals
  std::optional<TExcelBand> FMain;  // of the active sheet
  std::vector<std::string> FProblems;
};

}  // namespace

std::string TTemplateCheck::Text() const {
  const std::string findings = fmt::format("{}", fmt::join(problems, "\n"));
  return fmt::format("{}\n{}\n{}", msg::kCheckRule, heading, problems.empty() ? msg::kCheckOk : findings);
}

TTemplateCheck CheckTemplate(TCustomTemplateReport& report, const std::filesystem::path& file,
                             std::string_view projectName) {
  // Not the report's adapter, whose template store would be read in place of the file.
  TXLSAdapter adapter;
  const std::unique_ptr<TExcelFile> workbook = adapter.CreateExcelFile();
  workbook->Connect();
  // Set once Connect has succeeded, so that an OpenFile that throws still disconnects. Declared
  // after the workbook, it runs before the workbook is destroyed.
  const ScopeExit disconnect([&] { workbook->Disconnect(); });
  workbook->OpenFile(file);

  const std::string name =
      projectName.empty() ? report.Name() : fmt::format("{}.{}", projectName, report.Name());
  // The heading gives the report's own template path, even when `file` is a copy.
  return {Format(msg::kChecking, name, report.Template.string()),
          TTemplateChecker(report, *workbook).Check()};
}

}  // namespace vantrel
