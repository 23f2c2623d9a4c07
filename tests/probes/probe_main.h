// The command line of the probes, which an outside checker runs: arguments in, exit status out.
#pragma once

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/exception.h"

namespace vantrel {

using TProbe = void (*)(const std::vector<std::string_view>& arguments);

/// Runs `probe` on the arguments after the program's name. Fewer than `required` fail with `usage`. Returns
/// 0, or 1 after printing the message of our own failure. Any other failure is a fault and should look like
/// one, so it is not caught.
inline int RunProbe(int argc, char** argv, size_t required, std::string_view usage, TProbe probe) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  try {
    if (arguments.size() < required) throw Exception(std::string(usage));
    probe(arguments);
    return 0;
  } catch (const Exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}

}  // namespace vantrel
