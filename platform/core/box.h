// A value on the heap that copies like a value.
#pragma once

#include <memory>
#include <utility>

namespace vantrel {

/// A value kept on the heap, so that it takes the room of a pointer. Copies are deep.
template <class T>
class Box {
 public:
  Box(T value) : FValue(std::make_unique<T>(std::move(value))) {}
  Box(const Box& other) : Box(*other) {}
  Box(Box&&) noexcept = default;
  Box& operator=(const Box& other) { return *this = Box(other); }
  Box& operator=(Box&&) noexcept = default;

  T& operator*() { return *FValue; }
  const T& operator*() const { return *FValue; }
  T* operator->() { return FValue.get(); }
  const T* operator->() const { return FValue.get(); }

 private:
  std::unique_ptr<T> FValue;
};

}  // namespace vantrel
