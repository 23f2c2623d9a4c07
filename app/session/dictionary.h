// Code tables: the codes that the database stores, and the captions that the user sees for them.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel {

struct TCodeItem {
  std::string code;
  std::string caption;
  std::string memo;

  bool operator==(const TCodeItem&) const = default;
};

using TCodeItems = std::vector<TCodeItem>;

/// The groups of TDICTIONARY, each read once.
class TDictionary {
 public:
  /// The items, in code order, of the group with that caption. An empty system name means "TELMORA".
  /// A group without items is read again on every request.
  TCodeItems GetItems(std::string_view caption, std::string_view sysName = {});
  void Clear() { FGroups.clear(); }

 private:
  std::map<std::pair<std::string, std::string>, TCodeItems> FGroups;
};

/// The dictionary of the process.
TDictionary& Dictionary();

}  // namespace vantrel
