// A sheet's window and print settings: zoom, panes, outline gutters, headers, footers, margins, printer.
#pragma once

#include "workbook/records/area.h"
#include "workbook/sheets/kept_records.h"
#include "workbook/types.h"

namespace vantrel {

/// The kept records of a sheet, with the view and print settings that take more than one field.
class TSheetSettings : public TKeptRecords {
 public:
  /// Where the records that precede a worksheet's cells end.
  size_t EndOfPageSetup() const;

  bool IsSheetSelected() const { return Get(TWindow2Record::Selected); }
  void SetSheetSelected(bool value);

  int Zoom() const;
  /// Changes the SCL record, if there is one.
  void SetZoom(int percent);
  /// An SCL of 100 % after WINDOW2, or at the end when `appendWithoutWindow` and there is no WINDOW2.
  void AddZoomRecord(bool appendWithoutWindow);

  /// Adds or removes the PANE record, which the next two only change.
  void SetPaneRecord(bool present);
  void FreezePanes(int rows, int cols);
  void SplitWindow(TSplitOffsets offsets);
  /// The first cell that scrolls, counted from 0.
  TCellPosition GetFrozenPanes() const;
  TSplitOffsets GetSplitWindow() const;

  /// Makes room beside the sheet for outlines this deep.
  void SetOutlineGutter(TAxis axis, int level);

  /// HEADER or FOOTER. Text set on a sheet without the record adds the record at its place.
  void SetHeaderFooter(TTextField field, std::u16string_view text);

  TXlsMargins GetMargins() const;
  void SetMargins(const TXlsMargins& margins);

  int PrinterValue(const TPrinterField& field) const;
  void SetPrinterValue(const TPrinterField& field, int value);
  void SetPrintOptions(int options);
  TPrinterDriverSettings GetPrinterDriverSettings() const;
  void SetPrinterDriverSettings(const TPrinterDriverSettings& settings);

 private:
  /// Makes sure of a zeroed record of the sheet's window, if it has a window. It goes after WINDOW2 and
  /// the records that come `before` it there ([MS-XLS] 2.1.7.20.5: WINDOW2, PLV, SCL, PANE, SELECTION).
  void EnsureWindowRecord(uint16_t id, size_t size, TIds before);
  void SetPanes(int x, int y, TCellPosition firstVisible);
  void SetMargin(TDoubleField margin, double inches);
  /// Clears "printer values not set", in portrait as a sheet without them prints.
  void SetPrinterSet();
  void SetOptionWord(int options);
};

}  // namespace vantrel
