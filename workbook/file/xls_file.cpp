// Opening and saving, the workbook's options and its sheets.
#include "workbook/file/xls_file.h"

#include <istream>
#include <sstream>

#include "platform/core/files.h"
#include "workbook/sheets/empty_workbook.h"
#include "workbook/template_store.h"
#include "workbook/text/delimited_text.h"
#include "workbook/text_routines.h"

namespace vantrel {
namespace {

// Rewinds the buffer itself, so the whole content is read wherever the caller left the position.
// An empty stream gives an empty string.
std::string ReadFromStart(std::istream& stream) {
  stream.rdbuf()->pubseekpos(0, std::ios::in);
  std::ostringstream content;
  content << stream.rdbuf();
  return std::move(content).str();
}

}  // namespace

TWorkbook& TXLSFile::Workbook() const {
  if (!FWorkbook) Fail(msg::kNoOpenFile);
  return *FWorkbook;
}

// Starts with a blank workbook, so Workbook() has something to return before a file is opened.
void TXLSFile::Connect() { FWorkbook = std::make_unique<TWorkbook>(); }

void TXLSFile::Disconnect() { FWorkbook.reset(); }

TXlsBaseTemplateStore* TXLSFile::TemplateStore() const {
  return FOwnerAdapter ? FOwnerAdapter->TemplateStore.Get() : nullptr;
}

// With a template store the name is a key for the store, and the disk is not searched.
void TXLSFile::OpenFile(const std::filesystem::path& fileName) {
  if (TXlsBaseTemplateStore* store = TemplateStore())
    return OpenWorkbook(OpenContainer(store->GetStorages(fileName)));
  const std::filesystem::path found = FindTemplateFile(fileName);
  // The bytes read are a temporary that lasts until OpenWorkbook returns. The container's stream
  // may point into them, so splitting this line means keeping them in a variable.
  OpenWorkbook(OpenContainer(ReadFile(found), found.string()));
}

void TXLSFile::OpenStream(std::istream& stream) {
  if (TemplateStore()) return OpenFile({});  // a template store wins over a stream too
  OpenWorkbook(OpenContainer(AsBytes(ReadFromStart(stream)), ""));
}

void TXLSFile::NewFile(int sheetCount) {
  OpenWorkbook(OpenContainer(EmptyWorkbook()));
  SelectSheet(1);  // the empty workbook's window marks no sheet as selected
  // The built-in workbook supplies the first sheet, so one fewer is added: for 3 sheets, two empty
  // ones go in before position 2. The insertion also marks the workbook as modified.
  if (sheetCount > 1) InsertSheets(-1, 2, sheetCount - 1);
}

// Loads into a workbook of its own and swaps it in only afterwards. When the load throws, the file
// that was open stays in use with its storages, active sheet and modified mark.
void TXLSFile::OpenWorkbook(TWorkbookContainer container) {
  auto workbook = std::make_unique<TWorkbook>();
  workbook->LoadWorkbookStream(container.workbook.Bytes());
  FWorkbook = std::move(workbook);
  FStorages = std::move(container.kept);
  FActiveSheet = FWorkbook->ActiveSheetIndex() + 1;
  FModified = false;
}

// Writes one output for each format asked for. The target is `dataStream` if given, else the
// stream from `onGetOutStream`, else a file. The first parameter has no effect.
void TXLSFile::Save(bool, const std::filesystem::path& fileName, const TOnGetFileNameEvent& onGetFileName,
                    const TOnGetOutStreamEvent& onGetOutStream, std::ostream* dataStream) {
  // Without an adapter only the native format is written.
  const TSetOfExcelSaveFormatNative formats =
      FOwnerAdapter ? FOwnerAdapter->SaveFormat : TSetOfExcelSaveFormatNative{snXLS};
  for (const TExcelSaveFormatNative format : {snXLS, snCSVComma, snCSVSemiColon, snTabDelimited}) {
    if (!formats.Contains(format)) continue;
    // The event is asked only when no stream was passed in. If it returns null, the format goes to
    // a file under `fileName`, and `onGetFileName` is not asked, since an event for streams is
    // set.
    if (std::ostream* stream = dataStream || !onGetOutStream ? dataStream : onGetOutStream(*this, format)) {
      SaveAs(format, [&](ByteView piece) { *stream << piece.Chars(); });
      // A stream remembers an earlier failed write, so this one test after flushing covers all the
      // pieces.
      if (!stream->flush()) Fail(msg::kWriteError);
      continue;
    }
    // Starts anew from `fileName` for each format, so an event that edits the name does not see
    // its previous answer.
    std::filesystem::path name = fileName;
    if (onGetFileName && !onGetOutStream) onGetFileName(*this, format, name);
    RefuseToOverwrite(name);
    TSafeFile file(name);
    SaveAs(format, [&](ByteView piece) { file.Write(piece); });
    // Reached only when SaveAs has not thrown, so a half-written file is never committed.
    file.Commit();
  }
}

// With overwriting allowed, the disk is not looked at.
void TXLSFile::RefuseToOverwrite(const std::filesystem::path& fileName) const {
  std::error_code ignored;  // the write that follows reports it
  if (!FAllowOverwritingFiles && exists(fileName, ignored)) Fail(msg::kCantWriteFile, fileName.string());
}

// Only the native format carries the whole workbook, with the storages kept from opening. The
// delimited ones go through this object's own reading methods and so depend on the active sheet.
void TXLSFile::SaveAs(TExcelSaveFormatNative format, const TByteSink& sink) {
  switch (format) {
    case snXLS:
      return SaveContainer(FStorages, Workbook().SaveWorkbookStream(FModified), sink);
    case snCSVComma:
      return SaveDelimitedSheet(sink, *this, u',');
    case snCSVSemiColon:
      return SaveDelimitedSheet(sink, *this, u';');
    case snTabDelimited:
      return SaveDelimitedSheet(sink, *this, u'\t');
  }
}

bool TXLSFile::GetOptions1904Dates() const { return Globals().KeptRecords.Get(T1904Record::Dates1904); }

void TXLSFile::SetOptions1904Dates(bool value) { Globals().KeptRecords.Set(T1904Record::Dates1904, value); }

// The first worksheet answers for the workbook, since the setter writes the same value to all of
// them. A workbook without worksheets gives false.
bool TXLSFile::GetOptionsR1C1() const {
  for (int sheet = 0; sheet < Workbook().SheetCount(); ++sheet) {
    if (const TWorkSheet* worksheet = Workbook().WorksheetAt(sheet))
      return worksheet->Settings.Get(TRefModeRecord::R1C1);
  }
  return false;
}

void TXLSFile::SetOptionsR1C1(bool value) {
  for (int sheet = 0; sheet < Workbook().SheetCount(); ++sheet) {
    if (TWorkSheet* worksheet = Workbook().WorksheetAt(sheet))
      worksheet->Settings.Set(TRefModeRecord::R1C1, value);
  }
}

bool TXLSFile::GetOptionsSaveExternalLinkValues() const {
  return Globals().KeptRecords.Get(TBookBoolRecord::SaveExternalLinkValues);
}

void TXLSFile::SetOptionsSaveExternalLinkValues(bool value) {
  Globals().KeptRecords.Set(TBookBoolRecord::SaveExternalLinkValues, value);
}

bool TXLSFile::GetOptionsPrecisionAsDisplayed() const {
  return Globals().KeptRecords.Get(TPrecisionRecord::PrecisionAsDisplayed);
}

void TXLSFile::SetOptionsPrecisionAsDisplayed(bool value) {
  Globals().KeptRecords.Set(TPrecisionRecord::PrecisionAsDisplayed, value);
}

int TXLSFile::GetSheetCount() const { return Globals().SheetCount(); }

void TXLSFile::CheckSheet(int number) const { CheckSheetNumber(number, 1, GetSheetCount()); }

// SetActiveSheet takes any number, so this is where a wrong one is found, at the first use. The
// result counts from 0, as the workbook does.
int TXLSFile::SheetIndex() const {
  CheckSheet(FActiveSheet);
  return FActiveSheet - 1;
}

bool TXLSFile::IsWorksheet(int sheetIndex) const {
  CheckSheet(sheetIndex);
  return Workbook().WorksheetAt(sheetIndex - 1) != nullptr;
}

// Selects the sheet in the workbook itself; FActiveSheet, which the other methods work on, does
// not move.
void TXLSFile::SelectSheet(int index) {
  CheckSheet(index);
  Workbook().SelectSheet(index - 1);
}

std::u16string TXLSFile::GetActiveSheetName() const { return Globals().SheetName(SheetIndex()); }

void TXLSFile::SetActiveSheetName(std::u16string_view value) {
  Globals().SheetList.RenameSheet(SheetIndex(), value);
}

std::u16string TXLSFile::GetActiveSheetCodeName() const { return Sheet().CodeNameText(); }

// Macros know code names whatever their case, as they know the workbook's own.
void TXLSFile::SetActiveSheetCodeName(std::u16string_view value) {
  const std::u16string key = UpperCaseWide(value);
  const std::u16string workbook = Globals().KeptRecords.Get(TCodeNameRecord::CodeName);
  // A workbook without a code name of its own has nothing to clash with, so an empty one is passed
  // over.
  if (!workbook.empty() && UpperCaseWide(workbook) == key) Fail(msg::kDuplicatedSheetName, value);
  for (int sheet = 0; sheet < Workbook().SheetCount(); ++sheet) {
    if (UpperCaseWide(Workbook().Sheet(sheet).CodeNameText()) == key) Fail(msg::kDuplicatedSheetName, value);
  }
  // Stored only after the comparisons, so a refused name changes nothing.
  Sheet().SetCodeNameText(value);
}

TXlsSheetVisible TXLSFile::GetActiveSheetVisible() const {
  return Globals().SheetList.SheetVisibility(SheetIndex());
}

void TXLSFile::SetActiveSheetVisible(TXlsSheetVisible value) {
  Globals().SheetList.SetSheetVisibility(SheetIndex(), value);
}

void TXLSFile::InsertSheets(int copyFrom, int beforeSheet, int sheetCount) {
  if (copyFrom > 0) CheckSheetNumber(copyFrom, 0, GetSheetCount());  // 0 and below: empty sheets
  // One past the last sheet is allowed and appends: with 3 sheets, 4 becomes index 3.
  CheckSheetNumber(beforeSheet, 1, GetSheetCount() + 1);
  Workbook().InsertSheets(copyFrom - 1, beforeSheet - 1, sheetCount);
  FModified = true;
}

void TXLSFile::ClearSheet() {
  if (!Worksheet()) return;
  Workbook().ResetWorksheet(SheetIndex());
  SelectSheet(FActiveSheet);
  FModified = true;
}

void TXLSFile::DeleteSheet(int sheetCount) {
  Workbook().DeleteSheets(SheetIndex(), sheetCount);
  // The deletion starts at the active sheet, so its number may now lie past the end. With 5 sheets
  // and sheet 4 active, deleting 2 leaves 3, and sheet 3 becomes active.
  FActiveSheet = std::min(FActiveSheet, GetSheetCount());
  FModified = true;
}

}  // namespace vantrel
