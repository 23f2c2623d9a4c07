#include "templates/tags/tag_values.h"

#include <limits>

#include "platform/core/overloaded.h"
#include "templates/marks.h"
#include "templates/messages.h"
#include "templates/tags/arithmetic.h"
#include "workbook/date_serials.h"
#include "workbook/text_routines.h"

namespace vantrel {
namespace {

// Each dimension takes one index, or its low bound when none is left. An element may be an array again.
// A method's arguments are no indexes, so an array that it returns gives its first element.
TVariant ElementOf(TVariant value, const TMemberTag& tag) {
  if (!value.IfArray()) return value;
  const bool isMethod = std::holds_alternative<const TComponent::TMethod*>(tag.member);
  std::vector<std::string_view> indexes = Split(isMethod ? std::string_view() : tag.args, mark::kProperty);
  if (indexes.back().empty()) indexes.pop_back();
  size_t dimensions = 0;
  while (const TVariantArray* array = value.IfArray()) {
    int64_t position = 0;
    int64_t stride = 1;
    for (const auto& [low, high] : array->dimensions) {
      const int64_t index = dimensions < indexes.size() ? StrToInt(indexes[dimensions]) : low;
      CheckIndex(index, tag.name, low, high);
      position += (index - low) * stride;
      stride *= high - low + 1;
      ++dimensions;
    }
    value = TVariant(array->elements.at(position));
  }
  if (indexes.size() > dimensions) Fail(msg::kTooManyIndexes, tag.name, dimensions);
  return value;
}

void AppendRuns(TRTFRunList& runs, const TOneBandValue& piece, size_t offset, size_t length) {
  for (const TRTFRun& run : piece.Runs) {
    const size_t position = offset + run.FirstChar;
    if (run.FirstChar < length && position <= std::numeric_limits<uint16_t>::max())
      runs.push_back({static_cast<uint16_t>(position), run.FontIndex});
  }
}

}  // namespace

TVariant ReadField(const TFieldTag& tag) {
  TVariant value = tag.field->GetValue();
  if (tag.isMemo) {
    value = ReplaceAll(value.AsText(), "\r", "");
  } else if (tag.isDateTime && !value.IsText()) {  // an embedded database may hold any text in a date column
    value = value.HasValue() ? TDateTime{tag.field->AsFloat()} : TVariant();
  }
  return value;
}

TVariant ReadMember(const TMemberTag& tag, TCustomTemplateReport& report) {
  try {
    return std::visit(Overloaded{[](const TVariant& value) { return value; },
                                 [&](const TComponent::TProperty* property) {
                                   return report.GetDataModuleVariantProp(*property);
                                 },
                                 [&](const TComponent::TMethod* method) {
                                   return report.CallDataModuleMethod(*method, tag.args);
                                 }},
                      tag.member);
  } catch (const std::exception&) {
    Fail(msg::kPropertyFailed, tag.name);
  }
}

TVariant TTagValues::GetCellValue(const TBandValue& pieces, TRTFRunList& runs) const {
  runs.clear();
  if (pieces.size() == 1 && pieces[0].Runs.empty()) return GetPieceValue(pieces[0]);
  std::u16string text;
  for (const TOneBandValue& piece : pieces) {
    TVariant value = GetPieceValue(piece);
    const std::u16string part = value.AsWideText();
    AppendRuns(runs, piece, text.size(), part.size());
    if (pieces.size() == 1) return value;
    text += part;
  }
  return text;
}

void TTagValues::FitToCell(TVariant& value) const {
  if (const auto* date = value.If<TDateTime>()) {
    value = ExcelDateCell(*date, FDates1904);
  } else {
    NumberToCell(value);
  }
}

TVariant TTagValues::GetPieceValue(const TOneBandValue& piece) const {
  TVariant value = std::visit([this](const auto& content) { return ValueOf(content); }, piece.Content);
  if (FReport.OnGetCellValue && (piece.If<TFieldTag>() || piece.If<TMemberTag>())) {
    if (piece.If<TFieldTag>() && value.Is<TDateTime>()) FitToCell(value);
    FReport.OnGetCellValue(piece.Text, value);
  }
  FitToCell(value);
  return value;
}

TVariant TTagValues::ValueOf(const TTag& tag) const {
  return std::visit(
      Overloaded{[](const TLiteral& literal) { return literal.value; },
                 [](const TFieldTag& field) { return field.dataSet->Eof() ? TVariant() : ReadField(field); },
                 [](const TDataSetTag&) { return TVariant(); },
                 [this](const TMemberTag& member) { return ElementOf(ReadMember(member, FReport), member); }},
      tag);
}

TVariant TTagValues::ValueOf(const TExpression& expression) const {
  ArrayOfVariant stack;
  for (const auto& item : expression) {
    if (const auto* operand = std::get_if<TTag>(&item)) {
      // A field without a value is unknown, which is not 0.
      const bool isField = std::holds_alternative<TFieldTag>(*operand);
      if (stack.emplace_back(ValueOf(*operand)).IsEmpty() && isField) stack.back() = Null;
    } else {
      const TVariant right = std::move(stack.back());
      stack.pop_back();
      stack.back() = Calculate(stack.back(), std::get<TOperator>(item), right);
    }
  }
  return std::move(stack.back());
}

}  // namespace vantrel
