#include "platform/core/environment.h"

#include <cstdlib>
#include <cstring>

namespace vantrel {

std::string TakeSecretVariable(const char* name) {
  char* value = std::getenv(name);
  if (!value) return {};
  std::string secret = value;
  // unsetenv forgets only the pointer; the text itself stays in the block that the kernel reads out.
  char* entry = value - std::strlen(name) - 1;
  const size_t length = std::strlen(entry);
  unsetenv(name);
  std::memset(entry, 0, length);
  return secret;
}

}  // namespace vantrel
