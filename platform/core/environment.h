// Secrets handed to the process through its environment.
#pragma once

#include <string>

namespace vantrel {

/// The value of the variable, which is then gone from the environment: no child program inherits it, and
/// its text is wiped where the kernel keeps showing the process's first environment (/proc/PID/environ).
std::string TakeSecretVariable(const char* name);

}  // namespace vantrel
