// The number formats: the built-in ones, and those of the workbook's FORMAT records.
#pragma once

#include <string>
#include <unordered_map>

#include "workbook/records/record.h"

namespace vantrel {

/// Indexes below this are built in; some of them, the Chinese dates among them, have no text and are known
/// by their index alone. New formats take indexes from here up.
inline constexpr int kFirstCustomFormat = 164;

/// Empty for the general format, and for an index without a text of its own. Formats 14 and 22 follow the
/// process's date format as it is now.
std::u16string BuiltInFormatString(int index);

/// The number formats: the FORMAT records, and the built-in formats that they do not redefine. A text is
/// found as the first record in list order that has it; the list is sorted by index when a new one is needed.
class TFormatRecordList {
 public:
  void Load(const TRecordView& record);
  const TBaseRecordList& Records() const { return FRecords; }

  std::u16string FormatText(int index) const;
  int FindOrAddFormat(const std::u16string& text);

 private:
  int Add(const std::u16string& text);
  void SortByIndex();
  void IndexText(const TBaseRecord& record);

  TBaseRecordList FRecords;
  std::unordered_map<int, std::u16string> FTexts;
  std::unordered_map<std::u16string, int> FIndexes;
};

}  // namespace vantrel
