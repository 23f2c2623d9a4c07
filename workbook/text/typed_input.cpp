/*
 * Tries a text as a number, then as a boolean, then as a date, and stores the first reading that
 * succeeds, or else the text itself. The order matters: what could be both a number and a date
 * becomes a number and leaves the number format alone.
 */
#include "workbook/text/typed_input.h"

#include <algorithm>

#include "platform/core/format_settings.h"
#include "workbook/messages.h"

namespace vantrel {
namespace {

// Unchanged unless the separators part the whole digits in threes: "1,2" is not twelve.
std::string RemoveThousandSeparators(std::string_view text) {
  constexpr size_t kGroupLength = 3;
  const std::string_view separator(&FormatSettings().ThousandSeparator, 1);
  const size_t point = std::min(text.find(FormatSettings().DecimalSeparator), text.size());
  std::string_view whole = text.substr(0, point);
  if (whole.starts_with('-') || whole.starts_with('+')) whole.remove_prefix(1);
  const std::vector<std::string_view> groups = Split(whole, separator);
  // With a comma as separator, "1,234,567.5" passes and loses its commas, while "1234,567" and
  // "1.234,567" stay whole.
  const bool grouped = text.find(separator, point) == std::string_view::npos && !groups.front().empty() &&
                       groups.front().size() <= kGroupLength &&
                       std::all_of(groups.begin() + 1, groups.end(),
                                   [](std::string_view group) { return group.size() == kGroupLength; });
  return grouped ? ReplaceAll(text, separator, "") : std::string(text);
}

std::optional<TVariant> TryNumberOrBoolean(std::string_view text) {
  if (const std::optional<double> number = TryStrToFloat(RemoveThousandSeparators(Trim(text))))
    return *number;
  // The result is an optional that holds false, not an empty one, so the caller must test for a
  // value first.
  if (SameText(text, msg::kFalse)) return false;
  if (SameText(text, msg::kTrue)) return true;
  return std::nullopt;
}

}  // namespace

void StoreTypedText(TExcelFile& workbook, TCellPosition cell, std::u16string_view text,
                    const TCellFormat* format, const TDateTimeFormats& dateFormats) {
  const auto store = [&](TVariant value, const TCellFormat* with) {
    workbook.SetCellValueX(cell.Row, cell.Col, {std::move(value), with ? workbook.AddFormat(*with) : kNoXF});
  };
  if (std::optional<TVariant> value = TryNumberOrBoolean(ToUtf8(text)))
    return store(std::move(*value), format);
  const std::optional<TTypedDateTime> date = TryTextToDateTime(text, dateFormats);
  if (!date) return store(text, format);
  // A copy, so the caller's format stays as it was and only the number format differs in the cell.
  TCellFormat dateFormat = format ? *format : workbook.GetFormat(workbook.GetCellFormat(cell.Row, cell.Col));
  dateFormat.Format = date->displayFormat;
  // A bare time has no day to convert: "18:00" is stored as 0.75 in both date systems, where
  // ExcelDaySerial would make it -1461.25 in a 1904 workbook.
  store(date->hasDate ? ExcelDaySerial(date->value, workbook.GetOptions1904Dates()) : date->value.days,
        &dateFormat);
}

}  // namespace vantrel
