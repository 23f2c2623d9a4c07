#include "workbook/formats/number_formats.h"

#include <algorithm>
#include <optional>

#include "platform/core/format_settings.h"
#include "workbook/messages.h"
#include "workbook/strings/excel_string.h"

namespace vantrel {
namespace {

constexpr size_t kIndex = 0;
constexpr size_t kText = 2;

constexpr int kLocalDate = 14;
constexpr int kLocalDateTime = 22;

struct TBuiltIn {
  int index;
  std::u16string_view text;
};

// As [MS-XLS] gives them, which is how Excel shows them: a format of another text must not be stored
// under one of these indexes.
constexpr TBuiltIn kFixedFormats[] = {
    {1, u"0"},
    {2, u"0.00"},
    {3, u"#,##0"},
    {4, u"#,##0.00"},
    {9, u"0%"},
    {10, u"0.00%"},
    {11, u"0.00E+00"},
    {12, u"# ?/?"},
    {13, u"# ?\?/?\?"},
    {15, u"d-mmm-yy"},
    {16, u"d-mmm"},
    {17, u"mmm-yy"},
    {18, u"h:mm AM/PM"},
    {19, u"h:mm:ss AM/PM"},
    {20, u"h:mm"},
    {21, u"h:mm:ss"},
    {37, u"#,##0_);(#,##0)"},
    {38, u"#,##0_);[Red](#,##0)"},
    {39, u"#,##0.00_);(#,##0.00)"},
    {40, u"#,##0.00_);[Red](#,##0.00)"},
    {45, u"mm:ss"},
    {46, u"[h]:mm:ss"},
    {47, u"mm:ss.0"},
    {48, u"##0.0E+0"},
    {49, u"@"},
};

std::u16string LocalFormat(bool withTime) {
  const TFormatSettings& settings = FormatSettings();
  const size_t first = settings.ShortDateFormat.find_first_of("yYmMdD");
  if (first == std::string::npos) return withTime ? u"mm/dd/YYYY hh:mm" : u"mm/dd/YYYY";
  const char letter = AsciiUpper(settings.ShortDateFormat[first]);
  std::u16string text = letter == 'Y' ? u"YYYY/mm/dd" : letter == 'M' ? u"mm/dd/YYYY" : u"dd/mm/YYYY";
  std::ranges::replace(text, u'/', static_cast<char16_t>(settings.DateSeparator));
  if (withTime) text.append(u" hh").append(1, static_cast<char16_t>(settings.TimeSeparator)).append(u"mm");
  return text;
}

std::optional<int> BuiltInIndex(std::u16string_view text) {
  const auto* found = std::ranges::find(kFixedFormats, text, &TBuiltIn::text);
  if (found != std::end(kFixedFormats)) return found->index;
  for (const int index : {kLocalDate, kLocalDateTime}) {
    if (text == BuiltInFormatString(index)) return index;
  }
  return std::nullopt;
}

int FormatIndex(const TBaseRecord& record) { return record.Bytes().U16(kIndex); }

}  // namespace

std::u16string BuiltInFormatString(int index) {
  if (index == kLocalDate || index == kLocalDateTime) return LocalFormat(index == kLocalDateTime);
  const auto* found = std::ranges::find(kFixedFormats, index, &TBuiltIn::index);
  return std::u16string(found == std::end(kFixedFormats) ? u"" : found->text);
}

void TFormatRecordList::Load(const TRecordView& record) {
  const int index = record.Require(kText).U16(kIndex);
  TRecordCursor cursor(record, kText);
  const TExcelString text = TExcelString::CreateFromRecordEnd(TStrLenLength::Word, cursor);
  FTexts.emplace(index, text.Value);
  if (record.data.U16(kText) == text.Value.size()) {
    FRecords.emplace_back(record);
  } else {
    // A count beyond the record's end is written as the count of what it holds.
    ByteWriter data;
    text.SaveToStream(data.U16(index), TStrLenLength::Word);
    FRecords.emplace_back(rec::kFormat, data.Release());
  }
  IndexText(FRecords.back());
}

std::u16string TFormatRecordList::FormatText(int index) const {
  const auto found = FTexts.find(index);
  return found == FTexts.end() ? BuiltInFormatString(index) : found->second;
}

int TFormatRecordList::FindOrAddFormat(const std::u16string& text) {
  if (const auto found = FIndexes.find(text); found != FIndexes.end()) return found->second;
  if (text.empty()) return 0;
  // A built-in index that a FORMAT record gives another text would show that text.
  const std::optional<int> builtIn = BuiltInIndex(text);
  return builtIn && !FTexts.contains(*builtIn) ? *builtIn : Add(text);
}

int TFormatRecordList::Add(const std::u16string& text) {
  SortByIndex();
  const int next = FRecords.empty() ? 0 : FormatIndex(FRecords.back()) + 1;
  const int index = CheckedEntries(std::max(next, kFirstCustomFormat), UINT16_MAX);
  ByteWriter data;
  TExcelString::CreateFromText(text).SaveToStream(data.U16(index), TStrLenLength::Word);
  // A text cut by a CONTINUE would need its flags repeated, and no reader takes a format that long.
  if (data.Size() > kMaxRecordDataSize) Fail(msg::kInvalidString);
  Load({.id = rec::kFormat, .data = data.Bytes()});
  return index;
}

void TFormatRecordList::SortByIndex() {
  if (std::ranges::is_sorted(FRecords, {}, FormatIndex)) return;
  std::ranges::stable_sort(FRecords, {}, FormatIndex);
  FIndexes.clear();
  for (const TBaseRecord& record : FRecords) IndexText(record);
}

void TFormatRecordList::IndexText(const TBaseRecord& record) {
  // Records that share an index all show the first one's text.
  const int index = FormatIndex(record);
  FIndexes.emplace(FTexts.at(index), index);
}

}  // namespace vantrel
