#include "host/module.h"

#include <dlfcn.h>

#include <QWidget>

#include "platform/core/exception.h"

namespace vantrel {

TModule::TModule(const std::filesystem::path& library)
    : FHandle(dlopen(library.c_str(), RTLD_NOW), &dlclose) {
  if (FHandle) FDoVantrel = reinterpret_cast<decltype(&DoVantrel)>(dlsym(FHandle.get(), "DoVantrel"));
  if (!FDoVantrel) throw Exception(dlerror());
}

std::unique_ptr<QWidget> TModule::CreateWindow(const std::string& menuType) const {
  std::string error;
  std::unique_ptr<QWidget> window(FDoVantrel("", menuType.c_str(), &error));
  if (!window) throw Exception(error);
  return window;
}

}  // namespace vantrel
