// Loads libvantrel.so and asks it for its window.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/host_contract.h"

namespace vantrel {

/// libvantrel.so, loaded for as long as this lives. Its windows must be destroyed first.
class TModule {
 public:
  explicit TModule(const std::filesystem::path& library);

  /// The report window of a menu type, still hidden. Fails with the module's error text.
  std::unique_ptr<QWidget> CreateWindow(const std::string& menuType) const;

 private:
  std::unique_ptr<void, int (*)(void*)> FHandle;
  decltype(&DoVantrel) FDoVantrel = nullptr;
};

}  // namespace vantrel
