// workbook/file is the engine's front: it opens and saves files, picks the active sheet, and turns the
// interface's rows and columns, which count from 1, into those of the rooms behind it, which count from 0.
#pragma once

#include <memory>

#include "workbook/adapter.h"
#include "workbook/drawing/row_comments.h"
#include "workbook/file/container.h"
#include "workbook/sheets/workbook.h"

namespace vantrel {

// Only shifts the numbers, without checking them: Left 2, Top 3, Right 4, Bottom 5 become rows 2
// to 4 and columns 1 to 3. Both ends are included.
inline TArea ToArea(const TXlsCellRange& range) {
  return {{range.Top - 1, range.Bottom - 1}, {range.Left - 1, range.Right - 1}};
}

/// Fails when a corner lies outside the sheet.
inline TArea CheckedArea(const TXlsCellRange& range) {
  // The corners are checked one by one, so a reversed range whose corners both lie on the sheet
  // passes. Callers that need an order use CheckedOrderedArea.
  CheckCell(range.Top - 1, range.Left - 1);
  CheckCell(range.Bottom - 1, range.Right - 1);
  return ToArea(range);
}

/// Fails as CheckedArea does, and when the last row or column comes before the first.
inline TArea CheckedOrderedArea(const TXlsCellRange& range) {
  const TArea area = CheckedArea(range);
  // The lower limit is the other edge, so a range of one column or one row is accepted.
  CheckIndex(range.Right, "Right", range.Left, kSheetCols);
  CheckIndex(range.Bottom, "Bottom", range.Top, kSheetRows);
  return area;
}

// The inverse of ToArea. TXlsCellRange lists columns before rows, Left, Top, Right, Bottom, while
// TArea lists rows first; a swap here would still compile.
inline TXlsCellRange ToCellRange(const TArea& area) {
  return {area.cols.first + 1, area.rows.first + 1, area.cols.last + 1, area.rows.last + 1};
}

/// Its code is in the xls_*.cpp files, by subject.
class TXLSFile : public TExcelFile {
 public:
  /// Without an adapter it saves workbooks only, and has no template store, clipboard or text measurer.
  TXLSFile(const TXLSAdapter* ownerAdapter, bool allowOverwritingFiles)
      : FOwnerAdapter(ownerAdapter), FAllowOverwritingFiles(allowOverwritingFiles) {}

  // Needed before other calls unless a file is opened straight away; without a workbook, whatever
  // goes through Workbook() fails.
  void Connect() override;
  // Frees the workbook, and with it whatever references into its sheets or globals a caller still
  // holds.
  void Disconnect() override;
  // Replaces the open workbook without asking, unsaved changes included.
  void OpenFile(const std::filesystem::path& fileName) override;
  // Gives way to a template store when the adapter has one: the stream is then not read, and the
  // store is asked with an empty name.
  void OpenStream(std::istream& stream) override;
  // A count of 1 or less gives the built-in workbook as it is, with its first sheet selected.
  void NewFile(int sheetCount) override;
  // Nothing is released here: the workbook stays until Disconnect or the next opening.
  void CloseFile() override {}
  void Save(bool autoClose, const std::filesystem::path& fileName, const TOnGetFileNameEvent& onGetFileName,
            const TOnGetOutStreamEvent& onGetOutStream, std::ostream* dataStream) override;
  // Matters only for saving to a named file; output streams are not checked.
  void SetAllowOverwritingFiles(bool value) override { FAllowOverwritingFiles = value; }
  bool GetModified() const override { return FModified; }
  // The flag also goes to the workbook when it is saved or copied, so setting it can affect what
  // is written, not just what GetModified reports.
  void SetModified(bool value) override { FModified = value; }

  bool GetOptions1904Dates() const override;
  // Sets the flag alone. Dates already stored in cells are not converted, so they read as other
  // days afterwards; choose the system before writing dates.
  void SetOptions1904Dates(bool value) override;
  bool GetOptionsR1C1() const override;
  void SetOptionsR1C1(bool value) override;
  bool GetOptionsSaveExternalLinkValues() const override;
  void SetOptionsSaveExternalLinkValues(bool value) override;
  bool GetOptionsPrecisionAsDisplayed() const override;
  void SetOptionsPrecisionAsDisplayed(bool value) override;

  int GetSheetCount() const override;
  // Fails for a number outside the workbook; false means only that the sheet exists and is of
  // another kind.
  bool IsWorksheet(int sheetIndex) const override;
  int GetActiveSheet() const override { return FActiveSheet; }
  // Stores the number unchecked, so it may be set before the sheet exists. Neither the selected
  // sheet nor the band and the picture index change with it.
  void SetActiveSheet(int value) override { FActiveSheet = value; }
  void SelectSheet(int index) override;
  std::u16string GetActiveSheetName() const override;
  void SetActiveSheetName(std::u16string_view value) override;
  std::u16string GetActiveSheetCodeName() const override;
  // Fails when the workbook or one of its sheets already has the name in any mix of upper and
  // lower case.
  void SetActiveSheetCodeName(std::u16string_view value) override;
  TXlsSheetVisible GetActiveSheetVisible() const override;
  void SetActiveSheetVisible(TXlsSheetVisible value) override;
  // The active number does not follow its sheet. With sheet 2 active, one sheet inserted before
  // sheet 1 makes the former sheet 1 the active one.
  void InsertSheets(int copyFrom, int beforeSheet, int sheetCount) override;
  void ClearSheet() override;
  // Counts from the active sheet onwards, that one included.
  void DeleteSheet(int sheetCount) override;

  TVariant GetCellValue(int row, int col) const override;
  // Names no format, unlike SetCellValueX, which passes on the one in its value.
  void SetCellValue(int row, int col, const TVariant& value) override;
  TXlsCellValue GetCellValueX(int row, int col) const override;
  void SetCellValueX(int row, int col, const TXlsCellValue& value) override;
  TRichCellValue GetCellValueRich(int row, int col) const override;
  void SetCellValueRich(int row, int col, const TXlsCellValue& value, const TRTFRunList& runs) override;
  std::u16string GetCellFormula(int row, int col) const override;
  // Stores no result with the formula; SetCellFormulaValue is for callers that know it.
  void SetCellFormula(int row, int col, std::u16string_view formula) override;
  void SetCellFormulaValue(int row, int col, std::u16string_view formula, const TVariant& value) override;
  int GetCellFormat(int row, int col) const override;
  void SetCellFormat(int row, int col, int xf) override;
  void SetCellString(int row, int col, std::u16string_view text, std::u16string_view dateFormat,
                     std::u16string_view timeFormat) override;
  void SetCellStringWithFormat(int row, int col, std::u16string_view text, const TCellFormat& format,
                               std::u16string_view dateFormat, std::u16string_view timeFormat) override;

  // Taken from RowCount, whereas IsEmptyRow and GetBandColCount compare with CellRowCount; the two
  // must not be swapped. A loop up to this row can meet empty rows.
  int GetMaxRow() const override;
  int GetMaxCol() const override;
  bool IsEmptyRow(int row) const override;
  // With GetColByIndex this walks a row's stored cells: indexes run from 1 to this count, and
  // columns without a cell are skipped.
  int GetColIndexCount(int row) const override;
  int GetColByIndex(int row, int index) const override;
  int GetColIndex(int row, int col) const override;

  // Must come before the other band methods, which work on the columns chosen here until the next
  // call.
  void SelectBandColumns(int rangeIndex) override;
  int GetBandFirstCol() const override;
  int GetBandColCount(int row) const override;
  // `bandCol` counts from 0, though `row` counts from 1 over the whole sheet.
  TVariant GetBandCellValue(int row, int bandCol) const override;
  void SetBandCellValue(int row, int bandCol, const TVariant& value) override;
  TXlsCellValue GetBandCellValueX(int row, int bandCol) const override;
  void SetBandCellValueX(int row, int bandCol, const TXlsCellValue& value) override;
  TRichCellValue GetBandCellValueRich(int row, int bandCol) const override;
  void SetBandCellValueRich(int row, int bandCol, const TXlsCellValue& value,
                            const TRTFRunList& runs) override;
  // A fill needs no preparation here: each SetRangeFillValue writes its cell at once, so beginning
  // and ending do nothing.
  void BeginRangeFill(int, int, int, int) override {}
  void SetRangeFillValue(int row, int bandCol, const TVariant& value) override;
  void EndRangeFill() override {}

  bool SupportsParsedTemplate() const override { return true; }
  // The interface announces these moments, but this engine keeps no state for them.
  void EndFillPass(int) override {}
  void FinishPage() override {}
  void FinishPageTags(std::u16string_view) override {}
  void ReservedOperation() override {}

  void InsertAndCopyRows(int firstRow, int lastRow, int destRow, int count, bool onlyFormulas) override;
  void InsertAndCopyCols(int firstCol, int lastCol, int destCol, int count, bool onlyFormulas) override;
  void DeleteRows(int row, int count) override;
  void DeleteCols(int col, int count) override;
  void ApplyRowEdits(std::span<const TRowEdit> edits) override;
  void DeleteMarkedRows(std::u16string_view mark) override;

  int GetDefaultRowHeight() const override;
  int GetDefaultColWidth() const override;
  int GetRowHeight(int row) const override;
  void SetRowHeight(int row, int value) override;
  int GetColumnWidth(int col) const override;
  void SetColumnWidth(int col, int value) override;
  int GetRowHeightVisible(int row) const override;
  int GetColumnWidthVisible(int col) const override;
  bool GetRowHidden(int row) const override;
  void SetRowHidden(int row, bool value) override;
  bool GetColumnHidden(int col) const override;
  void SetColumnHidden(int col, bool value) override;
  bool GetRowOptions(int row) const override;
  void SetRowOptions(int row, bool value) override;
  int GetRowFormat(int row) const override;
  void SetRowFormat(int row, int xf) override;
  int GetColumnFormat(int col) const override;
  void SetColumnFormat(int col, int xf) override;
  int GetRowOutlineLevel(int row) const override;
  void SetRowOutlineLevel(int firstRow, int lastRow, int level) override;
  int GetColOutlineLevel(int col) const override;
  void SetColOutlineLevel(int firstCol, int lastCol, int level) override;
  bool GetOutlineSummaryRowsBelowDetail() const override;
  void SetOutlineSummaryRowsBelowDetail(bool value) override;
  bool GetOutlineSummaryColsRightOfDetail() const override;
  void SetOutlineSummaryColsRightOfDetail(bool value) override;
  bool GetOutlineAutomaticStyles() const override;
  void SetOutlineAutomaticStyles(bool value) override;
  void AutofitRows(int firstRow, int lastRow, bool autofitNotAutofittingRows, bool keepHeightAutomatic,
                   double adjustment) override;
  void AutofitCols(int firstCol, int lastCol, bool ignoreStrings, double adjustment) override;
  void AutofitRowsOnWorkbook(bool autofitNotAutofittingRows, bool keepHeightAutomatic,
                             double adjustment) override;

  int GetFormatCount() const override;
  TCellFormat GetFormat(int xf) const override;
  void SetFormat(int xf, const TCellFormat& format) override;
  int AddFormat(const TCellFormat& format) override;
  int GetFontCount() const override;
  TCellFont GetFont(int index) const override;
  void SetFont(int index, const TCellFont& font) override;
  int AddFont(const TCellFont& font) override;
  uint32_t GetColorPalette(int index) const override;
  void SetColorPalette(int index, uint32_t color) override;
  BooleanArray GetUsedPaletteColors() const override;

  int GetRangeCount() const override;
  std::u16string GetRangeName(int index) const override;
  std::u16string GetRangeFullName(int index) const override;
  std::u16string GetRangeFormula(int index) const override;
  int GetRangeSheet(int index) const override;
  int GetRangeR1(int index) const override;
  int GetRangeR2(int index) const override;
  int GetRangeC1(int index) const override;
  int GetRangeC2(int index) const override;
  void SetRangeR1(int index, int value) override;
  void SetRangeR2(int index, int value) override;
  void SetRangeC1(int index, int value) override;
  void SetRangeC2(int index, int value) override;
  void AddRange(const TXlsNamedRange& range) override;
  void DeleteRange(int index) override;

  int GetCellMergedListCount() const override;
  TXlsCellRange GetCellMergedList(int index) const override;
  TXlsCellRange GetCellMergedBounds(int row, int col) const override;
  void MergeCells(int firstRow, int firstCol, int lastRow, int lastCol) override;
  void UnMergeCells(int firstRow, int firstCol, int lastRow, int lastCol) override;

  void IndexPicturesByRow() override;
  // In this group `row` counts from 1 and `pictureIndex` from 0. A positive row restricts the
  // index to that row's pictures; otherwise it runs over the whole sheet.
  int GetPicturesCount(int row) const override;
  std::u16string GetPictureName(int row, int pictureIndex) const override;
  TPictureInfo GetPicture(int row, int pictureIndex, std::ostream* dataStream) const override;
  void AssignPicture(int row, int pictureIndex, ByteView data, TXlsImgTypes imageType) override;
  void AssignPictureProperties(int row, int pictureIndex, const TImageProperties& props,
                               TPictureAnchorType anchorType) override;
  void AssignPictureWithProperties(int row, int pictureIndex, ByteView data, TXlsImgTypes imageType,
                                   const TImageProperties& props, TPictureAnchorType anchorType) override;
  void AddImage(ByteView data, TXlsImgTypes imageType, const TImageProperties& props,
                TPictureAnchorType anchorType) override;
  // Clears the picture through the drawing's own call, apart from DeleteImage, which takes it out
  // of the list.
  void ClearImage(int index) override;
  void DeleteImage(int index) override;

  // `commentIndex` counts from 0 within the row, up to one less than this count.
  int GetCommentsCount(int row) const override;
  std::u16string GetCommentText(int row, int commentIndex) const override;
  int GetCommentColumn(int row, int commentIndex) const override;
  void AssignComment(int row, int commentIndex, std::u16string_view text) override;
  std::u16string GetCellComment(int row, int col) const override;
  void SetCellComment(int row, int col, std::u16string_view text, const TImageProperties& props) override;

  int GetHyperLinkCount() const override;
  THyperLink GetHyperLink(int index) const override;
  void SetHyperLink(int index, const THyperLink& value) override;
  TXlsCellRange GetHyperLinkCellRange(int index) const override;
  void SetHyperLinkCellRange(int index, const TXlsCellRange& range) override;
  void AddHyperLink(const TXlsCellRange& range, const THyperLink& value) override;
  void DeleteHyperLink(int index) override;

  bool HasHPageBreak(int row) const override;
  bool HasVPageBreak(int col) const override;
  void AddHPageBreak(int row) override;
  void AddVPageBreak(int col) override;
  void DeleteHPageBreak(int row) override;
  void DeleteVPageBreak(int col) override;
  void MakePageBreaks(std::u16string_view mark) override;

  std::u16string GetPageHeader() const override;
  void SetPageHeader(std::u16string_view value) override;
  std::u16string GetPageFooter() const override;
  void SetPageFooter(std::u16string_view value) override;
  TXlsMargins GetMargins() const override;
  void SetMargins(const TXlsMargins& value) override;
  bool GetPrintGridLines() const override;
  void SetPrintGridLines(bool value) override;
  bool GetPrintToFit() const override;
  void SetPrintToFit(bool value) override;
  int GetPrintNumberOfHorizontalPages() const override;
  void SetPrintNumberOfHorizontalPages(int value) override;
  int GetPrintNumberOfVerticalPages() const override;
  void SetPrintNumberOfVerticalPages(int value) override;
  int GetPrintScale() const override;
  void SetPrintScale(int value) override;
  int GetPrintOptions() const override;
  void SetPrintOptions(int value) override;
  int GetPrintCopies() const override;
  void SetPrintCopies(int value) override;
  int GetPrintPaperSize() const override;
  void SetPrintPaperSize(int value) override;
  int GetPrintXResolution() const override;
  void SetPrintXResolution(int value) override;
  int GetPrintYResolution() const override;
  void SetPrintYResolution(int value) override;
  TPrinterDriverSettings GetPrinterDriverSettings() const override;
  void SetPrinterDriverSettings(const TPrinterDriverSettings& value) override;

  bool GetShowGridLines() const override;
  void SetShowGridLines(bool value) override;
  bool GetShowGridHeaders() const override;
  void SetShowGridHeaders(bool value) override;
  int GetSheetZoom() const override;
  void SetSheetZoom(int value) override;
  void FreezePanes(int row, int col) override;
  TCellPosition GetFrozenPanes() const override;
  void SplitWindow(int xOffset, int yOffset) override;
  TSplitOffsets GetSplitWindow() const override;

  void CopyToClipboard() override;
  // Offers the range in two forms at once, as a workbook and as tab-delimited text, so the
  // receiver can take the one it understands.
  void CopyRangeToClipboard(const TXlsCellRange& range) override;
  // Takes the workbook form when there is one, as it carries formats, and the text otherwise. The
  // position is the top left corner of the pasted block.
  void PasteFromClipboard(int row, int col) override;

 private:
  // Const, yet it returns a workbook that can be changed: constness stops at the pointer. The
  // getters rely on this to share the accessors below with the setters.
  TWorkbook& Workbook() const;
  // Goes through Workbook(), so it too fails when nothing is open.
  TWorkbookGlobals& Globals() const { return Workbook().Globals; }
  /// Fails when the active sheet is not one of the workbook's.
  int SheetIndex() const;
  // Looked up anew at each call, so a change of active sheet takes effect at once. A reference
  // should not be kept across inserting or deleting sheets.
  TSheet& Sheet() const { return Workbook().Sheet(SheetIndex()); }
  /// Fails unless 1 <= number <= the count of sheets.
  void CheckSheet(int number) const;
  /// Null when the active sheet is of another kind.
  TWorkSheet* Worksheet() const { return Sheet().AsWorksheet(); }

  // Null without an adapter or when the adapter has no store, which sends the caller to the file
  // system.
  TXlsBaseTemplateStore* TemplateStore() const;
  // Takes the container by value so that its kept tree can be moved into FStorages instead of
  // copied.
  void OpenWorkbook(TWorkbookContainer container);
  // The sink may be called several times, with consecutive pieces of one output.
  void SaveAs(TExcelSaveFormatNative format, const TByteSink& sink);
  void RefuseToOverwrite(const std::filesystem::path& fileName) const;

  // Turns a band column, from 0, into a sheet column, from 1. When the band starts at index 2, the
  // sheet's third column, band column 0 gives 3 and 4 gives 7. The result is not held to the
  // band's last column.
  int ColOfBand(int bandCol) const { return FBandCols.first + bandCol + 1; }
  /// A cell that names no format makes a file that Excel will not open.
  void CheckXF(int xf) const { CheckIndex(xf, "XF", 0, GetFormatCount() - 1); }
  // Shared by the plain and the band getters, which differ in how they count the runs.
  TRichCellValue ReadCell(int row, int col) const;
  // The runs count from 0 here. Left out, they are empty and the text has no formatting of its
  // own.
  void WriteCell(int row, int col, const TVariant& value, int xf, std::span<const TRTFRun> runs = {});
  // The span only looks at the sheet's cells, so it must not be held across a write to them. It is
  // empty for a sheet of another kind.
  std::span<const TCellRecord> CellsOfRow(int row) const;

  void ApplyEdits(TAxis axis, std::span<const TRowEdit> edits);
  /// From the bottom up.
  std::vector<int> MarkedRows(std::u16string_view mark) const;
  const ITextMeasurer& TextMeasurer() const;

  /// Fails unless 1 <= index <= the count of names.
  void CheckName(int index) const { CheckIndex(index, "Name Index", 1, GetRangeCount()); }
  // The check comes first because the list counts from 0. The reference points into the workbook,
  // and changes made through it change the name itself.
  TNameRecord& Name(int index) const {
    CheckName(index);
    return Globals().DefinedNames.At(index - 1);
  }
  /// The picture's index in the whole sheet.
  int PictureAt(int row, int pictureIndex) const;
  /// Null when the row lies below the last comment.
  const TNoteList* NotesDownTo(int row) const;
  THLinkRecord& HyperLink(int index) const;

  /// Those of a sheet without any records when the active sheet is not a worksheet.
  const TSheetSettings& WorksheetSettings() const;
  template <class Field, class Value>
  void SetWorksheetSetting(const Field& field, Value value);

  // Fails rather than returning null, so callers can use the result directly.
  IClipboard& Clipboard() const;
  // `file` is a whole compound file, of which only the first sheet is read; if that is not a
  // worksheet, nothing is pasted.
  void PasteBiff8(ByteView file, int row, int col);

  // Not owned, so it must outlive this object. It may be null, and each use has to allow for that.
  const TXLSAdapter* FOwnerAdapter;
  bool FAllowOverwritingFiles;
  // Replaced as a whole when a file is opened, so pointers into the old one end there too.
  std::unique_ptr<TWorkbook> FWorkbook;  // between Connect and Disconnect
  // Written back around the records by a native save, but left out of a clipboard copy.
  TXlsStorage FStorages;                 // the rest of the open file
  // Counts from 1 and may be out of range; SheetIndex checks it on use.
  int FActiveSheet = 1;
  // Cleared by opening a workbook and set by the methods that change one.
  bool FModified = false;
  // Sheet columns counted from 0, both ends included; ColOfBand adds the 1 that callers expect.
  TSpan FBandCols;
  // Rows counted from 1, each with the indexes its pictures have in the whole sheet, from 0.
  // IndexPicturesByRow fills it for the sheet then active.
  TRowComments FRowPictures;
};

}  // namespace vantrel
