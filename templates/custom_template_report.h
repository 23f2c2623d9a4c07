// What every template report does, whatever its data comes from: its settings, its events, and the run.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "templates/report_types.h"
#include "templates/xls_data_set.h"
#include "workbook/adapter.h"

namespace vantrel {

/// A report made from a template, whatever its data comes from. One component runs one report at a time.
class TCustomTemplateReport : public TComponent {
 public:
  using TComponent::TComponent;

  /// Writes FileName; or, with a files dataset, which must be open, one file per record in FileName's
  /// directory. Those replace files of the same name, and FileName is left at the last.
  void RunReport();
  /// Makes one workbook. It goes to `dataStream` if one is given. A run that fails or is cancelled saves
  /// nothing. Datasets that were closed are closed again afterwards.
  void GenerateReport(std::ostream* dataStream = nullptr);

  void SetTemplate(std::filesystem::path name) { Template = std::move(name); }
  const TReportProgress& Progress() const { return FProgress; }

  /// These three give null when there is none.
  virtual TXlsDataSetRef GetDataSet(std::string_view name) = 0;
  virtual TXlsDataSetRef GetPagesDataSet() = 0;
  virtual TXlsDataSetRef GetFilesDataSet() { return nullptr; }

  /// The component whose properties and methods "#." tags name, and which owns the datasets of group tags.
  virtual TComponent& GetDataModule() = 0;
  virtual const TProperty* GetDataModuleProp(std::string_view name);
  virtual TVariant GetDataModuleVariantProp(const TProperty& property);
  virtual const TMethod* GetDataModuleMethod(std::string_view name);
  /// `argsText` is cut at each "#."; an argument that reads as an integer is one.
  virtual TVariant CallDataModuleMethod(const TMethod& method, std::string_view argsText);

  std::filesystem::path Template;
  /// The folder that the template must stand in, every link resolved; empty lets it stand anywhere.
  std::filesystem::path TemplateFolder;
  /// The file that the template really is. Fails with "Can't find the file" when it is missing or, with
  /// links resolved, outside TemplateFolder. Without a folder it is looked for as FindTemplateFile does.
  std::filesystem::path TemplatePath() const;
  std::filesystem::path FileName;
  TWeakRef<TExcelAdapter> Adapter;
  bool AutoClose = false;
  /// The fields that name each sheet and each file.
  std::string PagesDataField;
  std::string FilesDataField;
  /// Tags name a field by its caption.
  bool UseDisplayNames = true;
  bool UseHiddenFields = true;
  /// A band without records disappears; otherwise one copy of it stays.
  bool DeleteEmptyRows = true;
  /// An Excel number format, for the dates of a whole-dataset tag.
  std::string DateTimeFormat{kDefaultDateTimeFormat};
  /// A picture whose value is empty is made blank; otherwise the template's stays.
  bool KeepEmptyPictures = false;
  TReportMode ReportModeRows = frm_FullCopyAndInsert;
  /// Has no effect: bands repeat downwards only.
  TReportMode ReportModeCols = frm_FullCopyAndInsert;
  TReportPropList Props;
  /// What OnProgress sets. Nothing else clears it, so it stops later runs too.
  bool Cancelled = false;
  /// How many cells (and comments) of the last run got a text longer than a cell holds, and so only its
  /// beginning.
  int CutTexts = 0;

  /// At each phase, each sheet and each tenth record step.
  TOnProgressEvent OnProgress;
  /// For each record of the outermost band that has a dataset.
  TOnUpdateProgressBar OnUpdateProgressBar;
  TOnGenerateEvent OnBeforeGenerateWorkbook;
  TOnGenerateEvent OnAfterGenerateWorkbook;
  /// Before every sheet, but after worksheets only.
  TOnGeneratePageEvent OnBeforeGeneratePage;
  TOnGeneratePageEvent OnAfterGeneratePage;
  TOnGetFileNameEvent OnGetFilename;
  TOnGetOutStreamEvent OnGetOutStream;
  /// For every tag outside an expression.
  TOnGetCellValue OnGetCellValue;
  /// Before a cell that begins with a tag is written, and each cell of a whole dataset.
  TOnGetCellValueX OnGetCellValueX;
  TOnGetCellValueXRow OnGetCellValueXRow;
  TOnGetImageSize OnGetImageSize;

 private:
  /// Where a workbook goes, beside FileName.
  struct TOutput {
    std::ostream* stream = nullptr;
    bool replace = false;  ///< whatever the adapter says about existing files
  };

  void Generate(TOutput output);
  void FillAndSave(TExcelFile& file, TOutput output);

  TReportProgress FProgress{this};
};

}  // namespace vantrel
