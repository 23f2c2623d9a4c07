/*
 * Keeps a tree of named components and the properties and methods that each one publishes. Adopt
 * puts a new component under its owner, which holds it until Destroy or its own destructor.
 * Published members are keyed by their upper-cased names, so that lookups through FindMember
 * disregard case.
 */
#include "platform/core/component.h"

#include <algorithm>

#include "platform/core/text.h"

namespace vantrel {
namespace {

template <class Member>
const Member* FindMember(const std::map<std::string, Member>& members, std::string_view name) {
  const auto found = members.find(UpperCase(name));
  return found == members.end() ? nullptr : &found->second;
}

}  // namespace

// A vector promises no order for destroying its elements, so they are popped one by one from the
// back.
TComponent::~TComponent() {
  while (!FComponents.empty()) FComponents.pop_back();
}

TComponent& TComponent::Adopt(std::string name, std::unique_ptr<TComponent> component) {
  component->FName = std::move(name);
  component->FOwner = this;
  return *FComponents.emplace_back(std::move(component));
}

void TComponent::Destroy(const TComponent& owned) {
  // Matches by address among the direct children; a component owned elsewhere is left alone.
  std::erase_if(FComponents, [target = &owned](const auto& component) { return component.get() == target; });
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  // Direct children only; of several with the same name, the first made is found.
  const auto found = std::ranges::find_if(
      FComponents, [&](const auto& component) { return SameText(component->FName, name); });
  return found == FComponents.end() ? nullptr : found->get();
}

void TComponent::PublishProperty(std::string name, std::function<TVariant()> read) {
  // Made before the name is moved away. Publishing a name again replaces its entry.
  const std::string key = UpperCase(name);
  FProperties[key] = {std::move(name), std::move(read)};
}

void TComponent::PublishMethod(std::string_view name, TMethod method) {
  FMethods[UpperCase(name)] = std::move(method);
}

const TComponent::TProperty* TComponent::FindProperty(std::string_view name) const {
  return FindMember(FProperties, name);
}

const TComponent::TMethod* TComponent::FindMethod(std::string_view name) const {
  return FindMember(FMethods, name);
}

std::vector<std::string> TComponent::PropertyNames() const {
  std::vector<std::string> names;
  names.reserve(FProperties.size());
  for (const auto& [key, property] : FProperties) names.push_back(property.name);
  return names;
}

}  // namespace vantrel
