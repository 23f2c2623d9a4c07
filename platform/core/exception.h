// platform/core is what every other room stands on: errors, bytes, text, tagged values, dates,
// components and safe files. It knows nothing of Qt, databases or workbooks.
#pragma once

#include <stdexcept>

namespace vantrel {

/// The one way to fail. The message is UTF-8 and is shown to the user as it stands.
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A value that cannot be read as the type asked for.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace vantrel
