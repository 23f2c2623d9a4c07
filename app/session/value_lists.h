// The value lists of TQUERYFIELDVALUE: the codes that a result column can hold, with their captions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/session/dictionary.h"

namespace vantrel {

struct TValueList {
  std::string fieldName;
  TCodeItems items;
};

/// True when exactly one row names the field, in any letter case.
bool HasValueList(std::string_view fieldName);

/// The items of the field's row: a dictionary group, the result of a query, or a literal list.
/// Of a literal piece without ":", the code is the whole piece and the caption is empty.
TCodeItems LoadValueList(std::string_view fieldName);

/// One list for each row of the table.
std::vector<TValueList> LoadValueLists();

}  // namespace vantrel
