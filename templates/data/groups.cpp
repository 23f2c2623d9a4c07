/*
 * Turns the fields of a group tag into a chain of components under the master's owner. Build
 * starts from one shared copy of the master's rows and makes a group and a detail for each field,
 * where each detail is the source of the next group. FBuilt and FAliases carry over between calls,
 * so tags that share their first fields share those levels.
 */
#include "templates/data/groups.h"

#include <ranges>

#include "templates/data/group_data_sets.h"
#include "templates/messages.h"

namespace vantrel {
namespace {

constexpr const char* kGroupSuffix = "group";
constexpr const char* kDetailSuffix = "detail";
constexpr const char* kDataSourcePrefix = "dsrc";

}  // namespace

// FSourceRows is destroyed only after this body, so the source rows outlive the groups that follow
// them. A component that its owner has already destroyed reads as null here.
TGroups::~TGroups() {
  // The last made first: a detail follows its group, and a group its source.
  for (const TWeakRef<TComponent>& made : std::ranges::reverse_view(FMade)) {
    if (TComponent* component = made.Get()) component->Owner()->Destroy(*component);
  }
}

template <class Component, class... Arguments>
Component& TGroups::FindOrCreate(TComponent& owner, const std::string& name, Arguments&... arguments) {
  TComponent* found = owner.FindComponent(name);
  if (!found) {
    auto& made = owner.Create<Component>(name, arguments...);
    FMade.emplace_back(&made);
    return made;
  }
  // A component that was there before is reused but not entered in FMade, so the destructor leaves
  // it alone. One of another type under this name is an error.
  if (auto* component = dynamic_cast<Component*>(found)) return *component;
  Fail(msg::kGroupError);
}

std::string FieldNameOfCaption(const TDataSet& dataSet, std::string_view caption) {
  for (int index = 0; index < dataSet.FieldCount(); ++index) {
    if (dataSet.Field(index).DisplayName() == caption) return dataSet.Field(index).FieldName();
  }
  return std::string(caption);
}

// For ORDERS by REGION and CITY, the prefixes are ORDERSREGION and ORDERSREGIONCITY, and the keys
// are REGION, then REGION and CITY. The second group reads from ORDERSREGIONdetail.
std::vector<std::string> TGroups::Build(TQuery& master, std::span<const std::string_view> fields) {
  TComponent& owner = *master.Owner();
  std::vector<std::string> names;
  std::vector<std::string> keys;
  std::string prefix = master.Name();
  std::string displayPrefix = master.Name();
  TDataSet* source = &RowsOf(master);
  for (const std::string_view caption : fields) {
    const TField& field = master.FieldByName(FieldNameOfCaption(master, caption));
    keys.push_back(field.FieldName());
    prefix += field.FieldName();
    displayPrefix += field.DisplayName();

    auto& group = FindOrCreate<TGroupDataSet>(owner, prefix + kGroupSuffix);
    FindOrCreate<TDataSource>(owner, kDataSourcePrefix + group.Name(), group);
    auto& detail = FindOrCreate<TDetailDataSet>(owner, prefix + kDetailSuffix);
    // Attach closes its dataset, so a level that an earlier call has built is not attached again.
    if (FBuilt.insert(UpperCase(prefix)).second) {
      group.Attach(*source, keys);
      detail.Attach(group);
      FAliases[UpperCase(displayPrefix + kGroupSuffix)] = group.Name();
      FAliases[UpperCase(displayPrefix + kDetailSuffix)] = detail.Name();
    }
    names.insert(names.end(), {group.Name(), detail.Name()});
    source = &detail;
  }
  return names;
}

// The result points into FAliases or at the caller's own text, and must not outlive either.
std::string_view TGroups::ComponentName(std::string_view name) const {
  const auto found = FAliases.find(UpperCase(name));
  return found == FAliases.end() ? name : found->second;
}

TDataSet& TGroups::RowsOf(TQuery& master) {
  std::unique_ptr<TQuery>& rows = FSourceRows[&master];
  // One copy serves all groups of a master. If opening it fails, the slot stays null and the next
  // call tries again.
  if (!rows) rows = std::make_unique<TSourceRows>(master);
  return *rows;
}

}  // namespace vantrel
