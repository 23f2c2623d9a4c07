/*
 * Holds the sheet names in a multimap keyed by their upper case. Names that come through Add may
 * differ in case alone, and Find tells them apart by exact spelling. AddUnique and Rename are
 * stricter and go by the key, so they make no new name that differs from another only in case.
 */
#include "workbook/sheets/sheet_names.h"

#include <algorithm>
#include <cstdint>

#include "workbook/messages.h"

namespace vantrel {
namespace {

constexpr size_t kMaxSheetNameLength = 31;
// Numbers of more digits than this are not counted on; a name that is taken is passed over anyway.
constexpr size_t kMaxDigits = 9;
constexpr int64_t kMaxNumber = 999'999'999;
constexpr std::u16string_view kForbidden = u"/\\?[]*";

}  // namespace

std::u16string TSheetNameList::TWideContainer::FullName() const {
  return Number == 0 ? Name : Name + ToUtf16(std::to_string(Number));
}

std::u16string TSheetNameList::MakeValidSheetName(std::u16string_view name) {
  std::u16string valid(name.substr(0, kMaxSheetNameLength));
  // The cut can fall inside a surrogate pair. The half left at the end is dropped, which makes the
  // name 30 units long.
  if (!valid.empty() && IsHighSurrogate(valid.back())) valid.pop_back();
  std::ranges::replace_if(
      valid, [](char16_t c) { return kForbidden.find(c) != kForbidden.npos; }, u'_');
  std::ranges::replace(valid, u':', u'.');
  return valid;
}

void TSheetNameList::Add(std::u16string_view name) {
  if (Find(name) != FEntries.end()) Fail(msg::kDuplicatedSheetName, name);
  FEntries.emplace(UpperCaseWide(name), TWideContainer{std::u16string(name)});
}

std::vector<std::u16string> TSheetNameList::AddUnique(std::u16string_view base, int count) {
  std::vector<std::u16string> names;
  // With Data and Sheet1 in use and the base Sheet, the highest number is 1 and the count is 2, so
  // the first try is Sheet3. The cap below keeps the start within an int.
  const int64_t first = std::max(HighestNumberAfter(base), static_cast<int64_t>(FEntries.size())) + 1;
  for (TWideContainer entry{std::u16string(base), static_cast<int>(std::min(first, kMaxNumber))};
       std::ssize(names) < count; ++entry.Number) {
    std::u16string key = UpperCaseWide(entry.FullName());
    if (FEntries.contains(key)) continue;
    FEntries.emplace(std::move(key), entry);
    names.push_back(entry.FullName());
  }
  return names;
}

void TSheetNameList::Delete(std::u16string_view name) {
  const auto entry = Find(name);
  if (entry == FEntries.end()) Fail(msg::kInvalidSheet, name);
  FEntries.erase(entry);
}

void TSheetNameList::Rename(std::u16string_view oldName, std::u16string_view newName) {
  if (oldName == newName) return;
  const std::u16string key = UpperCaseWide(newName);
  // The sheet's own entry does not stand in the way of a change of case, such as sheet1 to SHEET1.
  // The test comes before Delete, so a refused name leaves the list as it was.
  const size_t ownEntries = key == UpperCaseWide(oldName) ? 1 : 0;
  if (FEntries.count(key) > ownEntries) Fail(msg::kDuplicatedSheetName, newName);
  Delete(oldName);
  Add(newName);
}

TSheetNameList::TEntries::const_iterator TSheetNameList::Find(std::u16string_view name) const {
  const auto [first, end] = FEntries.equal_range(UpperCaseWide(name));
  const auto found =
      std::find_if(first, end, [&](const auto& entry) { return entry.second.FullName() == name; });
  return found == end ? FEntries.end() : found;
}

int64_t TSheetNameList::HighestNumberAfter(std::u16string_view base) const {
  const std::u16string prefix = UpperCaseWide(base);
  int64_t highest = 0;
  // Keys with the same prefix are neighbours in the sorted map, so the walk ends at the first one
  // without it. For the base Sheet, SHEET12 gives 12, SHEET007 gives 7 and SHEET2B is passed over.
  for (auto entry = FEntries.lower_bound(prefix); entry != FEntries.end() && entry->first.starts_with(prefix);
       ++entry) {
    const std::u16string_view digits = std::u16string_view(entry->first).substr(prefix.size());
    if (digits.empty() || digits.size() > kMaxDigits) continue;
    if (!std::ranges::all_of(digits, [](char16_t c) { return c >= u'0' && c <= u'9'; })) continue;
    int64_t number = 0;
    for (const char16_t digit : digits) number = number * 10 + (digit - u'0');
    highest = std::max(highest, number);
  }
  return highest;
}

}  // namespace vantrel
