#include "app/export/grid_workbook.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "app/export/grid_cells.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"
#include "templates/editor/desktop_adapter.h"

namespace vantrel {
namespace {

// Colours as 0x00BBGGRR, which is how the palette gives them.
constexpr uint32_t kTitleFill = 0xC0C0C0;
constexpr uint32_t kTitleColor = 0x000000;
constexpr uint32_t kFooterColor = 0xFF0000;
constexpr std::u16string_view kTitleFont = u"宋体";
constexpr std::u16string_view kTextFormat = u"@";
constexpr std::u16string_view kGeneralFormat = u"General";
constexpr std::u16string_view kSumFormat = u"#,##0.00";
constexpr int kTitleRow = 1;

enum class TRole { Title, Data, Footer };

/// A date format of the process in Excel's letters.
std::u16string ExcelDateFormat(std::string_view format) {
  return ToUtf16(ReplaceAll(LowerCase(format), "n", "m"));
}

int PaletteIndex(const TExcelFile& file, uint32_t color) {
  for (int index = 1; index <= kPaletteSize; ++index)
    if (file.GetColorPalette(index) == color) return index;
  return 1;
}

/// The formats of one workbook, each made once.
class TExportFormats {
 public:
  explicit TExportFormats(TExcelFile& file) : FFile(file), FBase(file.GetFormat(file.GetColumnFormat(1))) {
    for (TCellBorder* border :
         {&FBase.Borders.Left, &FBase.Borders.Right, &FBase.Borders.Top, &FBase.Borders.Bottom})
      border->Style = TBorderStyle::Thin;
    FBase.WrapText = true;
    FBase.HAlignment = THAlignment::General;
  }

  int Of(TRole role, std::u16string_view numberFormat) {
    const auto [at, isNew] = FMade.try_emplace({role, std::u16string(numberFormat)}, 0);
    if (isNew) at->second = FFile.AddFormat(Make(role, numberFormat));
    return at->second;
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

  /// Of a data cell in a column.
  int Of(TCellKind kind, bool textColumn) {
    switch (kind) {
      case TCellKind::Date:
        return Of(TRole::Data, FDate);
      case TCellKind::DateTime:
        return Of(TRole::Data, FDateTime);
      default:
        return Of(TRole::Data, textColumn ? kTextFormat : kGeneralFormat);
    }
  }

 private:
  TExcelFile& FFile;
  TCellFormat FBase;
  std::u16string FDate = ExcelDateFormat(FormatSettings().ShortDateFormat);
  std::u16string FDateTime = FDate + u" " + ExcelDateFormat(FormatSettings().LongTimeFormat);
  std::map<std::pair<TRole, std::u16string>, int> FMade;
};

/// Writes the sheets one after another.
class TGridSheetWriter {
 public:
  TGridSheetWriter(TExcelFile& file, const TDataSet& dataSet, const TGridSetup& setup)
      : FFile(file), FFormats(file), FColumns(ExportColumns(dataSet, setup)) {
    FDataXF.resize(FColumns.size());
    for (size_t col = 0; col < FColumns.size(); ++col) {
      const bool text = FColumns[col].IsText();
      FTitleXF.push_back(FFormats.Of(TRole::Title, text ? kTextFormat : kGeneralFormat));
      for (const TCellKind kind :
           {TCellKind::Text, TCellKind::Number, TCellKind::Date, TCellKind::DateTime, TCellKind::Blank})
        FDataXF[col][static_cast<size_t>(kind)] = FFormats.Of(kind, text);
    }
    if (setup.footerRowCount > 0) {
      for (const size_t position : setup.VisibleColumns())
        FFooters.push_back({FooterText(dataSet, setup.columns[position]), setup.columns[position].footer});
    }
  }

  void StartSheet(int number) {
    if (number > 1) {
      FFile.InsertSheets(0, number, 1);
      FFile.SetActiveSheet(number);
    }
    FFile.SetActiveSheetName(ToUtf16(std::to_string(number)));
    const TCellFormat columnFormat = FFile.GetFormat(FFile.GetColumnFormat(1));
    for (size_t col = 0; col < FColumns.size(); ++col) {
      if (FColumns[col].IsText()) {
        TCellFormat text = columnFormat;
        text.Format = kTextFormat;
        FFile.SetColumnFormat(Col(col), FFile.AddFormat(text));
      }
      FFile.SetCellValueX(kTitleRow, Col(col), {ToUtf16(FColumns[col].Caption()), FTitleXF[col]});
    }
  }

  void WriteRecord(int sheetRow, int record) {
    for (size_t col = 0; col < FColumns.size(); ++col) {
      TExportCell cell = FColumns[col].Cell(record);
      FFile.SetCellValueX(sheetRow, Col(col),
                          {std::move(cell.value), FDataXF[col][static_cast<size_t>(cell.kind)]});
    }
  }

  /// Every sheet shows the figures of all records.
  void WriteFooter(int sheetRow) {
    for (size_t col = 0; col < FFooters.size(); ++col) {
      const auto& [text, kind] = FFooters[col];
      const bool typed = !FColumns[col].IsText() && std::ranges::count_if(text, IsDigit) <= kExactDigits;
      const std::u16string_view numberFormat =
          FColumns[col].IsText() ? kTextFormat : (kind == TFooterKind::Sum ? kSumFormat : kGeneralFormat);
      if (typed && !text.empty()) {
        FFile.SetCellStringWithFormat(sheetRow, Col(col), ToUtf16(text),
                                      FFormats.Make(TRole::Footer, numberFormat));
      } else {
        FFile.SetCellValueX(
            sheetRow, Col(col),
            {text.empty() ? TVariant() : TVariant(ToUtf16(text)), FFormats.Of(TRole::Footer, numberFormat)});
      }
    }
  }

  bool HasFooter() const { return !FFooters.empty(); }

 private:
  static int Col(size_t col) { return static_cast<int>(col) + 1; }

  TExcelFile& FFile;
  TExportFormats FFormats;
  std::vector<TExportColumn> FColumns;
  std::vector<int> FTitleXF;
  std::vector<std::array<int, kCellKindCount>> FDataXF;
  std::vector<std::pair<std::string, TFooterKind>> FFooters;
};

}  // namespace

bool FillGridWorkbook(TExcelFile& file, const TDataSet& dataSet, const TGridSetup& setup,
                      const TExportProgress& progress) {
  TGridSheetWriter writer(file, dataSet, setup);
  int written = 0;
  int number = 0;
  for (const TSheetRecords sheet : SplitIntoSheets(dataSet.RecordCount(), setup.footerRowCount)) {
    writer.StartSheet(++number);
    int row = kTitleRow + 1;
    for (int record = sheet.first; record < sheet.first + sheet.count; ++record, ++row) {
      writer.WriteRecord(row, record);
      if (progress && !progress(++written)) return false;
    }
    if (writer.HasFooter()) writer.WriteFooter(row);
  }
  file.SetActiveSheet(1);
  file.SelectSheet(1);
  return true;
}

bool SaveGridWorkbook(const std::filesystem::path& fileName, const TDataSet& dataSet, const TGridSetup& setup,
                      const TExportProgress& progress) {
  TDesktopAdapter adapter;
  adapter.AllowOverwritingFiles = true;
  const std::unique_ptr<TExcelFile> file = adapter.CreateExcelFile();
  file->Connect();
  file->NewFile(1);
  if (!FillGridWorkbook(*file, dataSet, setup, progress)) return false;
  file->Save(true, fileName);
  return true;
}

}  // namespace vantrel
