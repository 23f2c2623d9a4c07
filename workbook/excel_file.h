// The workbook engine reads, changes and writes Excel 97-2003 workbooks. TExcelFile is the only way in.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "workbook/types.h"

namespace vantrel {

class TExcelFile;

/// Called once for each format that Save writes, and may change the name.
using TOnGetFileNameEvent =
    std::function<void(TExcelFile& sender, TExcelSaveFormatNative format, std::filesystem::path& fileName)>;
/// Gives the stream to write a format to, or null to have it written to the file after all.
using TOnGetOutStreamEvent = std::function<std::ostream*(TExcelFile& sender, TExcelSaveFormatNative format)>;

/// A workbook. Rows, columns, sheets, names and hyperlinks count from 1; formats, fonts, pictures, comments
/// and merged ranges from 0. A format index given to a writer names one of the workbook's formats, or is
/// kNoXF where a cell may keep the one it has.
///
/// What concerns a sheet works on the active one. If that is not a worksheet, readers give a fixed default
/// and writers do nothing, unless they say "any sheet". A failure is an Exception and leaves the object
/// usable. One thread at a time.
class TExcelFile {
 public:
  virtual ~TExcelFile() = default;

  // Opening and saving

  /// Comes before all else; Disconnect drops the workbook.
  virtual void Connect() = 0;
  virtual void Disconnect() = 0;
  /// ".xls" is assumed for a name without an extension. The adapter's template store, if any, is asked
  /// instead.
  virtual void OpenFile(const std::filesystem::path& fileName) = 0;
  virtual void OpenStream(std::istream& stream) = 0;
  virtual void NewFile(int sheetCount) = 0;
  virtual void CloseFile() = 0;
  /// Writes each of the adapter's formats: to `dataStream`, else to what `onGetOutStream` gives, else to the
  /// file. A file that exists is replaced only where overwriting is allowed, whichever way its name came, and
  /// a save that fails leaves it as it was.
  virtual void Save(bool autoClose, const std::filesystem::path& fileName,
                    const TOnGetFileNameEvent& onGetFileName = {},
                    const TOnGetOutStreamEvent& onGetOutStream = {}, std::ostream* dataStream = nullptr) = 0;
  /// Whether Save may replace a file; at first, what the adapter says.
  virtual void SetAllowOverwritingFiles(bool value) = 0;
  /// Whether cells, rows, columns or sheets changed since opening. If so, Save drops cached formula results.
  virtual bool GetModified() const = 0;
  virtual void SetModified(bool value) = 0;

  // Workbook options

  virtual bool GetOptions1904Dates() const = 0;
  virtual void SetOptions1904Dates(bool value) = 0;
  virtual bool GetOptionsR1C1() const = 0;
  virtual void SetOptionsR1C1(bool value) = 0;
  virtual bool GetOptionsSaveExternalLinkValues() const = 0;
  virtual void SetOptionsSaveExternalLinkValues(bool value) = 0;
  virtual bool GetOptionsPrecisionAsDisplayed() const = 0;
  virtual void SetOptionsPrecisionAsDisplayed(bool value) = 0;

  // Sheets, of any kind

  virtual int GetSheetCount() const = 0;
  virtual bool IsWorksheet(int sheetIndex) const = 0;
  virtual int GetActiveSheet() const = 0;
  /// Unchecked: a sheet that does not exist fails when it is used.
  virtual void SetActiveSheet(int value) = 0;
  /// Makes it the tab that shows when the saved file is opened.
  virtual void SelectSheet(int index) = 0;
  virtual std::u16string GetActiveSheetName() const = 0;
  /// Cuts the name to 31 characters and replaces those that Excel forbids. Fails if it is taken.
  virtual void SetActiveSheetName(std::u16string_view value) = 0;
  virtual std::u16string GetActiveSheetCodeName() const = 0;
  virtual void SetActiveSheetCodeName(std::u16string_view value) = 0;
  virtual TXlsSheetVisible GetActiveSheetVisible() const = 0;
  virtual void SetActiveSheetVisible(TXlsSheetVisible value) = 0;
  /// Inserts copies of sheet `copyFrom`, or empty worksheets when it is below 1.
  virtual void InsertSheets(int copyFrom, int beforeSheet, int sheetCount) = 0;
  /// Empties the active worksheet and selects it.
  virtual void ClearSheet() = 0;
  /// Deletes sheets from the active one on. One must remain.
  virtual void DeleteSheet(int sheetCount) = 0;

  // Cells

  virtual TVariant GetCellValue(int row, int col) const = 0;
  /// The cell keeps its format.
  virtual void SetCellValue(int row, int col, const TVariant& value) = 0;
  virtual TXlsCellValue GetCellValueX(int row, int col) const = 0;
  virtual void SetCellValueX(int row, int col, const TXlsCellValue& value) = 0;
  /// In these two, the FirstChar of a run is 1-based.
  virtual TRichCellValue GetCellValueRich(int row, int col) const = 0;
  virtual void SetCellValueRich(int row, int col, const TXlsCellValue& value, const TRTFRunList& runs) = 0;
  /// Begins with "="; empty for a cell without a formula.
  virtual std::u16string GetCellFormula(int row, int col) const = 0;
  virtual void SetCellFormula(int row, int col, std::u16string_view formula) = 0;
  /// Stores `value` as the cached result.
  virtual void SetCellFormulaValue(int row, int col, std::u16string_view formula, const TVariant& value) = 0;
  /// kNoXF for a missing cell.
  virtual int GetCellFormat(int row, int col) const = 0;
  virtual void SetCellFormat(int row, int col, int xf) = 0;
  /// Stores the text as if it were typed: as a number, a boolean, a date or, failing those, a text.
  /// A date is shown in the two formats given, or in the process's own where they are empty.
  virtual void SetCellString(int row, int col, std::u16string_view text, std::u16string_view dateFormat = {},
                             std::u16string_view timeFormat = {}) = 0;
  virtual void SetCellStringWithFormat(int row, int col, std::u16string_view text, const TCellFormat& format,
                                       std::u16string_view dateFormat = {},
                                       std::u16string_view timeFormat = {}) = 0;

  // Walking the cells that exist

  /// The last row and column in use; 0 on an empty sheet.
  virtual int GetMaxRow() const = 0;
  virtual int GetMaxCol() const = 0;
  virtual bool IsEmptyRow(int row) const = 0;
  virtual int GetColIndexCount(int row) const = 0;
  /// The column of the row's `index`-th cell, counted from 1; 0 when there is none.
  virtual int GetColByIndex(int row, int index) const = 0;
  /// The position that a cell in `col` has, or would take, among those of the row.
  virtual int GetColIndex(int row, int col) const = 0;

  // Bands: cells seen through a window of columns, in which `bandCol` counts from 0

  /// Sets the window to the columns of a defined name.
  virtual void SelectBandColumns(int rangeIndex) = 0;
  virtual int GetBandFirstCol() const = 0;
  /// The width of the window; 0 below the last row that holds cells.
  virtual int GetBandColCount(int row) const = 0;
  virtual TVariant GetBandCellValue(int row, int bandCol) const = 0;
  virtual void SetBandCellValue(int row, int bandCol, const TVariant& value) = 0;
  virtual TXlsCellValue GetBandCellValueX(int row, int bandCol) const = 0;
  virtual void SetBandCellValueX(int row, int bandCol, const TXlsCellValue& value) = 0;
  /// In these two, the FirstChar of a run is 0-based.
  virtual TRichCellValue GetBandCellValueRich(int row, int bandCol) const = 0;
  virtual void SetBandCellValueRich(int row, int bandCol, const TXlsCellValue& value,
                                    const TRTFRunList& runs) = 0;
  /// A block of band cells, written one by one between Begin and End.
  virtual void BeginRangeFill(int firstRow, int firstCol, int lastRow, int lastCol) = 0;
  virtual void SetRangeFillValue(int row, int bandCol, const TVariant& value) = 0;
  virtual void EndRangeFill() = 0;

  // What a report tells the workbook while it fills it

  /// Whether the report may parse its rows once, copy only their formulas and write every value itself.
  virtual bool SupportsParsedTemplate() const = 0;
  /// `row` is the one after the last that was filled.
  virtual void EndFillPass(int row) = 0;
  virtual void FinishPage() = 0;
  virtual void FinishPageTags(std::u16string_view tag) = 0;
  virtual void ReservedOperation() = 0;

  // Inserting and deleting. Formulas, names, ranges and drawings of every sheet follow.

  /// Inserts `count` copies of a block of rows before `destRow`. With `onlyFormulas`, no other cells are
  /// copied.
  virtual void InsertAndCopyRows(int firstRow, int lastRow, int destRow, int count, bool onlyFormulas) = 0;
  virtual void InsertAndCopyCols(int firstCol, int lastCol, int destCol, int count, bool onlyFormulas) = 0;
  virtual void DeleteRows(int row, int count) = 0;
  virtual void DeleteCols(int col, int count) = 0;
  /// Gives what the InsertAndCopyRows and DeleteRows calls would give one by one, in a single pass over the
  /// workbook. The arguments of all edits are checked before anything changes.
  virtual void ApplyRowEdits(std::span<const TRowEdit> edits) = 0;
  /// Deletes each row whose cell in column A reads exactly `mark`.
  virtual void DeleteMarkedRows(std::u16string_view mark) = 0;

  // Rows and columns. Heights are in twentieths of a point, widths in 1/256 of a character.

  virtual int GetDefaultRowHeight() const = 0;
  virtual int GetDefaultColWidth() const = 0;
  virtual int GetRowHeight(int row) const = 0;
  virtual void SetRowHeight(int row, int value) = 0;
  virtual int GetColumnWidth(int col) const = 0;
  virtual void SetColumnWidth(int col, int value) = 0;
  /// These two give 0 for a hidden row or column.
  virtual int GetRowHeightVisible(int row) const = 0;
  virtual int GetColumnWidthVisible(int col) const = 0;
  virtual bool GetRowHidden(int row) const = 0;
  virtual void SetRowHidden(int row, bool value) = 0;
  virtual bool GetColumnHidden(int col) const = 0;
  virtual void SetColumnHidden(int col, bool value) = 0;
  /// Whether the row's height is automatic.
  virtual bool GetRowOptions(int row) const = 0;
  virtual void SetRowOptions(int row, bool value) = 0;
  /// The setters also give the format to every cell of the row or column.
  virtual int GetRowFormat(int row) const = 0;
  virtual void SetRowFormat(int row, int xf) = 0;
  virtual int GetColumnFormat(int col) const = 0;
  virtual void SetColumnFormat(int col, int xf) = 0;
  virtual int GetRowOutlineLevel(int row) const = 0;
  virtual void SetRowOutlineLevel(int firstRow, int lastRow, int level) = 0;
  virtual int GetColOutlineLevel(int col) const = 0;
  virtual void SetColOutlineLevel(int firstCol, int lastCol, int level) = 0;
  virtual bool GetOutlineSummaryRowsBelowDetail() const = 0;
  virtual void SetOutlineSummaryRowsBelowDetail(bool value) = 0;
  virtual bool GetOutlineSummaryColsRightOfDetail() const = 0;
  virtual void SetOutlineSummaryColsRightOfDetail(bool value) = 0;
  virtual bool GetOutlineAutomaticStyles() const = 0;
  virtual void SetOutlineAutomaticStyles(bool value) = 0;
  /// Sizes from the measured text, multiplied by `adjustment`.
  virtual void AutofitRows(int firstRow, int lastRow, bool autofitNotAutofittingRows,
                           bool keepHeightAutomatic, double adjustment) = 0;
  virtual void AutofitCols(int firstCol, int lastCol, bool ignoreStrings, double adjustment) = 0;
  virtual void AutofitRowsOnWorkbook(bool autofitNotAutofittingRows, bool keepHeightAutomatic,
                                     double adjustment) = 0;

  // Formats, fonts and colours of the workbook. An index outside its list means entry 0.

  virtual int GetFormatCount() const = 0;
  virtual TCellFormat GetFormat(int xf) const = 0;
  virtual void SetFormat(int xf, const TCellFormat& format) = 0;
  /// The index of an equal format, or of a new one.
  virtual int AddFormat(const TCellFormat& format) = 0;
  /// Index 4 is counted, but no font has it.
  virtual int GetFontCount() const = 0;
  virtual TCellFont GetFont(int index) const = 0;
  virtual void SetFont(int index, const TCellFont& font) = 0;
  virtual int AddFont(const TCellFont& font) = 0;
  /// 0x00BBGGRR, for an index from 1 to kPaletteSize.
  virtual uint32_t GetColorPalette(int index) const = 0;
  virtual void SetColorPalette(int index, uint32_t color) = 0;
  /// By palette index: whether a format or a font uses the entry.
  virtual BooleanArray GetUsedPaletteColors() const = 0;

  // Defined names

  virtual int GetRangeCount() const = 0;
  virtual std::u16string GetRangeName(int index) const = 0;
  /// As Excel lists it: a built-in name is spelled out, and a name of one sheet reads "Sheet!Name".
  virtual std::u16string GetRangeFullName(int index) const = 0;
  /// What the name stands for, as AddRange takes it.
  virtual std::u16string GetRangeFormula(int index) const = 0;
  /// The sheet and bounds that the name refers to; 0 when it is not a cell or an area.
  virtual int GetRangeSheet(int index) const = 0;
  virtual int GetRangeR1(int index) const = 0;
  virtual int GetRangeR2(int index) const = 0;
  virtual int GetRangeC1(int index) const = 0;
  virtual int GetRangeC2(int index) const = 0;
  virtual void SetRangeR1(int index, int value) = 0;
  virtual void SetRangeR2(int index, int value) = 0;
  virtual void SetRangeC1(int index, int value) = 0;
  virtual void SetRangeC2(int index, int value) = 0;
  /// Adds a name, or replaces the one of that name and scope.
  virtual void AddRange(const TXlsNamedRange& range) = 0;
  /// Later names move down by one. Formulas that use the name turn into errors.
  virtual void DeleteRange(int index) = 0;

  // Merged cells

  virtual int GetCellMergedListCount() const = 0;
  virtual TXlsCellRange GetCellMergedList(int index) const = 0;
  /// The merged range that holds the cell, or the cell itself.
  virtual TXlsCellRange GetCellMergedBounds(int row, int col) const = 0;
  /// The area grows over the merged ranges that it overlaps.
  virtual void MergeCells(int firstRow, int firstCol, int lastRow, int lastCol) = 0;
  virtual void UnMergeCells(int firstRow, int firstCol, int lastRow, int lastCol) = 0;

  // Pictures. With a positive `row`, `pictureIndex` counts the pictures that began in that row at the last
  // IndexPicturesByRow; with 0, all pictures of the sheet. Data is the bytes of a picture file.

  virtual void IndexPicturesByRow() = 0;
  virtual int GetPicturesCount(int row) const = 0;
  virtual std::u16string GetPictureName(int row, int pictureIndex) const = 0;
  /// Writes the picture's data to `dataStream`, if one is given.
  virtual TPictureInfo GetPicture(int row, int pictureIndex, std::ostream* dataStream = nullptr) const = 0;
  virtual void AssignPicture(int row, int pictureIndex, ByteView data, TXlsImgTypes imageType) = 0;
  virtual void AssignPictureProperties(int row, int pictureIndex, const TImageProperties& props,
                                       TPictureAnchorType anchorType) = 0;
  virtual void AssignPictureWithProperties(int row, int pictureIndex, ByteView data, TXlsImgTypes imageType,
                                           const TImageProperties& props, TPictureAnchorType anchorType) = 0;
  /// Without data, adds a blank picture.
  virtual void AddImage(ByteView data, TXlsImgTypes imageType, const TImageProperties& props,
                        TPictureAnchorType anchorType) = 0;
  /// Makes the picture blank.
  virtual void ClearImage(int index) = 0;
  virtual void DeleteImage(int index) = 0;

  // Comments. `commentIndex` counts within the row, and an empty text removes the comment.

  virtual int GetCommentsCount(int row) const = 0;
  virtual std::u16string GetCommentText(int row, int commentIndex) const = 0;
  virtual int GetCommentColumn(int row, int commentIndex) const = 0;
  virtual void AssignComment(int row, int commentIndex, std::u16string_view text) = 0;
  virtual std::u16string GetCellComment(int row, int col) const = 0;
  /// `props` places the box of a new comment.
  virtual void SetCellComment(int row, int col, std::u16string_view text, const TImageProperties& props) = 0;

  // Hyperlinks

  virtual int GetHyperLinkCount() const = 0;
  virtual THyperLink GetHyperLink(int index) const = 0;
  virtual void SetHyperLink(int index, const THyperLink& value) = 0;
  virtual TXlsCellRange GetHyperLinkCellRange(int index) const = 0;
  virtual void SetHyperLinkCellRange(int index, const TXlsCellRange& range) = 0;
  virtual void AddHyperLink(const TXlsCellRange& range, const THyperLink& value) = 0;
  virtual void DeleteHyperLink(int index) = 0;

  // Page breaks, which lie below `row` and to the right of `col`

  virtual bool HasHPageBreak(int row) const = 0;
  virtual bool HasVPageBreak(int col) const = 0;
  virtual void AddHPageBreak(int row) = 0;
  virtual void AddVPageBreak(int col) = 0;
  virtual void DeleteHPageBreak(int row) = 0;
  virtual void DeleteVPageBreak(int col) = 0;
  /// Empties each cell of column A that reads exactly `mark`, and breaks the page above it.
  virtual void MakePageBreaks(std::u16string_view mark) = 0;

  // Page setup

  /// Header, footer and margins: any sheet.
  virtual std::u16string GetPageHeader() const = 0;
  virtual void SetPageHeader(std::u16string_view value) = 0;
  virtual std::u16string GetPageFooter() const = 0;
  virtual void SetPageFooter(std::u16string_view value) = 0;
  virtual TXlsMargins GetMargins() const = 0;
  virtual void SetMargins(const TXlsMargins& value) = 0;
  virtual bool GetPrintGridLines() const = 0;
  virtual void SetPrintGridLines(bool value) = 0;
  virtual bool GetPrintToFit() const = 0;
  virtual void SetPrintToFit(bool value) = 0;
  virtual int GetPrintNumberOfHorizontalPages() const = 0;
  virtual void SetPrintNumberOfHorizontalPages(int value) = 0;
  virtual int GetPrintNumberOfVerticalPages() const = 0;
  virtual void SetPrintNumberOfVerticalPages(int value) = 0;
  virtual int GetPrintScale() const = 0;
  virtual void SetPrintScale(int value) = 0;
  /// The option word of the SETUP record.
  virtual int GetPrintOptions() const = 0;
  virtual void SetPrintOptions(int value) = 0;
  virtual int GetPrintCopies() const = 0;
  virtual void SetPrintCopies(int value) = 0;
  virtual int GetPrintPaperSize() const = 0;
  virtual void SetPrintPaperSize(int value) = 0;
  virtual int GetPrintXResolution() const = 0;
  virtual void SetPrintXResolution(int value) = 0;
  virtual int GetPrintYResolution() const = 0;
  virtual void SetPrintYResolution(int value) = 0;
  virtual TPrinterDriverSettings GetPrinterDriverSettings() const = 0;
  virtual void SetPrinterDriverSettings(const TPrinterDriverSettings& value) = 0;

  // The sheet's window

  virtual bool GetShowGridLines() const = 0;
  virtual void SetShowGridLines(bool value) = 0;
  virtual bool GetShowGridHeaders() const = 0;
  virtual void SetShowGridHeaders(bool value) = 0;
  /// In percent. The getter works on any sheet.
  virtual int GetSheetZoom() const = 0;
  virtual void SetSheetZoom(int value) = 0;
  /// Freezes what lies above and to the left of the cell; A1 unfreezes. These four: any sheet.
  virtual void FreezePanes(int row, int col) = 0;
  virtual TCellPosition GetFrozenPanes() const = 0;
  virtual void SplitWindow(int xOffset, int yOffset) = 0;
  virtual TSplitOffsets GetSplitWindow() const = 0;

  // The clipboard

  /// Copies all cells in use.
  virtual void CopyToClipboard() = 0;
  virtual void CopyRangeToClipboard(const TXlsCellRange& range) = 0;
  /// Pastes cells with their formats if the clipboard has them, else tab-delimited text.
  virtual void PasteFromClipboard(int row, int col) = 0;
};

}  // namespace vantrel
