// Clean-up at the end of a scope.
#pragma once

#include <utility>

namespace vantrel {

/// Runs an action when the scope ends, however it ends. The action must not throw.
template <class Action>
class [[nodiscard]] ScopeExit {
 public:
  explicit ScopeExit(Action action) : FAction(std::move(action)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() { FAction(); }

 private:
  Action FAction;
};

}  // namespace vantrel
