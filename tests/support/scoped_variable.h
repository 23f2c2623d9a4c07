// An environment variable set for the length of a scope.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace vantrel::test {

/// Sets an environment variable until the end of the scope.
class [[nodiscard]] TScopedVariable {
 public:
  TScopedVariable(const char* name, const std::string& value) : FName(name) {
    if (const char* former = std::getenv(name)) FFormer = former;
    setenv(name, value.c_str(), true);
  }
  TScopedVariable(const TScopedVariable&) = delete;
  TScopedVariable& operator=(const TScopedVariable&) = delete;
  ~TScopedVariable() { FFormer ? setenv(FName, FFormer->c_str(), true) : unsetenv(FName); }

 private:
  const char* FName;
  std::optional<std::string> FFormer;
};

}  // namespace vantrel::test
