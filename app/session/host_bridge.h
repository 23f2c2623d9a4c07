// Calls the functions that the host program exports.
#pragma once

#include <string>

#include "platform/host_contract.h"

namespace vantrel {

/// The entry point of an export of the main program. Fails when there is none.
void* ResolveHostFunction(const char* name);

/// The same, typed by its declaration in the contract: HostFunction<decltype(WriteLog)>("WriteLog").
template <class Function>
Function& HostFunction(const char* name) {
  return *reinterpret_cast<Function*>(ResolveHostFunction(name));
}

/// The code of the signed-on user. Fails when the host cannot tell it.
std::string CurrentUserCode();

}  // namespace vantrel
