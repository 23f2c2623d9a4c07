// A test host with the session of app/session attached.
#pragma once

#include "app/session/session.h"
#include "tests/support/test_host.h"

namespace vantrel::test {

/// A test host to which the app/session linked into the test program is attached.
class TTestSession : public TTestHost {
 public:
  explicit TTestSession(std::string_view script = {}) : TTestHost(script) { AttachSession(); }
  ~TTestSession() { DetachSession(); }
};

}  // namespace vantrel::test
