// Components are named objects that own one another. A template finds its datasets, properties and
// methods by name on one of them, its data module.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/variant.h"

namespace vantrel {

/// Lets a TWeakRef notice that its object is gone.
class TTracked {
 public:
  TTracked() = default;
  TTracked(const TTracked&) = delete;
  TTracked& operator=(const TTracked&) = delete;

  std::weak_ptr<const void> Lifetime() const { return FAlive; }

 protected:
  ~TTracked() = default;

 private:
  std::shared_ptr<const void> FAlive = std::make_shared<char>();
};

/// A pointer that does not own, and reads as null once its TTracked object is destroyed.
template <class T>
class TWeakRef {
 public:
  TWeakRef() = default;
  TWeakRef(T* object) : FObject(object) {
    if (object) FLifetime = object->Lifetime();
  }

  T* Get() const { return FLifetime.expired() ? nullptr : FObject; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  T* FObject = nullptr;
  std::weak_ptr<const void> FLifetime;
};

class TComponent : public TTracked {
 public:
  struct TProperty {
    std::string name;
    std::function<TVariant()> read;
  };
  using TMethod = std::function<TVariant(const ArrayOfVariant& arguments)>;

  explicit TComponent(std::string name = {}) : FName(std::move(name)) {}
  /// Destroys the owned components, the last made first.
  virtual ~TComponent();

  const std::string& Name() const { return FName; }
  TComponent* Owner() const { return FOwner; }

  /// Makes a component that this one owns.
  template <class T, class... Arguments>
  T& Create(std::string name, Arguments&&... arguments) {
    std::unique_ptr<TComponent> component = std::make_unique<T>(std::forward<Arguments>(arguments)...);
    return static_cast<T&>(Adopt(std::move(name), std::move(component)));
  }
  void Destroy(const TComponent& owned);

  /// In the order they were made.
  const std::vector<std::unique_ptr<TComponent>>& Components() const { return FComponents; }
  /// Names are matched without regard to case, here and below. Null when there is none.
  TComponent* FindComponent(std::string_view name) const;

  void PublishProperty(std::string name, std::function<TVariant()> read);
  void PublishMethod(std::string_view name, TMethod method);
  const TProperty* FindProperty(std::string_view name) const;
  const TMethod* FindMethod(std::string_view name) const;
  /// In name order.
  std::vector<std::string> PropertyNames() const;

 private:
  TComponent& Adopt(std::string name, std::unique_ptr<TComponent> component);

  std::string FName;
  TComponent* FOwner = nullptr;
  std::vector<std::unique_ptr<TComponent>> FComponents;
  std::map<std::string, TProperty> FProperties;
  std::map<std::string, TMethod> FMethods;
};

}  // namespace vantrel
