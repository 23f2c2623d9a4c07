// The message of a failure, for comparing it whole.
#pragma once

#include <exception>
#include <string>

namespace vantrel::test {

/// The message that `action` fails with, or "(no failure)".
template <class Action>
std::string FailureOf(Action&& action) {
  try {
    action();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "(no failure)";
}

}  // namespace vantrel::test
