// The names of a workbook's sheets: kept distinct, and made up for new sheets.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

/// Keeps the names of a workbook's sheets apart. As in Excel, letter case makes no difference.
class TSheetNameList {
 public:
  /// Cut to 31 characters, with those that Excel forbids replaced.
  static std::u16string MakeValidSheetName(std::u16string_view name);

  /// For a name read from a file, which is refused only when another is the very same.
  void Add(std::u16string_view name);
  /// Adds `count` names made of `base` and a number, counting up in the order the sheets will stand: from
  /// after the highest such number in use and after the count of sheets, so four new sheets are Sheet1 to
  /// Sheet4. A name that is taken is passed over.
  std::vector<std::u16string> AddUnique(std::u16string_view base, int count);
  void Delete(std::u16string_view name);
  void Rename(std::u16string_view oldName, std::u16string_view newName);

 private:
  struct TWideContainer {
    std::u16string Name;
    int Number = 0;

    std::u16string FullName() const;
  };
  using TEntries = std::multimap<std::u16string, TWideContainer>;  // by full name in upper case

  TEntries::const_iterator Find(std::u16string_view name) const;
  /// The highest number that follows `base` in a name, whatever the case; 0 when there is none.
  int64_t HighestNumberAfter(std::u16string_view base) const;

  TEntries FEntries;
};

}  // namespace vantrel
