/*
 * Turns the ini text of a condition list into a TConditionList and back. Reading first splits the
 * text into named sections, then makes stored rows of them, or free SQL lines when Main asks for
 * the advanced shape. Writing emits Main and then one of the two shapes, so whatever the other
 * holds is dropped. The sections are views into the text being read, which must outlive them; rows
 * and lines are copied into strings before the load returns.
 */
#include "app/conditions/condition_list.h"

#include <algorithm>
#include <map>
#include <set>

#include <fmt/format.h>

#include "app/conditions/condition.h"
#include "platform/core/date_time.h"
#include "platform/core/numbers.h"
#include "platform/core/text.h"

namespace vantrel {
namespace {

constexpr std::string_view kMainSection = "Main";
constexpr std::string_view kSqlLineKey = "SQL";

struct TRowKey {
  std::string_view name;
  std::string TStoredCondition::*member;
};

// Reading and writing both walk this table, so an entry added here is stored and restored without
// touching either.
constexpr TRowKey kRowKeys[] = {{"FieldName", &TStoredCondition::fieldName},
                                {"FieldOperator", &TStoredCondition::fieldOperator},
                                {"Value1", &TStoredCondition::value1},
                                {"Value2", &TStoredCondition::value2},
                                {"ConnMethod", &TStoredCondition::connMethod}};

struct TSection {
  std::string_view name;
  std::map<std::string, std::string_view> values;  // by key in upper case

  // Folds the key as ReadSections does, so both sides match whatever their case. The result is a
  // view: `missing` must outlive it.
  std::string_view Read(std::string_view key, std::string_view missing) const {
    const auto found = values.find(UpperCase(key));
    return found == values.end() ? missing : found->second;
  }
};

// The size test keeps a lone quote mark from counting as both ends, and keeps front() off an empty
// value.
bool IsQuoted(std::string_view value) {
  return value.size() >= 2 && value.front() == value.back() &&
         (value.front() == '"' || value.front() == '\'');
}

std::string_view Unquoted(std::string_view value) {
  return IsQuoted(value) ? value.substr(1, value.size() - 2) : value;
}

std::vector<TSection> ReadSections(std::string_view text) {
  std::vector<TSection> sections;
  std::set<std::string> names;
  bool inSection = false;
  for (std::string_view line : Split(text, "\n")) {
    line = Trim(line);
    if (line.starts_with('[')) {
      // Without a closing bracket, find gives npos and the rest of the line becomes the name.
      const std::string_view name = Trim(line.substr(1, line.find(']') - 1));
      // A repeated name turns inSection off, which skips its keys until a new name comes up.
      inSection = names.insert(UpperCase(name)).second;
      if (inSection) sections.push_back({name});
    } else if (const size_t equals = line.find('='); inSection && equals != line.npos) {
      // Splits at the first equals sign, so Value1=a=b gives a=b. emplace leaves an earlier key of
      // the same name in place.
      sections.back().values.emplace(UpperCase(Trim(line.substr(0, equals))),
                                     Unquoted(Trim(line.substr(equals + 1))));
    }
  }
  return sections;
}

TStoredCondition ReadRow(const TSection& section) {
  TStoredCondition row;
  // A missing key keeps the member's default, such as = or AND; a key that is there but empty
  // replaces it with an empty text.
  for (const auto& [name, member] : kRowKeys) row.*member = std::string(section.Read(name, row.*member));
  return row;
}

// Walks the keys that are there, not up to the count, which may be any number.
void ReadSqlLines(const TSection& section, std::vector<std::string>& sqlLines) {
  // Without a readable count one line is assumed, which is SQL0.
  const int64_t count = TryStrToInt(section.Read("SQLLines", {})).value_or(1);
  // Sorted by number, since as text SQL10 would come before SQL2. Gaps close up: a count of 3 with
  // just SQL0 and SQL2 gives two lines.
  std::map<int64_t, std::string_view> lines;
  for (const auto& [key, value] : section.values) {
    // SQLLines begins with the same prefix, but its remainder is no number, so it drops out here.
    const auto index =
        key.starts_with(kSqlLineKey) ? TryStrToInt(key.substr(kSqlLineKey.size())) : std::nullopt;
    if (index && *index >= 0 && *index < count) lines.emplace(*index, value);
  }
  for (const auto& [index, line] : lines) sqlLines.emplace_back(line);
}

void WriteSection(std::string& text, std::string_view name) { text += fmt::format("[{}]{}", name, kLineEnd); }

// Reading takes the blanks at either end and then one pair of quotes off, so a value like '01','02', or one
// with a blank at an end, gets a pair to lose. A pasted line break would start a new key.
void WriteValue(std::string& text, std::string_view key, std::string value) {
  // Runs before the test for blanks: a value ending in a line break now ends in a blank and so
  // gets its quotes.
  std::ranges::replace_if(
      value, [](char c) { return c == '\r' || c == '\n'; }, ' ');
  const bool protect = IsQuoted(Trim(value)) || Trim(value).size() != value.size();
  text += fmt::format("{0}={1}{2}{1}{3}", key, protect ? "\"" : "", value, kLineEnd);
}

void WriteSqlLines(std::string& text, const std::vector<std::string>& lines) {
  WriteSection(text, "SQL");
  WriteValue(text, "SQLLines", std::to_string(lines.size()));
  for (size_t index = 0; index < lines.size(); ++index)
    WriteValue(text, fmt::format("{}{}", kSqlLineKey, index), lines[index]);
}

// Rows are named after moments a millisecond apart, which keeps their names unique.
void WriteRows(std::string& text, const std::vector<TStoredCondition>& rows) {
  // One millisecond as a fraction of a day, the unit of `days`.
  constexpr double kMillisecond = 1.0 / (24 * 60 * 60 * 1000);
  const TDateTime start = *TryEncodeDateTime(DecodeDateTime(Now()));
  for (size_t index = 0; index < rows.size(); ++index) {
    // Two equal names would lose a row, because ReadSections skips the second section.
    WriteSection(text, "gfc" + FormatDateTime("yyyymmddhhnnsszzz", {start.days + index * kMillisecond}));
    for (const auto& [name, member] : kRowKeys) WriteValue(text, name, rows[index].*member);
  }
}

}  // namespace

TConditionList LoadConditionList(std::string_view text) {
  const std::vector<TSection> sections = ReadSections(text);
  TConditionList list;
  // A missing key reads as 0; any other text than 0 means advanced.
  list.advanced = std::ranges::any_of(sections, [](const TSection& section) {
    return SameText(section.name, kMainSection) && section.Read("Advanced", "0") != "0";
  });
  for (const TSection& section : sections) {
    if (section.name == kMainSection) continue;
    if (list.advanced)
      ReadSqlLines(section, list.sqlLines);
    else
      list.rows.push_back(ReadRow(section));
  }
  return list;
}

std::string SaveConditionList(const TConditionList& list) {
  std::string text;
  WriteSection(text, kMainSection);
  WriteValue(text, "Advanced", list.advanced ? "1" : "0");
  if (list.advanced)
    WriteSqlLines(text, list.sqlLines);
  else
    WriteRows(text, list.rows);
  return text;
}

std::string BuildConditionSQL(std::string& condList) {
  TConditionList list = LoadConditionList(condList);
  // A basic list therefore comes back as Main alone, and its SQL is built from an empty text.
  list.rows.clear();
  condList = SaveConditionList(list);
  return GetConditionSQL(fmt::to_string(fmt::join(list.sqlLines, kLineEnd)));
}

}  // namespace vantrel
