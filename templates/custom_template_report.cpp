/*
 * Takes a template report from its settings to saved workbooks, one for each record of a files
 * dataset or a single one. RunReport and GenerateReport both end in Generate, which gets a
 * workbook from Adapter, opens the template, has it filled and saves it. FProgress, CutTexts and
 * FileName are shared by the steps of a run, so runs on one component must not overlap.
 */
#include "templates/custom_template_report.h"

#include <set>

#include "platform/core/files.h"
#include "platform/core/scope_exit.h"
#include "templates/filling/progress_tracker.h"
#include "templates/filling/workbook_filler.h"
#include "templates/marks.h"
#include "templates/messages.h"
#include "workbook/text_routines.h"

namespace vantrel {
namespace {

using namespace std::string_view_literals;

// The name comes from the database, and must not lead out of the output directory: neither by its spelling
// nor through a link of that name there.
std::filesystem::path OutputFileFrom(const IXlsField& field, const std::filesystem::path& directory) {
  const std::string name = field.GetValue().AsText();
  // The sv suffix keeps the NUL among the refused characters; a plain literal would end before it.
  if (name.find_first_of("/\\\0"sv) != std::string::npos) Fail(msg::kFileNameIsPath, name);
  const std::filesystem::path folder = directory.empty() ? "." : directory;
  std::error_code missing;
  if (!std::filesystem::is_directory(folder, missing)) return folder / (name + ".xls");  // saving says why
  const std::optional<std::filesystem::path> real = RealPathInside(folder, name + ".xls");
  if (!real) Fail(msg::kFileNameLeavesFolder, name);
  return *real;
}

// For example, "12#.North" gives the integer 12 and the text North. An empty text gives no
// arguments, rather than one that is empty.
ArrayOfVariant SplitMethodArgs(std::string_view argsText) {
  ArrayOfVariant arguments;
  if (argsText.empty()) return arguments;
  for (const std::string_view argument : Split(argsText, mark::kProperty)) {
    const auto integer = TryStrToInt(argument);
    arguments.push_back(integer ? TVariant(*integer) : TVariant(argument));
  }
  return arguments;
}

// Like a scope guard, for an ending that may fail itself.
void RunThen(const auto& work, const auto& ending) {
  // On success the ending stands outside the try, so that it runs only once even if it throws.
  // After a failure of the work, an error from the ending takes the place of the first.
  try {
    work();
  } catch (...) {
    ending();
    throw;
  }
  ending();
}

// By now the file is written, or another error is on its way to the user.
void CloseQuietly(TExcelFile& file) {
  try {
    file.CloseFile();
  } catch (const Exception&) {
    return;
  }
}

}  // namespace

std::filesystem::path TCustomTemplateReport::TemplatePath() const {
  if (TemplateFolder.empty()) return FindTemplateFile(Template);
  std::error_code unreadable;
  const std::optional<std::filesystem::path> real = RealPathInside(TemplateFolder, Template);
  // With the error code, a file that cannot be examined counts as missing instead of throwing a
  // filesystem error.
  if (!real || !std::filesystem::is_regular_file(*real, unreadable))
    Fail(msg::kCantFindFile, Template.string());
  return *real;
}

void TCustomTemplateReport::RunReport() {
  CutTexts = 0;
  const TXlsDataSetRef files = GetFilesDataSet();
  if (!files) return GenerateReport();

  // Taken before the loop, which overwrites FileName for each record.
  const std::filesystem::path directory = FileName.parent_path();
  std::set<std::filesystem::path> written;
  const int count = files->RecordCount();
  files->First();
  for (int record = 0; record < count && !Cancelled; ++record, files->Next()) {
    const std::filesystem::path file = OutputFileFrom(files->FieldByName(FilesDataField), directory);
    // Checked before Generate, which would replace the file that an earlier record made.
    if (!written.insert(file).second) Fail(msg::kFileNameRepeated, file.filename().string());
    FileName = file;
    Generate({.replace = true});
  }
  files->First();
}

void TCustomTemplateReport::GenerateReport(std::ostream* dataStream) {
  CutTexts = 0;
  Generate({.stream = dataStream});
}

void TCustomTemplateReport::Generate(TOutput output) {
  FProgress = {this};
  TProgressTracker progress(FProgress);
  progress.SetPhase(TReportPhase::Reset);
  progress.SetPhase(TReportPhase::RunStarted);
  const auto run = [&] {
    // Checked inside the run, so that RunEnded is still reported when there is no adapter.
    if (!Adapter) Fail(msg::kNoAdapter);
    const std::unique_ptr<TExcelFile> file = Adapter->CreateExcelFile();
    file->Connect();
    // Declared after the workbook object, so it disconnects before that is destroyed, on failure
    // too.
    const ScopeExit disconnect([&] { file->Disconnect(); });
    // The template is looked at again as it is opened: a link may have taken its place since it was chosen.
    file->OpenFile(TemplateFolder.empty() ? Template : TemplatePath());
    FillAndSave(*file, output);
  };
  RunThen(run, [&] { progress.SetPhase(TReportPhase::RunEnded); });
}

void TCustomTemplateReport::FillAndSave(TExcelFile& file, TOutput output) {
  try {
    FillWorkbook(*this, file, TProgressTracker(FProgress));
    // A cancelled filling may have stopped halfway, so this returns before Save.
    if (Cancelled) return;
    if (output.replace) file.SetAllowOverwritingFiles(true);
    file.Save(AutoClose, FileName, OnGetFilename, OnGetOutStream, output.stream);
  } catch (...) {
    // Closed whatever AutoClose says, and quietly, so that the first error is the one rethrown.
    CloseQuietly(file);
    throw;
  }
  if (AutoClose) CloseQuietly(file);
}

const TComponent::TProperty* TCustomTemplateReport::GetDataModuleProp(std::string_view name) {
  return GetDataModule().FindProperty(name);
}

TVariant TCustomTemplateReport::GetDataModuleVariantProp(const TProperty& property) {
  return property.read();
}

const TComponent::TMethod* TCustomTemplateReport::GetDataModuleMethod(std::string_view name) {
  return GetDataModule().FindMethod(name);
}

TVariant TCustomTemplateReport::CallDataModuleMethod(const TMethod& method, std::string_view argsText) {
  return method(SplitMethodArgs(argsText));
}

}  // namespace vantrel
