// How a sheet is printed and shown.
#include <algorithm>

#include "workbook/file/xls_file.h"

namespace vantrel {

const TSheetSettings& TXLSFile::WorksheetSettings() const {
  static const TSheetSettings kNone;
  const TWorkSheet* sheet = Worksheet();
  return sheet ? sheet->Settings : kNone;
}

template <class Field, class Value>
void TXLSFile::SetWorksheetSetting(const Field& field, Value value) {
  if (TWorkSheet* sheet = Worksheet()) sheet->Settings.Set(field, value);
}

bool TXLSFile::HasHPageBreak(int row) const {
  const TWorkSheet* sheet = Worksheet();
  return sheet && sheet->HPageBreaks.HasBreak(row);
}

bool TXLSFile::HasVPageBreak(int col) const {
  const TWorkSheet* sheet = Worksheet();
  return sheet && sheet->VPageBreaks.HasBreak(col);
}

// The break's number is stored as it is given, in a word that holds a row or a column of the sheet.
void TXLSFile::AddHPageBreak(int row) {
  CheckIndex(row, "Row", 0, kMaxRow);
  if (TWorkSheet* sheet = Worksheet()) sheet->HPageBreaks.AddBreak(row);
}

void TXLSFile::AddVPageBreak(int col) {
  CheckIndex(col, "Column", 0, kMaxCol);
  if (TWorkSheet* sheet = Worksheet()) sheet->VPageBreaks.AddBreak(col);
}

void TXLSFile::DeleteHPageBreak(int row) {
  if (TWorkSheet* sheet = Worksheet()) sheet->HPageBreaks.DeleteBreak(row);
}

void TXLSFile::DeleteVPageBreak(int col) {
  if (TWorkSheet* sheet = Worksheet()) sheet->VPageBreaks.DeleteBreak(col);
}

void TXLSFile::MakePageBreaks(std::u16string_view mark) {
  for (const int row : MarkedRows(mark)) {
    try {
      AddHPageBreak(row - 1);
      Worksheet()->Cells.WriteCell(row - 1, 0, {});
    } catch (const Exception&) {
      // The sheet has all the breaks it can hold. The mark stays, and shows where one is missing.
    }
  }
}

std::u16string TXLSFile::GetPageHeader() const {
  return Sheet().Settings.Get(TPageHeaderFooterRecord::Header);
}

void TXLSFile::SetPageHeader(std::u16string_view value) {
  Sheet().Settings.SetHeaderFooter(TPageHeaderFooterRecord::Header, value);
}

std::u16string TXLSFile::GetPageFooter() const {
  return Sheet().Settings.Get(TPageHeaderFooterRecord::Footer);
}

void TXLSFile::SetPageFooter(std::u16string_view value) {
  Sheet().Settings.SetHeaderFooter(TPageHeaderFooterRecord::Footer, value);
}

TXlsMargins TXLSFile::GetMargins() const { return Sheet().Settings.GetMargins(); }

void TXLSFile::SetMargins(const TXlsMargins& value) { Sheet().Settings.SetMargins(value); }

bool TXLSFile::GetPrintGridLines() const { return WorksheetSettings().Get(TPrintGridLinesRecord::Value); }

void TXLSFile::SetPrintGridLines(bool value) { SetWorksheetSetting(TPrintGridLinesRecord::Value, value); }

bool TXLSFile::GetPrintToFit() const { return WorksheetSettings().Get(TWsBoolRecord::FitToPage); }

void TXLSFile::SetPrintToFit(bool value) { SetWorksheetSetting(TWsBoolRecord::FitToPage, value); }

int TXLSFile::GetPrintNumberOfHorizontalPages() const {
  return WorksheetSettings().Get(TSetupRecord::FitWidth);
}

void TXLSFile::SetPrintNumberOfHorizontalPages(int value) {
  CheckIndex(value, "PrintNumberOfHorizontalPages", 0, UINT16_MAX);
  SetWorksheetSetting(TSetupRecord::FitWidth, value);
}

int TXLSFile::GetPrintNumberOfVerticalPages() const {
  return WorksheetSettings().Get(TSetupRecord::FitHeight);
}

void TXLSFile::SetPrintNumberOfVerticalPages(int value) {
  CheckIndex(value, "PrintNumberOfVerticalPages", 0, UINT16_MAX);
  SetWorksheetSetting(TSetupRecord::FitHeight, value);
}

int TXLSFile::GetPrintOptions() const { return WorksheetSettings().Get(TSetupRecord::Options); }

void TXLSFile::SetPrintOptions(int value) {
  if (TWorkSheet* sheet = Worksheet()) sheet->Settings.SetPrintOptions(value);
}

int TXLSFile::GetPrintScale() const { return WorksheetSettings().PrinterValue(TSetupRecord::Scale); }

void TXLSFile::SetPrintScale(int value) {
  if (TWorkSheet* sheet = Worksheet()) sheet->Settings.SetPrinterValue(TSetupRecord::Scale, value);
}

int TXLSFile::GetPrintCopies() const { return WorksheetSettings().PrinterValue(TSetupRecord::Copies); }

void TXLSFile::SetPrintCopies(int value) {
  if (TWorkSheet* sheet = Worksheet()) sheet->Settings.SetPrinterValue(TSetupRecord::Copies, value);
}

// A worksheet without SETUP has paper size 1, a sheet of another kind 0.
int TXLSFile::GetPrintPaperSize() const {
  return Worksheet() ? WorksheetSettings().PrinterValue(TSetupRecord::PaperSize) : 0;
}

void TXLSFile::SetPrintPaperSize(int value) {
  if (TWorkSheet* sheet = Worksheet()) sheet->Settings.SetPrinterValue(TSetupRecord::PaperSize, value);
}

int TXLSFile::GetPrintXResolution() const {
  return WorksheetSettings().PrinterValue(TSetupRecord::XResolution);
}

void TXLSFile::SetPrintXResolution(int value) {
  if (TWorkSheet* sheet = Worksheet()) sheet->Settings.SetPrinterValue(TSetupRecord::XResolution, value);
}

int TXLSFile::GetPrintYResolution() const {
  return WorksheetSettings().PrinterValue(TSetupRecord::YResolution);
}

void TXLSFile::SetPrintYResolution(int value) {
  if (TWorkSheet* sheet = Worksheet()) sheet->Settings.SetPrinterValue(TSetupRecord::YResolution, value);
}

TPrinterDriverSettings TXLSFile::GetPrinterDriverSettings() const {
  return WorksheetSettings().GetPrinterDriverSettings();
}

void TXLSFile::SetPrinterDriverSettings(const TPrinterDriverSettings& value) {
  if (TWorkSheet* sheet = Worksheet()) sheet->Settings.SetPrinterDriverSettings(value);
}

bool TXLSFile::GetOutlineSummaryRowsBelowDetail() const {
  return WorksheetSettings().Get(TWsBoolRecord::SummaryRowsBelowDetail);
}

void TXLSFile::SetOutlineSummaryRowsBelowDetail(bool value) {
  SetWorksheetSetting(TWsBoolRecord::SummaryRowsBelowDetail, value);
}

bool TXLSFile::GetOutlineSummaryColsRightOfDetail() const {
  return WorksheetSettings().Get(TWsBoolRecord::SummaryColsRightOfDetail);
}

void TXLSFile::SetOutlineSummaryColsRightOfDetail(bool value) {
  SetWorksheetSetting(TWsBoolRecord::SummaryColsRightOfDetail, value);
}

bool TXLSFile::GetOutlineAutomaticStyles() const {
  return WorksheetSettings().Get(TWsBoolRecord::AutomaticStyles);
}

void TXLSFile::SetOutlineAutomaticStyles(bool value) {
  SetWorksheetSetting(TWsBoolRecord::AutomaticStyles, value);
}

bool TXLSFile::GetShowGridLines() const { return WorksheetSettings().Get(TWindow2Record::ShowGridLines); }

void TXLSFile::SetShowGridLines(bool value) { SetWorksheetSetting(TWindow2Record::ShowGridLines, value); }

bool TXLSFile::GetShowGridHeaders() const { return WorksheetSettings().Get(TWindow2Record::ShowGridHeaders); }

void TXLSFile::SetShowGridHeaders(bool value) { SetWorksheetSetting(TWindow2Record::ShowGridHeaders, value); }

int TXLSFile::GetSheetZoom() const { return Sheet().Settings.Zoom(); }

void TXLSFile::SetSheetZoom(int value) {
  Sheet().AddZoomRecord();
  Sheet().Settings.SetZoom(value);
}

void TXLSFile::FreezePanes(int row, int col) {
  CheckCell(std::max(row, 1) - 1, std::max(col, 1) - 1);  // the PANE record has no room for more
  if (TWorkSheet* sheet = Worksheet()) sheet->Settings.SetPaneRecord(row > 1 || col > 1);
  Sheet().Settings.FreezePanes(row - 1, col - 1);
}

TCellPosition TXLSFile::GetFrozenPanes() const {
  const auto [rows, cols] = Sheet().Settings.GetFrozenPanes();
  return {rows + 1, cols + 1};
}

void TXLSFile::SplitWindow(int xOffset, int yOffset) {
  CheckIndex(xOffset, "XOffset", 0, UINT16_MAX);  // twentieths of a point, in PANE
  CheckIndex(yOffset, "YOffset", 0, UINT16_MAX);
  if (TWorkSheet* sheet = Worksheet()) sheet->Settings.SetPaneRecord(xOffset > 0 || yOffset > 0);
  Sheet().Settings.SplitWindow({xOffset, yOffset});
}

TSplitOffsets TXLSFile::GetSplitWindow() const { return Sheet().Settings.GetSplitWindow(); }

}  // namespace vantrel
