// The condition list: the ini text in which a condition is kept between two visits to the dialog, and in
// which treportcondition stores a report's default.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

/// One row as the list holds it.
struct TStoredCondition {
  std::string fieldName;
  std::string fieldOperator = "=";
  std::string value1;
  std::string value2;
  std::string connMethod = "AND";

  bool operator==(const TStoredCondition&) const = default;
};

struct TConditionList {
  bool advanced = false;
  std::vector<TStoredCondition> rows;  ///< Of the basic shape.
  std::vector<std::string> sqlLines;   ///< Of the advanced shape.
};

/// Never fails: what is not ini text holds no rows. Of two sections or keys of one name the first counts, so
/// a list appended to itself reads as before.
TConditionList LoadConditionList(std::string_view text);

/// Every line ends with CR LF.
std::string SaveConditionList(const TConditionList& list);

/// The condition SQL of a stored list, which is then written back as it was understood. Only free SQL gives
/// any: rows need a grid to resolve their fields, and are dropped.
std::string BuildConditionSQL(std::string& condList);

}  // namespace vantrel
