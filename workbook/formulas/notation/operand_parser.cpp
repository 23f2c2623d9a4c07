/*
 * Reads one leaf of a formula's text and returns it as a syntax node: a token id, the bytes behind
 * it and, for 3-D tokens, a span of sheets. Operand tries the possible forms in a fixed order;
 * unquoted sheet prefixes and cells are looked for on a copy of the scanner, so FIn stays put when
 * the text turns out to be something else. The encoder later turns the span into an index and
 * writes it ahead of the node's bytes. Text that leads to another workbook or an add-in throws
 * EForeignReference.
 */
#include "workbook/formulas/notation/operand_parser.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "workbook/formulas/cell_errors.h"
#include "workbook/formulas/formula_text.h"
#include "workbook/formulas/notation/operand_text.h"
#include "workbook/strings/excel_string.h"

namespace vantrel {
namespace {

// A cell, or one end of whole rows or whole columns.
struct TAddress {
  std::optional<TCoordinate> col;
  std::optional<TCoordinate> row;

  bool IsCell() const { return col && row; }
  // Without the test for a column or row, two words that are no addresses would match, and
  // AreaBetween would make the whole sheet of them.
  bool IsLike(const TAddress& other) const {
    return (col || row) && col.has_value() == other.col.has_value() &&
           row.has_value() == other.row.has_value();
  }
};

// Takes "$AB" or "$12" off the front of a word.
std::optional<TCoordinate> TakeCoordinate(std::u16string_view& word, TAxis axis) {
  const bool isRow = axis == TAxis::Rows;
  const bool absolute = word.starts_with('$');
  int number = 0;
  size_t end = absolute;
  for (; end < word.size() && (isRow ? IsDigit(word[end]) : IsAsciiLetter(word[end])); ++end) {
    // Letters count in base 26 from A = 1, so "AB" gives 1 * 26 + 2 = 28 and the index 27.
    number = isRow ? number * 10 + (word[end] - '0') : number * 26 + (AsciiUpper(word[end]) - 'A' + 1);
    // Tested after each character, so a long word is given up before the number can overflow.
    if (number > MaxLine(axis) + 1) return std::nullopt;
  }
  // A word without fitting characters, a lone "$" and row 0 end here, with `word` unchanged for
  // the next attempt.
  if (number == 0) return std::nullopt;
  word.remove_prefix(end);
  return TCoordinate{number - 1, !absolute};
}

// Empty when the next word is something else.
TAddress ReadAddress(TFormulaScanner& in) {
  std::u16string_view word = in.Word();
  // Braces are evaluated from left to right, so the column is taken off the word before the row.
  const TAddress address{TakeCoordinate(word, TAxis::Cols), TakeCoordinate(word, TAxis::Rows)};
  // The whole word must be used up: "B7x" is no cell. A "(" or "!" behind it makes it the name of
  // a function or a sheet.
  return word.empty() && in.Peek() != '(' && in.Peek() != '!' ? address : TAddress();
}

TCellReference AreaBetween(const TAddress& first, const TAddress& last) {
  // "B:D" has no rows, so they run from 0 to kMaxRow; "2:5" gets the columns 0 to kMaxCol.
  TCellReference area{{first.row.value_or(TCoordinate{0}), first.col.value_or(TCoordinate{0})},
                      {last.row.value_or(TCoordinate{kMaxRow}), last.col.value_or(TCoordinate{kMaxCol})},
                      true};
  area.Normalize();
  return area;
}

// Reads nothing unless a cell, an area, rows or columns come next. Blanks around the colon of an area are
// passed over, so that "I1 : B1:C3" is read as the text that it is shown as, "B1:I1:C3".
std::optional<TCellReference> ReadCells(TFormulaScanner& in) {
  TFormulaScanner afterFirst = in;
  const TAddress first = ReadAddress(afterFirst);
  if (TFormulaScanner afterLast = afterFirst; (afterLast.SkipBlanks(), afterLast.Accept(u":"))) {
    afterLast.SkipBlanks();
    // Both ends must be of one kind. "A1:B" yields only the cell A1 and leaves the colon unread.
    if (const TAddress last = ReadAddress(afterLast); first.IsLike(last)) {
      in = afterLast;
      return AreaBetween(first, last);
    }
  }
  // A lone "B" or "12" is no cell, but may still be a name or a number.
  if (!first.IsCell()) return std::nullopt;
  in = afterFirst;
  const TCorner cell{*first.row, *first.col};
  return TCellReference{cell, cell};
}

TSyntaxNode NumberNode(double number) {
  // Whole numbers up to 65535 fit the two bytes of an Int token; 65536 or 1.5 takes the eight
  // bytes of a Num.
  if (number <= std::numeric_limits<uint16_t>::max() && number == std::floor(number))
    return {TPtg::Int, ByteWriter().U16(static_cast<uint16_t>(number)).Release()};
  return {TPtg::Num, ByteWriter().F64(number).Release()};
}

TSyntaxNode StringNode(std::u16string_view text) {
  ByteWriter data;
  TExcelString::CreateFromText(text).SaveToStream(data, TStrLenLength::Byte);
  return {TPtg::Str, data.Release()};
}

// In the form that reference operators take, too.
TSyntaxNode LostReferenceNode(std::optional<TSpan> sheets) {
  constexpr size_t kUnusedSize = 4;
  return {sheets ? TPtg::RefErr3d : TPtg::RefErr, TBytes(kUnusedSize), sheets};
}

TSyntaxNode ArrayNode(const TArrayConstant& array) {
  // The token holds only filler; the values go into `extra`, which the encoder collects apart from
  // the tokens.
  constexpr size_t kUnusedSize = 7;
  ByteWriter extra;
  array.Write(extra);
  return {.ptg = TPtg::Array, .data = TBytes(kUnusedSize), .extra = extra.Release()};
}

}  // namespace

TSyntaxNode TOperandParser::Operand() {
  if (FIn.Peek() == '{') return ArrayNode(FIn.ArrayConstant());
  // Has to come before the test for "[", which would reject "[0]!" as another workbook.
  if (FIn.Accept(kThisWorkbook)) return QualifiedName(kWorkbookScope);
  if (FIn.Peek() == '[') FailForeign(u"[");
  if (const std::optional<TSpan> sheets = SheetPrefix()) return OnSheets(*sheets);
  // Cells come before constants, or the rows "1:3" would be read as the number 1.
  if (const std::optional<TCellReference> cells = ReadCells(FIn)) return ReferenceNode(*cells, std::nullopt);
  if (const std::optional<TConstant> constant = FIn.Constant()) return ConstantNode(*constant);
  return Name(FSheet);
}

std::optional<TSpan> TOperandParser::SheetPrefix() {
  if (FIn.Peek() == '\'') {
    const std::u16string text = FIn.QuotedText();
    FIn.Expect(u"!");
    return FindSheets(text);
  }
  TFormulaScanner ahead = FIn;
  std::u16string text(ahead.Word());
  // In "A1:Data!B2" the colon is an operator, in "Jan:Dec!B2" it is not.
  if (ahead.Peek() == ':' && FWorkbook.SheetIndexByName(text) && ahead.Accept(u":"))
    text.append(u":").append(ahead.Word());
  // No "!" means no prefix. With a sheet called "B1", the text "B1:C3" gets this far and is then
  // read as an area, since only the copy has moved.
  if (text.empty() || !ahead.Accept(u"!")) return std::nullopt;
  FIn = ahead;
  return FindSheets(text);
}

TSpan TOperandParser::FindSheets(std::u16string_view text) const {
  if (const std::optional<int> sheet = FWorkbook.SheetIndexByName(text)) return {*sheet, *sheet};
  if (const size_t colon = text.find(':'); colon != text.npos) {
    const std::optional<int> first = FWorkbook.SheetIndexByName(text.substr(0, colon));
    const std::optional<int> last = FWorkbook.SheetIndexByName(text.substr(colon + 1));
    // The sheets may be given in either order: indexes 4 and 2 become the span 2 to 4.
    if (first && last) return {std::min(*first, *last), std::max(*first, *last)};
  }
  const bool isPath = text.find_first_of(u"[\\/") != text.npos;
  if (isPath || FWorkbook.ExternalRefs.HasExternBook(text)) FailForeign(text);
  Fail(msg::kInvalidSheet, text);
}

TSyntaxNode TOperandParser::OnSheets(TSpan sheets) {
  if (FIn.Accept(kRefError.text)) return LostReferenceNode(sheets);
  if (const std::optional<TCellReference> cells = ReadCells(FIn)) return ReferenceNode(*cells, sheets);
  // A name belongs to one sheet at most, so a span of several can only stand before cells or a
  // lost reference.
  if (sheets.Size() > 1) FIn.FailUnexpected();
  return QualifiedName(sheets.first);
}

TSyntaxNode TOperandParser::ReferenceNode(TCellReference cells, std::optional<TSpan> sheets) const {
  // A defined name gets absolute 3-D references only: "B7" becomes $B$7 on the home sheet.
  // TNameRecord finds its cells only through such a 3-D reference.
  if (FKind == TFormulaKind::Name) {
    for (TCorner* corner : {&cells.first, &cells.last}) corner->row.relative = corner->col.relative = false;
    sheets = sheets.value_or(HomeSheet());
  }
  ByteWriter data;
  cells.Append(data);
  if (sheets) return {cells.isArea ? TPtg::Area3d : TPtg::Ref3d, data.Release(), sheets};
  return {cells.isArea ? TPtg::Area : TPtg::Ref, data.Release()};
}

TSyntaxNode TOperandParser::ConstantNode(const TConstant& constant) const {
  if (const auto* number = std::get_if<double>(&constant)) return NumberNode(*number);
  if (const auto* text = std::get_if<std::u16string>(&constant)) return StringNode(*text);
  if (const auto* truth = std::get_if<bool>(&constant)) return {TPtg::Bool, {*truth}};
  const uint8_t error = std::get<TErrorCode>(constant).code;
  if (error != kRefError.code) return {TPtg::Err, {error}};
  if (FIn.AtWord() || FIn.Peek() == '#') FailForeign(kRefError.text);  // it stands for a deleted sheet
  // A lost reference becomes a reference token, not an Err constant, and in a defined name it is
  // 3-D like the others.
  return LostReferenceNode(FKind == TFormulaKind::Name ? std::optional(HomeSheet()) : std::nullopt);
}

TSyntaxNode TOperandParser::Name(int sheet) {
  if (!FIn.AtWord()) FIn.FailUnexpected();
  const std::u16string_view word = FIn.Word();
  const bool isCalled = FIn.Peek() == '(';
  if (isCalled && FWorkbook.ExternalRefs.HasAddInFunction(word))
    throw EForeignReference(Format(msg::kFunctionNotFound, word, FIn.Text()));
  // The lookup prefers the name of `sheet` to that of the workbook. Unknown names fail here; none
  // are added.
  const std::optional<int> index = FWorkbook.DefinedNames.FindFrom(sheet, word);
  if (!index) Fail(isCalled ? msg::kFunctionNotFound : msg::kUnexpectedIdentifier, word, FIn.Text());
  // The name at index 4 is written as 5, followed by two zero bytes.
  return {TPtg::Name, ByteWriter().U16(*index + 1).U16(0).Release()};
}

TSyntaxNode TOperandParser::QualifiedName(int sheet) {
  // Takes over the bytes that Name has made; with kNoSheet as the span, the encoder puts an index
  // before them that stands for no particular sheet.
  return {TPtg::NameX, Name(sheet).data, TSpan{TExternRef::kNoSheet, TExternRef::kNoSheet}};
}

void TOperandParser::FailForeign(std::u16string_view text) const {
  throw EForeignReference(Format(msg::kUnexpectedIdentifier, text, FIn.Text()));
}

}  // namespace vantrel
