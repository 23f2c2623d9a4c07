/*
 * Spells constants and cell references the way the operand parser reads them. ConstantText picks
 * the spelling by the type of the value, and ArrayText calls it for each element. ReferenceText
 * builds on the text of single coordinates, whose lines count from 0 inside and from 1 in the
 * text.
 */
#include "workbook/formulas/notation/operand_text.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/overloaded.h"
#include "workbook/formulas/cell_errors.h"
#include "workbook/text_routines.h"

namespace vantrel {
namespace {

std::u16string TextOfError(TErrorCode error) {
  const std::optional<std::u16string_view> text = ErrorText(error.code);
  // A code without a text is an error, so no made-up spelling gets into a formula.
  if (!text) Fail(msg::kInvalidErrorCode, std::to_string(error.code));
  return std::u16string(*text);
}

std::u16string NumberText(double number) {
  // Infinity and NaN have no spelling as numbers and are shown as the #NUM! error.
  if (!std::isfinite(number)) return std::u16string(kNumError.text);
  // Upper case matters for the exponent: 1e+20 becomes "1E+20".
  return ToUtf16(UpperCase(fmt::format("{}", number)));
}

std::u16string CoordinateText(const TCorner& corner, TAxis axis) {
  const auto [line, relative] = corner.Along(axis);
  // Column index 27 is passed on as 28 and gives "AB"; row index 6 gives "7".
  return ToUtf16((relative ? "" : "$") +
                 (axis == TAxis::Rows ? std::to_string(line + 1) : ColumnLetters(line + 1)));
}

}  // namespace

std::u16string ConstantText(const TConstant& constant) {
  return std::visit(Overloaded{[](std::monostate) { return std::u16string(u"\"\""); },
                               [](double number) { return NumberText(number); },
                               [](const std::u16string& text) { return Quoted(text, '"'); },
                               [](bool truth) { return ToUtf16(truth ? msg::kTrue : msg::kFalse); },
                               [](TErrorCode error) { return TextOfError(error); }},
                    constant);
}

std::u16string ArrayText(const TArrayConstant& array) {
  std::u16string text = u"{";
  for (size_t index = 0; index < array.values.size(); ++index) {
    // Values lie row by row. With two columns, index 2 starts a new row and gets ";", while 1 and
    // 3 get ",".
    if (index > 0) text += index % array.cols == 0 ? ';' : ',';
    text += ConstantText(array.values[index]);
  }
  return text + u"}";
}

std::u16string CellText(const TCorner& cell) {
  return CoordinateText(cell, TAxis::Cols) + CoordinateText(cell, TAxis::Rows);
}

std::u16string ReferenceText(const TCellReference& cells) {
  // The flag decides, not the size, so an area of one cell stays "B7:B7" and is read back as an
  // area.
  if (!cells.isArea) return CellText(cells.first);
  for (const TAxis axis : {TAxis::Rows, TAxis::Cols}) {
    // With relative ends it is spelled out, so that reading it back gives the same token.
    const bool isFixed =
        !cells.first.Along(Across(axis)).relative && !cells.last.Along(Across(axis)).relative;
    // Rows are tried first, so an area that covers the whole sheet is spelled as rows. A single
    // row needs both ends, "1:1", because "1" alone would be a number.
    if (cells.SpansWhole(Across(axis)) && isFixed)
      return CoordinateText(cells.first, axis) + u":" + CoordinateText(cells.last, axis);
  }
  return CellText(cells.first) + u":" + CellText(cells.last);
}

}  // namespace vantrel
