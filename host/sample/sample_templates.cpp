#include "host/sample/sample_templates.h"

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <regex>
#include <set>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "host/sample/emblem.h"
#include "platform/core/files.h"
#include "platform/core/numbers.h"
#include "platform/core/text.h"
#include "workbook/adapter.h"
#include "workbook/text_routines.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

constexpr std::u16string_view kFontName = u"宋体";
constexpr std::u16string_view kDeleteRow = u"...delete row...";
constexpr std::u16string_view kPageBreak = u"...page break...";
constexpr int kTitleHeight = 42 * 20;  // twentieths of a point
constexpr int kNoteLineHeight = 13 * 20;

/// Colours set into the palette, at positions that the default formats do not use.
struct TPaletteColour {
  int index;
  uint32_t bgr;
};
constexpr TPaletteColour kTitleColour = {49, 0x64381F};
constexpr TPaletteColour kHeadFill = {50, 0xF1E6DC};
constexpr TPaletteColour kGroupFill = {51, 0xF2F2F2};
constexpr TPaletteColour kNoteColour = {52, 0x595959};
constexpr TPaletteColour kLineColour = {53, 0xA6A6A6};

/// The number formats of the cell kinds.
const std::map<std::string, std::u16string, std::less<>> kNumberFormats = {
    {"text", u"General"},         {"date", u"yyyy-mm-dd"},     {"time", u"yyyy-mm-dd hh:mm:ss"},
    {"amount", u"#,##0.00"},      {"count", u"#,##0"},         {"decimal", u"0.00"},
    {"head", u"General"},         {"trades", u"#,##0\" 笔\""}, {"clients", u"#,##0\" 户\""},
    {"entries", u"#,##0\" 条\""},
};
const std::set<std::string, std::less<>> kModifiers = {"group", "total", "wrap", "center"};

/// The hidden sheet of captions that coded cells look up, by "FIELD|code".
constexpr std::u16string_view kCaptionSheet = u"代码";

/// The subtotals that a band's column can have, by the first argument of SUBTOTAL.
const std::map<std::string, int, std::less<>> kSubtotals = {
    {"AVERAGE", 1}, {"COUNT", 2}, {"MAX", 4}, {"MIN", 5}, {"SUM", 9},
};

struct TRows {
  int top;
  int bottom;
};

/// Draws one template, line by line, on the first sheet of a new workbook.
class TTemplateDrawing {
 public:
  TTemplateDrawing(TExcelFile& book, const std::vector<TCodeCaption>& captions)
      : FBook(book), FCaptions(captions) {}

  void Line(std::string_view line);
  void Finish();

 private:
  void Columns(std::string_view widths);
  void Title(std::string_view text);
  void Spanning(std::string_view style, std::string_view text);
  void Row(std::string_view cells);
  void Cell(int col, std::string_view cell);
  void CodedCell(int col, std::string_view style, std::string_view tag);
  void CaptionSheet();
  std::u16string Formula(int col, std::string_view formula) const;
  void OpenBand(std::string_view name);
  void CloseBand();
  void Marker(std::u16string_view mark);
  int Format(std::string_view style);
  void NeedColumns() const;

  TExcelFile& FBook;
  const std::vector<TCodeCaption>& FCaptions;
  int FRow = 0;
  int FColumns = 0;
  /// Coded cells keep their codes in hidden columns after the others, as many as a row needs.
  int FCodeColumns = 0;
  int FRowCodeColumns = 0;
  std::vector<int> FWidths;
  bool FLandscape = false;
  std::map<std::string, int, std::less<>> FFormats;
  std::vector<std::pair<std::string, int>> FOpenBands;
  std::map<std::string, TRows, std::less<>> FClosedBands;
};

void TTemplateDrawing::Line(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.starts_with("--")) return;
  const size_t space = line.find(' ');
  const std::string_view keyword = line.substr(0, space);
  const std::string_view rest = space == line.npos ? std::string_view() : Trim(line.substr(space));
  if (keyword == "sheet") {
    FBook.SetActiveSheetName(ToUtf16(rest));
  } else if (keyword == "columns") {
    Columns(rest);
  } else if (keyword == "landscape") {
    FLandscape = true;
  } else if (keyword == "title") {
    Title(rest);
  } else if (keyword == "note") {
    Spanning("note", rest);
  } else if (keyword == "blank") {
    ++FRow;
  } else if (keyword == "row") {
    Row(rest);
  } else if (keyword == "band") {
    OpenBand(rest);
  } else if (keyword == "end") {
    CloseBand();
  } else if (keyword == "break") {
    Marker(kPageBreak);
  } else {
    throw Exception(fmt::format("unknown keyword \"{}\"", keyword));
  }
}

void TTemplateDrawing::Columns(std::string_view widths) {
  for (const std::string_view width : Split(widths, " ")) {
    if (width.empty()) continue;
    const std::optional<int> characters = ParseWhole<int>(width);
    if (!characters || *characters < 1 || *characters > 255)
      throw Exception(fmt::format("\"{}\" is no width", width));
    FWidths.push_back(*characters);
    FBook.SetColumnWidth(static_cast<int>(FWidths.size()), FWidths.back() * 256);
  }
  FColumns = static_cast<int>(FWidths.size());
  if (FColumns == 0 || FColumns > 26) throw Exception("give from 1 to 26 column widths");
}

void TTemplateDrawing::NeedColumns() const {
  if (FColumns == 0) throw Exception("the columns come first");
}

/// The title spans the columns, with the emblem at its left.
void TTemplateDrawing::Title(std::string_view text) {
  Spanning("title", text);
  FBook.SetRowHeight(FRow, kTitleHeight);
  // A column is about 7 pixels a character and 5 more; a row 96 / 72 pixels a point.
  const double columnPixels = FWidths[0] * 7 + 5;
  const double rowPixels = kTitleHeight / 20.0 * 96 / 72;
  const auto dx = [&](double pixels) { return static_cast<int>(pixels / columnPixels * 1024); };
  const auto dy = [&](double pixels) { return static_cast<int>(pixels / rowPixels * 255); };
  const double top = (rowPixels - kEmblemSize) / 2;
  FBook.AddImage(EmblemPng(), imgPng,
                 {.Col1 = 1,
                  .Dx1 = dx(4),
                  .Row1 = FRow,
                  .Dy1 = dy(top),
                  .Col2 = 1,
                  .Dx2 = dx(4 + kEmblemSize),
                  .Row2 = FRow,
                  .Dy2 = dy(top + kEmblemSize),
                  .Name = u"徽标"},
                 TPictureAnchorType::MoveOnly);
}

/// Text merged across the columns. A spreadsheet does not fit the height of merged cells to their text, so
/// a note gets as many lines as its text needs: a Chinese character is about two characters wide.
void TTemplateDrawing::Spanning(std::string_view style, std::string_view text) {
  NeedColumns();
  ++FRow;
  const std::u16string wide = ToUtf16(text);
  FBook.SetCellValue(FRow, 1, wide);
  for (int col = 1; col <= FColumns; ++col) FBook.SetCellFormat(FRow, col, Format(style));
  FBook.MergeCells(FRow, 1, FRow, FColumns);
  if (style != "note") return;
  double characters = 0;
  for (const char16_t c : wide) characters += c >= 0x2E80 ? 2 : 1;
  const int lines = static_cast<int>(characters / std::accumulate(FWidths.begin(), FWidths.end(), 0)) + 1;
  FBook.SetRowHeight(FRow, lines * kNoteLineHeight);
}

void TTemplateDrawing::Row(std::string_view cells) {
  NeedColumns();
  ++FRow;
  FRowCodeColumns = 0;
  const std::vector<std::string_view> parts = Split(cells, "|");
  if (static_cast<int>(parts.size()) > FColumns)
    throw Exception(fmt::format("{} cells in a row of {} columns", parts.size(), FColumns));
  for (int col = 1; col <= static_cast<int>(parts.size()); ++col) Cell(col, Trim(parts[col - 1]));
}

/// "style words: content", where a content of "<" joins the cell to the one before it.
void TTemplateDrawing::Cell(int col, std::string_view cell) {
  static const std::regex styled("([a-z ]+):(?: (.*))?");
  std::string_view style = "text";
  std::match_results<std::string_view::const_iterator> match;
  if (std::regex_match(cell.begin(), cell.end(), match, styled)) {
    style = Trim(std::string_view(match[1].first, match[1].second));
    cell = match[2].matched ? Trim(std::string_view(match[2].first, match[2].second)) : std::string_view();
  }
  if (cell == "<") {
    if (col == 1) throw Exception("the first cell cannot join the one before it");
    const TXlsCellRange left = FBook.GetCellMergedBounds(FRow, col - 1);
    FBook.SetCellFormat(FRow, col, FBook.GetCellFormat(FRow, col - 1));
    FBook.MergeCells(FRow, left.Left, FRow, col);
    return;
  }
  std::vector<std::string_view> words = Split(style, " ");
  if (const auto code = std::ranges::find(words, "code"); code != words.end()) {
    words.erase(code);
    CodedCell(col, fmt::format("{}", fmt::join(words, " ")), cell);
    return;
  }
  FBook.SetCellFormat(FRow, col, Format(style));
  if (cell.starts_with("=")) {
    FBook.SetCellFormula(FRow, col, Formula(col, cell));
  } else if (!cell.empty()) {
    FBook.SetCellValue(FRow, col, ToUtf16(cell));
  }
}

/// The tag goes into a hidden column, and the cell shows the caption of its code, or the code itself where
/// there is none.
void TTemplateDrawing::CodedCell(int col, std::string_view style, std::string_view tag) {
  static const std::regex fieldTag(R"(##\w+##(\w+))");
  std::match_results<std::string_view::const_iterator> match;
  if (!std::regex_match(tag.begin(), tag.end(), match, fieldTag))
    throw Exception("a coded cell holds a field");
  const std::string field = UpperCase(match.str(1));
  if (std::ranges::find(FCaptions, field, &TCodeCaption::field) == FCaptions.end())
    throw Exception(fmt::format("{} has no captions", field));
  if (FCodeColumns == 0) CaptionSheet();  // before the first formula that refers to it
  const int codeColumn = FColumns + ++FRowCodeColumns;
  if (codeColumn > 26) throw Exception("the codes need more than 26 columns");
  FCodeColumns = std::max(FCodeColumns, FRowCodeColumns);
  FBook.SetCellFormat(FRow, codeColumn, Format("text"));
  FBook.SetCellValue(FRow, codeColumn, ToUtf16(tag));
  const std::string key = fmt::format("\"{}|\"&{}{}", field, ColumnLetters(codeColumn), FRow);
  const std::string table = fmt::format("'{}'!$A$1:$B${}", ToUtf8(kCaptionSheet), FCaptions.size());
  FBook.SetCellFormat(FRow, col, Format(style));
  FBook.SetCellFormula(
      FRow, col,
      ToUtf16(fmt::format("=IF(ISNA(MATCH({0},'{1}'!$A$1:$A${2},0)),{3}{4},VLOOKUP({0},{5},2,FALSE))", key,
                          ToUtf8(kCaptionSheet), FCaptions.size(), ColumnLetters(codeColumn), FRow, table)));
}

/// FUNCTION(band) or FUNCTION(band, COLUMN) is the subtotal of the band's rows in the cell's column or the
/// one given. It reaches from the row above the band to the deleted row below it, so that it holds however
/// many copies the band gets, and none. Any other formula stands as written, with {row} for its own row.
std::u16string TTemplateDrawing::Formula(int col, std::string_view formula) const {
  static const std::regex subtotal(R"(=([A-Z]+)\((\w+)(?:, *([A-Z]))?\))");
  std::match_results<std::string_view::const_iterator> match;
  if (std::regex_match(formula.begin(), formula.end(), match, subtotal) &&
      kSubtotals.contains(match.str(1))) {
    const auto band = FClosedBands.find(match.str(2));
    if (band == FClosedBands.end()) throw Exception(fmt::format("no band {} ends above", match.str(2)));
    const std::string column = match[3].matched ? match.str(3) : ColumnLetters(col);
    return ToUtf16(fmt::format("=SUBTOTAL({},{}{}:{}{})", kSubtotals.find(match.str(1))->second, column,
                               band->second.top - 1, column, band->second.bottom));
  }
  return ToUtf16(ReplaceAll(formula, "{row}", std::to_string(FRow)));
}

void TTemplateDrawing::OpenBand(std::string_view name) {
  if (!std::regex_match(std::string(name), std::regex(R"(\w+)"))) throw Exception("a band needs a name");
  FOpenBands.emplace_back(name, FRow + 1);
}

/// The band ends with the row that the subtotals below reach into, which the report deletes.
void TTemplateDrawing::CloseBand() {
  if (FOpenBands.empty()) throw Exception("no band to end");
  const auto [name, top] = FOpenBands.back();
  FOpenBands.pop_back();
  if (FRow < top) throw Exception(fmt::format("band {} has no rows", name));
  if (top == 1) throw Exception(fmt::format("band {} needs a row above it", name));
  FBook.AddRange({ToUtf16("__" + name + "__"),
                  ToUtf16(fmt::format("='{}'!$A${}:${}${}", ToUtf8(FBook.GetActiveSheetName()), top,
                                      ColumnLetters(FColumns), FRow))});
  Marker(kDeleteRow);
  FClosedBands[name] = {top, FRow};
}

void TTemplateDrawing::Marker(std::u16string_view mark) {
  NeedColumns();
  ++FRow;
  FBook.SetCellValue(FRow, 1, mark);
}

/// The main band holds every row, the page is one page wide, and its foot counts the pages.
void TTemplateDrawing::Finish() {
  if (!FOpenBands.empty()) throw Exception(fmt::format("band {} does not end", FOpenBands.back().first));
  NeedColumns();
  FBook.AddRange({u"__MAIN__", ToUtf16(fmt::format("='{}'!$A$1:${}${}", ToUtf8(FBook.GetActiveSheetName()),
                                                   ColumnLetters(FColumns + FCodeColumns), FRow))});
  for (int col = FColumns + 1; col <= FColumns + FCodeColumns; ++col) FBook.SetColumnHidden(col, true);
  // Of the options of the page setup: the orientation, and whether the printer settings are missing.
  constexpr int kPortrait = 0x02;
  constexpr int kNoPrinterSettings = 0x04;
  constexpr int kA4 = 9;
  const int options = FBook.GetPrintOptions() & ~(kPortrait | kNoPrinterSettings);
  FBook.SetPrintOptions(FLandscape ? options : options | kPortrait);
  FBook.SetPrintPaperSize(kA4);
  FBook.SetPrintToFit(true);
  FBook.SetPrintNumberOfHorizontalPages(1);
  FBook.SetPrintNumberOfVerticalPages(0);
  FBook.SetPageHeader(u"&L云杉基金管理有限公司&R&A");
  FBook.SetPageFooter(u"&C第 &P 页，共 &N 页");
  FBook.SetShowGridLines(false);
}

void TTemplateDrawing::CaptionSheet() {
  FBook.InsertSheets(0, 2, 1);
  FBook.SetActiveSheet(2);
  FBook.SetActiveSheetName(kCaptionSheet);
  for (size_t i = 0; i < FCaptions.size(); ++i) {
    const TCodeCaption& caption = FCaptions[i];
    FBook.SetCellValue(static_cast<int>(i) + 1, 1, ToUtf16(caption.field + "|" + caption.code));
    FBook.SetCellValue(static_cast<int>(i) + 1, 2, ToUtf16(caption.caption));
  }
  FBook.SetActiveSheetVisible(TXlsSheetVisible::Hidden);
  FBook.SetActiveSheet(1);
  FBook.SelectSheet(1);
}

/// The format of some style words: a kind of cell ("text" when none is given), and modifiers.
int TTemplateDrawing::Format(std::string_view style) {
  if (const auto found = FFormats.find(style); found != FFormats.end()) return found->second;
  TCellFormat format = FBook.GetFormat(0);
  format.Font.Name = kFontName;
  format.Font.Size20 = 10 * 20;
  format.VAlignment = TVAlignment::Center;
  const TCellBorder line = {TBorderStyle::Thin, kLineColour.index};
  if (style == "title") {
    format.Font.Size20 = 18 * 20;
    format.Font.Style = kFontBold;
    format.Font.ColorIndex = kTitleColour.index;
    format.HAlignment = THAlignment::Center;
  } else if (style == "note") {
    format.Font.Size20 = 9 * 20;
    format.Font.ColorIndex = kNoteColour.index;
    format.WrapText = true;
  } else {
    format.Borders = {.Left = line, .Right = line, .Top = line, .Bottom = line};
    bool kind = false;
    for (const std::string_view word : Split(style, " ")) {
      if (word.empty()) continue;
      if (const auto number = kNumberFormats.find(word); number != kNumberFormats.end()) {
        if (kind) throw Exception(fmt::format("\"{}\" has two kinds", style));
        kind = true;
        format.Format = number->second;
      } else if (!kModifiers.contains(word)) {
        throw Exception(fmt::format("unknown style \"{}\"", word));
      }
      if (word == "head") {
        format.Font.Style = kFontBold;
        format.FillPattern = kSolidFill;
        format.FillFgColor = kHeadFill.index;
        format.HAlignment = THAlignment::Center;
        format.WrapText = true;
      } else if (word == "group") {
        format.Font.Style = kFontBold;
        format.FillPattern = kSolidFill;
        format.FillFgColor = kGroupFill.index;
      } else if (word == "total") {
        format.Font.Style = kFontBold;
        format.Borders.Top = {TBorderStyle::Medium, kTitleColour.index};
      } else if (word == "wrap") {
        format.WrapText = true;
      } else if (word == "center") {
        format.HAlignment = THAlignment::Center;
      }
    }
  }
  return FFormats[std::string(style)] = FBook.AddFormat(format);
}

void WriteTemplate(TExcelAdapter& adapter, const fs::path& source, const fs::path& target,
                   const std::vector<TCodeCaption>& captions) {
  const std::unique_ptr<TExcelFile> book = adapter.CreateExcelFile();
  book->Connect();
  book->NewFile(1);
  for (const TPaletteColour& colour : {kTitleColour, kHeadFill, kGroupFill, kNoteColour, kLineColour})
    book->SetColorPalette(colour.index, colour.bgr);
  TTemplateDrawing drawing(*book, captions);
  const std::string text = ReadTextFile(source);
  int number = 0;
  try {
    for (const std::string_view line : Split(text, "\n")) {
      ++number;
      drawing.Line(line);
    }
    number = 0;
    drawing.Finish();
  } catch (const Exception& error) {
    throw Exception(
        fmt::format("{}{}: {}", source.string(), number ? fmt::format(":{}", number) : "", error.what()));
  }
  book->Save(true, target);
}

}  // namespace

void WriteTemplates(const fs::path& sources, const fs::path& target,
                    const std::vector<TCodeCaption>& captions) {
  std::set<fs::path> files;
  for (const fs::directory_entry& file : fs::directory_iterator(sources)) {
    if (file.path().extension() == ".txt") files.insert(file);
  }
  TXLSAdapter adapter;
  for (const fs::path& file : files)
    WriteTemplate(adapter, file, target / file.stem().replace_extension(".xls"), captions);
}

}  // namespace vantrel
