/*
 * Turns a range of cells into delimited lines, and such lines back into cells. Writing goes
 * through one TRowWriter per call, which quotes a field only when it holds a delimiter, a quote or
 * a line break. Reading passes over the text once, with a view that shrinks from the front as
 * fields and separators are taken; line breaks between quotes stay in their field.
 */
#include "workbook/text/delimited_text.h"

#include <algorithm>
#include <array>

#include "platform/core/text.h"
#include "workbook/text/format_cache.h"

namespace vantrel {
namespace {

constexpr char16_t kQuote = u'"';

class TRowWriter {
 public:
  TRowWriter(const TExcelFile& workbook, char16_t delimiter)
      : FWorkbook(workbook), FFormats(workbook), FDelimiter(delimiter) {}

  // Empty cells still get their delimiter, and the last row its line end: "a", nothing and "c"
  // give a,,c and CR LF.
  void Append(int row, const TXlsCellRange& range, std::u16string& out) {
    for (int col = range.Left; col <= range.Right; ++col) {
      AppendField(FFormats.Render(FWorkbook.GetCellValueX(row, col)), out);
      if (col < range.Right) {
        out += FDelimiter;
      } else {
        out += u"\r\n";
      }
    }
  }

 private:
  void AppendField(std::u16string_view text, std::u16string& out) const {
    const auto special = [&](char16_t c) {
      return c == FDelimiter || c == kQuote || c == u'\r' || c == u'\n';
    };
    if (std::ranges::none_of(text, special)) {
      out += text;
      return;
    }
    out += kQuote;
    // The text say "hi" becomes "say ""hi""".
    for (const char16_t c : text) out.append(c == kQuote ? 2 : 1, c);
    out += kQuote;
  }

  const TExcelFile& FWorkbook;
  TFormatCache FFormats;
  char16_t FDelimiter;
};

// Takes the text between quotes, up to the end when the closing one is missing.
std::u16string TakeQuoted(std::u16string_view& text) {
  std::u16string field;
  for (;;) {
    // The text must start with a quote. For "a""b",c the first pass takes a and leaves "b",c,
    // whose leading quote shows that the pair stood for one quote; the second takes b. The field
    // is a"b, and ,c is left.
    const size_t close = std::min(text.find(kQuote, 1), text.size());
    field += text.substr(1, close - 1);
    text.remove_prefix(std::min(close + 1, text.size()));
    if (!text.starts_with(kQuote)) return field;
    field += kQuote;
  }
}

// What follows a closing quote belongs to the same field, so that neither part is lost.
std::u16string TakeField(std::u16string_view& text, char16_t delimiter) {
  std::u16string field = text.starts_with(kQuote) ? TakeQuoted(text) : u"";
  const std::array ends = {delimiter, u'\r', u'\n'};
  const size_t end = std::ranges::find_first_of(text, ends) - text.begin();
  field += text.substr(0, end);
  text.remove_prefix(end);
  return field;
}

}  // namespace

std::u16string DelimitedText(const TExcelFile& workbook, char16_t delimiter, const TXlsCellRange& range) {
  TRowWriter writer(workbook, delimiter);
  std::u16string text;
  for (int row = range.Top; row <= range.Bottom; ++row) writer.Append(row, range, text);
  return text;
}

void SaveDelimitedText(const TByteSink& sink, const TExcelFile& workbook, char16_t delimiter,
                       const TXlsCellRange& range) {
  constexpr size_t kPieceLength = 1 << 16;
  TRowWriter writer(workbook, delimiter);
  std::u16string piece;
  for (int row = range.Top; row <= range.Bottom; ++row) {
    writer.Append(row, range, piece);
    // Pieces end only between rows, so no character is split before the conversion; the last row
    // sends what is left.
    if (piece.size() < kPieceLength && row < range.Bottom) continue;
    sink(AsBytes(ToCodePage(piece)));
    piece.clear();
  }
}

void SaveDelimitedSheet(const TByteSink& sink, const TExcelFile& workbook, char16_t delimiter) {
  SaveDelimitedText(sink, workbook, delimiter, {1, 1, workbook.GetMaxCol(), workbook.GetMaxRow()});
}

void LoadDelimitedText(std::u16string_view text, TExcelFile& workbook, char16_t delimiter,
                       TCellPosition first, std::span<const TColumnKind> columnKinds) {
  for (TCellPosition cell = first; !text.empty();) {
    if (const char16_t c = text.front(); c == delimiter || c == u'\n' || c == u'\r') {
      // CR is dropped and LF ends the row, so CR LF counts once. An empty field stores nothing:
      // a,,b leaves the middle cell as it was.
      if (c == delimiter) ++cell.Col;
      if (c == u'\n') cell = {cell.Row + 1, first.Col};
      text.remove_prefix(1);
      continue;
    }
    const std::u16string field = TakeField(text, delimiter);
    const size_t column = cell.Col - first.Col;
    // Counted from the first column stored: when that is column 3, a field in column 4 takes
    // columnKinds[1].
    const TColumnKind kind = column < columnKinds.size() ? columnKinds[column] : TColumnKind::Convert;
    if (kind == TColumnKind::Text) workbook.SetCellValue(cell.Row, cell.Col, field);
    if (kind == TColumnKind::Convert) workbook.SetCellString(cell.Row, cell.Col, field);
  }
}

}  // namespace vantrel
