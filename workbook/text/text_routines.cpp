/*
 * Cuts texts to what a cell holds, names columns, finds template files and converts between typed
 * text, dates and day serial numbers. FormatExcelDate takes a serial number and ExcelDaySerial
 * gives one, but TryTextToDateTime returns a plain TDateTime, so a date it reads must pass through
 * ExcelDaySerial before it goes into a cell. Typed dates are judged and shown by the process's
 * format settings.
 */
#include "workbook/text_routines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "platform/core/files.h"
#include "platform/core/format_settings.h"
#include "workbook/messages.h"

namespace vantrel {
namespace {

// The order decides which of several files of one name wins. The empty path leaves a name
// relative, and so in the current directory.
std::vector<std::filesystem::path> SearchDirectories() {
  std::vector<std::filesystem::path> directories = {ExecutablePath().parent_path(), ""};
  if (const char* path = std::getenv("PATH")) {
    for (const std::string_view directory : Split(path, ":")) directories.emplace_back(directory);
  }
  return directories;
}

bool HasAnyOf(std::string_view text, std::string_view marks, char separator) {
  return text.find_first_of(marks) != std::string_view::npos ||
         text.find(separator) != std::string_view::npos;
}

std::string FormatOr(std::u16string_view given, const std::string& fallback) {
  return given.empty() ? fallback : ToUtf8(given);
}

}  // namespace

bool CutToCell(std::u16string& text) {
  if (text.size() <= kMaxCellChars) return false;
  // A high surrogate in the last place kept would lose its other half, so it goes too and 32766
  // units remain.
  const bool pairCut = text[kMaxCellChars - 1] >= 0xD800 && text[kMaxCellChars - 1] <= 0xDBFF;
  text.resize(pairCut ? kMaxCellChars - 1 : kMaxCellChars);
  return true;
}

bool CutToCell(TVariant& value) {
  const auto* utf8 = value.If<std::string>();
  if (utf8 && utf8->size() <= kMaxCellChars) return false;  // no more characters than bytes
  const auto* wide = value.If<std::u16string>();
  if (!utf8 && (!wide || wide->size() <= kMaxCellChars)) return false;
  std::u16string text = utf8 ? ToUtf16(*utf8) : *wide;
  // More bytes than the limit need not mean more units: 20000 Cyrillic letters take 40000 bytes
  // but 20000 units, and the value then stays a std::string.
  if (!CutToCell(text)) return false;
  value = std::move(text);
  return true;
}

std::string ColumnLetters(int col) {
  constexpr int kLetters = 26;
  std::string letters;
  // There is no zero digit, so 1 comes off before each division: 28 gives 'B' from 27 % 26, then
  // 27 / 26 = 1 gives 'A', hence "AB". Zero or less gives an empty string.
  for (; col > 0; col = (col - 1) / kLetters)
    letters.insert(0, 1, static_cast<char>('A' + (col - 1) % kLetters));
  return letters;
}

std::filesystem::path FindTemplateFile(const std::filesystem::path& fileName) {
  std::filesystem::path wanted = fileName;
  if (!wanted.has_extension()) wanted += ".xls";
  for (const std::filesystem::path& directory : SearchDirectories()) {
    std::error_code unreadable;
    // An error counts as no file here, and the search goes on. An absolute name replaces the
    // directory it is joined to, so it is looked for just as given.
    if (is_regular_file(directory / wanted, unreadable)) return absolute(directory / wanted);
  }
  Fail(msg::kCantFindFile, fileName.string());
}

std::string ReplaceOutsideQuotes(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  for (bool quoted = false; !text.empty();) {
    quoted ^= text.front() == '"';
    const bool found = !quoted && !from.empty() && SameText(text.substr(0, from.size()), from);
    result += found ? to : text.substr(0, 1);
    text.remove_prefix(found ? from.size() : 1);
  }
  return result;
}

namespace {

// Excel counts a 29 February in 1900, which was no leap year, so its days before March 1900 are one later
// than the calendar's, and it has a day 0, 0 January. The days of 1928, a leap year that begins on a Sunday
// as Excel's 1900 does, stand in for them, with the year and day 0 written over.
constexpr double kFirstOfMarch1900 = 61;
constexpr double kFirstOf1928 = 10228;
constexpr TDateTime kFirstOf1900{2};

// Each run of the letter outside quotes, as "yyyy", becomes `text(run)`.
std::string ReplaceRuns(std::string_view format, char letter,
                        const std::function<std::string(std::string_view)>& text) {
  std::string result;
  char quote = 0;
  for (size_t at = 0; at < format.size();) {
    const char c = format[at];
    if (quote || AsciiUpper(c) != letter) {
      // Only the kind of quote that opened a literal closes it, so an apostrophe inside double
      // quotes is plain text.
      if (quote ? c == quote : c == '"' || c == '\'') quote = quote ? 0 : c;
      result += c;
      ++at;
      continue;
    }
    const size_t end =
        std::min(format.find_first_not_of(std::string{letter, static_cast<char>(letter - 'A' + 'a')}, at),
                 format.size());
    result += text(format.substr(at, end - at));
    at = end;
  }
  return result;
}

std::string FormatEarly1900(std::string_view format, double value) {
  const double day = std::floor(value);
  // Serial 60 becomes 10228 + 59 = 10287, which is 29 February 1928. Day 0 borrows 1 January for
  // its month, and the fraction carries the time of day over.
  const TDateTime stand{kFirstOf1928 + std::max(day, 1.0) - 1 + (value - day)};
  // The year goes in as a quoted literal, so that neither the pass over the day letters nor the
  // final FormatDateTime takes its characters for format letters.
  std::string written = ReplaceRuns(
      format, 'Y', [](std::string_view run) { return '"' + FormatDateTime(run, kFirstOf1900) + '"'; });
  if (day == 0) {
    const TDateTime saturday{stand.days - 1};  // Excel's day 0 falls on one
    written = ReplaceRuns(written, 'D', [&](std::string_view run) {
      if (run.size() > 4) return std::string(run);  // the date formats of the settings
      return '"' + (run.size() <= 2 ? std::string(run.size(), '0') : FormatDateTime(run, saturday)) + '"';
    });
  }
  return FormatDateTime(written, stand);
}

}  // namespace

std::string FormatExcelDate(std::string_view format, bool use1904, double value) {
  // Excel has no date before its day 0, but counts back in 1904 dates.
  if (!use1904 && value < 0) return "##";
  try {
    if (!use1904 && value < kFirstOfMarch1900) return FormatEarly1900(format, value);
    return FormatDateTime(format, {use1904 ? value + kDayZeroOf1904 : value});
  } catch (const EConvertError&) {
    return "##";
  }
}

double ExcelDaySerial(TDateTime value, bool use1904) {
  if (use1904) return value.days - kDayZeroOf1904;
  // Days 2 to 60 are January and February 1900, one ahead of Excel: 28 February is 60 here and 59
  // there. From 61 on the counts agree, and a bare time such as 0.5 stays as it is.
  return value.days >= kFirstOf1900.days && value.days < kFirstOfMarch1900 ? value.days - 1 : value.days;
}

std::optional<TTypedDateTime> TryTextToDateTime(std::u16string_view text, const TDateTimeFormats& formats) {
  const std::string typed = ToUtf8(text);
  const std::optional<TDateTime> value = TryStrToDateTime(typed);
  if (!value) return std::nullopt;
  const TFormatSettings& settings = FormatSettings();
  // The value must also reach day 1, so a dot or dash in the text of a bare time doesn't make it a
  // date.
  const bool hasDate = value->days >= 1 && HasAnyOf(typed, "./-", settings.DateSeparator);
  const bool hasTime = HasAnyOf(typed, ":", settings.TimeSeparator);
  if (!hasDate && !hasTime) return std::nullopt;
  std::string display = hasDate ? FormatOr(formats.date, settings.ShortDateFormat) : "";
  if (hasDate && hasTime) display += ' ';
  if (hasTime)
    display += ReplaceOutsideQuotes(FormatOr(formats.time, settings.ShortTimeFormat), "AMPM", "AM/PM");
  return TTypedDateTime{*value, ToUtf16(display), hasDate, hasTime};
}

}  // namespace vantrel
