// The datasets that a group tag makes. For #$ORDERS$$REGION they are ORDERSREGIONgroup, with a record for
// each region; its data source dsrcORDERSREGIONgroup; and ORDERSREGIONdetail, with the orders of the current
// region. Each further field groups the detail before it in the same way.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/query.h"

namespace vantrel {

/// The name of the field that has this caption; any other text as it is.
std::string FieldNameOfCaption(const TDataSet& dataSet, std::string_view caption);

/// The groups of one run or check. Their components belong to the master's owner while it lives, and those
/// that it made are destroyed with it, so that no later report or editor finds them.
class TGroups {
 public:
  TGroups() = default;
  TGroups(const TGroups&) = delete;
  TGroups& operator=(const TGroups&) = delete;
  ~TGroups();

  /// Groups the open `master` by `fields`, given by caption or name. Returns the names of the group and the
  /// detail of each level, in the order in which to open them.
  std::vector<std::string> Build(TQuery& master, std::span<const std::string_view> fields);

  /// A band may name a group or a detail by the fields' captions. Any other name is returned as it is.
  std::string_view ComponentName(std::string_view name) const;

 private:
  TDataSet& RowsOf(TQuery& master);
  template <class Component, class... Arguments>
  Component& FindOrCreate(TComponent& owner, const std::string& name, Arguments&... arguments);

  std::vector<TWeakRef<TComponent>> FMade;  // in the order they were made

  std::map<const TQuery*, std::unique_ptr<TQuery>> FSourceRows;
  std::set<std::string> FBuilt;                 // in capitals
  std::map<std::string, std::string> FAliases;  // keys in capitals
};

}  // namespace vantrel
