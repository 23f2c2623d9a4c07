/*
 * Builds the workbook in memory, then writes it out in one step. FillGridWorkbook drives a
 * TGridSheetWriter through StartSheet, WriteRecord for each row and EndSheet, once for each block
 * from SplitIntoSheets. TExportFormats makes formats on demand, while a TExportSizes made afresh
 * for each sheet watches the cells and sets widths and heights at the end. SaveGridWorkbook
 * renders the result into a buffer on a second thread and replaces the target file only if nothing
 * stopped it.
 */
#include "app/export/grid_workbook.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <future>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "app/export/export_sizes.h"
#include "app/export/grid_cells.h"
#include "platform/core/files.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"
#include "workbook/desktop/desktop_adapter.h"

namespace vantrel {
namespace {

// Colours as 0x00BBGGRR, which is how the palette gives them.
constexpr uint32_t kTitleFill = 0xC0C0C0;
constexpr uint32_t kTitleColor = 0x000000;
// Blue, since the highest of the three bytes is blue in this order.
constexpr uint32_t kFooterColor = 0xFF0000;
constexpr std::u16string_view kTitleFont = u"宋体";
constexpr std::u16string_view kTextFormat = u"@";
constexpr std::u16string_view kGeneralFormat = u"General";
constexpr std::u16string_view kSumFormat = u"#,##0.00";
constexpr int kTitleRow = 1;
constexpr std::chrono::milliseconds kSaveInterval{10};

enum class TRole { Title, Data, Footer };

/// A date format of the process in Excel's letters.
std::u16string ExcelDateFormat(std::string_view format) {
  // Lower case comes first so that "N" is replaced too: "HH:NN:SS" becomes "hh:mm:ss".
  return ToUtf16(ReplaceAll(LowerCase(format), "n", "m"));
}

int PaletteIndex(const TExcelFile& file, uint32_t color) {
  for (int index = 1; index <= kPaletteSize; ++index)
    if (file.GetColorPalette(index) == color) return index;
  // A colour that the palette does not hold exactly falls back to its first entry.
  return 1;
}

/// The formats of one workbook, each made once. Whatever goes as text, and every cell of a text column, has
/// the format "@", so that Excel keeps it as it stands: leading zeros, or a leading "=".
class TExportFormats {
 public:
  // Column 1 must still have the workbook's normal format here, since NormalFont and the formats
  // made later build on it.
  explicit TExportFormats(TExcelFile& file) : FFile(file), FBase(file.GetFormat(file.GetColumnFormat(1))) {
    for (TCellBorder* border :
         {&FBase.Borders.Left, &FBase.Borders.Right, &FBase.Borders.Top, &FBase.Borders.Bottom})
      border->Style = TBorderStyle::Thin;
    FBase.WrapText = true;
    FBase.HAlignment = THAlignment::General;
  }

  int Of(TRole role, TCellKind kind, bool textColumn, bool sum = false) {
    const std::u16string_view numberFormat = NumberFormat(kind, textColumn, sum);
    // Cells with the same role and number format share one format, so the five kinds of a text
    // column end in a single "@" entry.
    const auto [at, isNew] = FMade.try_emplace({role, std::u16string(numberFormat)}, 0);
    if (isNew) at->second = FFile.AddFormat(Make(role, numberFormat));
    return at->second;
  }

  /// Of the workbook's normal style, whose digit is the unit of column widths.
  const TCellFont& NormalFont() const { return FBase.Font; }

 private:
  std::u16string_view NumberFormat(TCellKind kind, bool textColumn, bool sum) const {
    // The text test comes first, so a date or a blank in a text column is "@" too.
    if (kind == TCellKind::Text || textColumn) return kTextFormat;
    if (kind == TCellKind::Date) return FDate;
    if (kind == TCellKind::DateTime) return FDateTime;
    return sum && kind == TCellKind::Number ? kSumFormat : kGeneralFormat;
  }

  TCellFormat Make(TRole role, std::u16string_view numberFormat) const {
    TCellFormat format = FBase;
    format.Format = numberFormat;
    if (role == TRole::Data) return format;
    format.Font.Name = kTitleFont;
    format.Font.ColorIndex = PaletteIndex(FFile, role == TRole::Title ? kTitleColor : kFooterColor);
    format.FillPattern = kSolidFill;
    format.FillFgColor = PaletteIndex(FFile, kTitleFill);
    return format;
  }

  TExcelFile& FFile;
  TCellFormat FBase;
  std::u16string FDate = ExcelDateFormat(FormatSettings().ShortDateFormat);
  // Built from FDate, which therefore has to be declared before it.
  std::u16string FDateTime = FDate + u" " + ExcelDateFormat(FormatSettings().LongTimeFormat);
  std::map<std::pair<TRole, std::u16string>, int> FMade;
};

/// Writes the sheets one after another.
class TGridSheetWriter {
 public:
  TGridSheetWriter(TExcelFile& file, const TDataSet& dataSet, const TGridSetup& setup,
                   const ITextMeasurer& measurer)
      : FFile(file), FMeasurer(measurer), FFormats(file), FColumns(ExportColumns(dataSet, setup)) {
    for (const size_t position : setup.VisibleColumns()) FGridWidths.push_back(setup.columns[position].width);
    FDataXF.resize(FColumns.size());
    // Looking the formats up once here leaves WriteRecord an array access for each cell, indexed
    // by the kind's enum value, instead of a map search.
    for (size_t col = 0; col < FColumns.size(); ++col) {
      for (const TCellKind kind :
           {TCellKind::Text, TCellKind::Number, TCellKind::Date, TCellKind::DateTime, TCellKind::Blank})
        FDataXF[col][static_cast<size_t>(kind)] = FFormats.Of(TRole::Data, kind, FColumns[col].IsText());
    }
    if (setup.footerRowCount > 0) {
      for (size_t col = 0; const size_t position : setup.VisibleColumns()) {
        const TGridColumn& column = setup.columns[position];
        TExportCell cell = FooterCell(FooterText(dataSet, column), FColumns[col].IsText());
        const int xf = FFormats.Of(TRole::Footer, cell.kind, FColumns[col++].IsText(),
                                   column.footer == TFooterKind::Sum);
        FFooters.push_back({std::move(cell.value), xf});
      }
    }
  }

  void StartSheet(int number) {
    if (number > 1) {
      FFile.InsertSheets(0, number, 1);
      FFile.SetActiveSheet(number);
    }
    FFile.SetActiveSheetName(ToUtf16(std::to_string(number)));
    // Replaces the previous sheet's tracker, so that its widest values and tall rows do not carry
    // over.
    FSizes.emplace(FMeasurer, FGridWidths, FFormats.NormalFont());
    for (size_t col = 0; col < FColumns.size(); ++col) {
      const bool text = FColumns[col].IsText();
      // This formats the cells below the records too, as the Blank entry of a text column is also
      // "@".
      if (text) FFile.SetColumnFormat(Col(col), FDataXF[col][static_cast<size_t>(TCellKind::Blank)]);
      FFile.SetCellValueX(
          kTitleRow, Col(col),
          {ToUtf16(FColumns[col].Caption()), FFormats.Of(TRole::Title, TCellKind::Text, text)});
    }
  }

  void WriteRecord(int sheetRow, int record) {
    for (size_t col = 0; col < FColumns.size(); ++col) {
      TExportCell cell = FColumns[col].Cell(record);
      const int xf = FDataXF[col][static_cast<size_t>(cell.kind)];
      FCutTexts += cell.cut;
      // Measured before the next line moves the value out of the cell.
      FSizes->Offer(sheetRow, col, cell, xf);
      FFile.SetCellValueX(sheetRow, Col(col), {std::move(cell.value), xf});
    }
  }

  /// Every sheet shows the figures of all records. Ends the sheet.
  void EndSheet(int sheetRow) {
    for (size_t col = 0; col < FFooters.size(); ++col) {
      const auto& [value, xf] = FFooters[col];
      if (value.Is<double>()) FSizes->OfferFooter(col, {value, TCellKind::Number}, xf);
      FFile.SetCellValueX(sheetRow, Col(col), {value, xf});
    }
    // Comes after the footer is written, because that row is autofitted to its contents, and
    // before the next StartSheet, because it acts on the active sheet.
    FSizes->Apply(FFile, {kTitleRow, kTitleRow + 1, FFooters.empty() ? 0 : sheetRow});
  }

  int CutTexts() const { return FCutTexts; }

 private:
  static int Col(size_t col) { return static_cast<int>(col) + 1; }

  TExcelFile& FFile;
  const ITextMeasurer& FMeasurer;
  TExportFormats FFormats;
  std::vector<TExportColumn> FColumns;
  std::vector<int> FGridWidths;
  std::vector<std::array<int, kCellKindCount>> FDataXF;
  std::vector<std::pair<TVariant, int>> FFooters;
  std::optional<TExportSizes> FSizes;
  int FCutTexts = 0;
};

}  // namespace

TExportOutcome FillGridWorkbook(TExcelFile& file, const TDataSet& dataSet, const TGridSetup& setup,
                                const ITextMeasurer& measurer, const TExportProgress& progress) {
  TGridSheetWriter writer(file, dataSet, setup, measurer);
  int written = 0;
  int number = 0;
  // With no records the loop does not run: the workbook keeps its one empty sheet, without titles,
  // and still counts as written.
  for (const TSheetRecords sheet : SplitIntoSheets(dataSet.RecordCount(), setup.footerRowCount)) {
    writer.StartSheet(++number);
    int row = kTitleRow + 1;
    for (int record = sheet.first; record < sheet.first + sheet.count; ++record, ++row) {
      writer.WriteRecord(row, record);
      if (progress && !progress({++written})) return {};
    }
    // By now the row is just below the last record: 65534 on a full sheet with one footer row.
    writer.EndSheet(row);
  }
  file.SetActiveSheet(1);
  file.SelectSheet(1);
  return {true, writer.CutTexts()};
}

TExportOutcome SaveGridWorkbook(const std::filesystem::path& fileName, const TDataSet& dataSet,
                                const TGridSetup& setup, std::shared_ptr<const ITextMeasurer> measurer,
                                const TExportProgress& progress) {
  TDesktopAdapter adapter(std::move(measurer));
  const std::unique_ptr<TExcelFile> file = adapter.CreateExcelFile();
  file->Connect();
  file->NewFile(1);
  // The measurer was moved into the adapter, so it is taken from there.
  const TExportOutcome outcome = FillGridWorkbook(*file, dataSet, setup, *adapter.TextMeasurer, progress);
  if (!outcome.written) return outcome;
  // The file is made on another thread, so that the progress window keeps answering, and a stop pressed
  // meanwhile still leaves no file.
  std::ostringstream bytes;
  // The task uses locals by reference. The future is declared after the buffer and its destructor
  // waits for the task, so they stay alive even if the progress callback throws.
  std::future<void> saved =
      std::async(std::launch::async, [&] { file->Save(true, fileName, {}, {}, &bytes); });
  bool stopped = false;
  for (bool done = false; !done;) {
    done = saved.wait_for(kSaveInterval) == std::future_status::ready;
    // A stop does not interrupt the save; it is remembered until the task ends. The callback runs
    // at least once, however quick the save.
    if (progress && !progress({dataSet.RecordCount(), true})) stopped = true;
  }
  // Rethrows what Save threw, before the target file is replaced.
  saved.get();
  if (stopped) return {};
  ReplaceFile(fileName, AsBytes(bytes.view()));
  return outcome;
}

}  // namespace vantrel
