// A stored condition list is read, written back, read again, and turned into its SQL and description.
#include <cstdlib>
#include <string>

#include "app/conditions/condition.h"
#include "app/conditions/condition_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantrel;
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Saving may tidy a list once; after that, it must read back as it was saved.
  const TConditionList list = LoadConditionList(SaveConditionList(LoadConditionList(text)));
  const TConditionList again = LoadConditionList(SaveConditionList(list));
  if (again.advanced != list.advanced || again.rows != list.rows || again.sqlLines != list.sqlLines)
    std::abort();
  std::string stored = text;
  BuildConditionSQL(stored);
  GetConditionSQL(text);
  GetConditionDesc(text);
  CutTrailingConnector(text);
  return 0;
}
