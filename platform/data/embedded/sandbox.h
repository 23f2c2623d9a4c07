// What a statement that is to give rows may do on the embedded database.
#pragma once

#include <string>

#include <sqlite3.h>

namespace vantrel {

/// SQLite's authorizer on one connection. While it guards, SQLite lets a statement only read: select,
/// read columns, recurse, and call functions that do not write. Every write, pragma, attach or detach,
/// transaction, savepoint and change of the schema is denied. Outside Guarding everything is allowed, so
/// that the module's own statements keep their way.
class TSandbox {
 public:
  explicit TSandbox(sqlite3* database);
  TSandbox(const TSandbox&) = delete;
  TSandbox& operator=(const TSandbox&) = delete;

  /// Runs `action`, which compiles or steps a statement, under the guard; SQLite also compiles a statement
  /// again inside a step when the schema has changed.
  template <class Action>
  auto Guarding(Action action) {
    struct TOff {
      bool& on;
      ~TOff() { on = false; }
    } off{FOn};
    FOn = true;
    FDenied.clear();
    return action();
  }

  /// What was denied last, as "pragma optimize"; empty when nothing was.
  const std::string& Denied() const { return FDenied; }

 private:
  static int Authorize(void* self, int action, const char* first, const char* second, const char* database,
                       const char* inner);

  bool FOn = false;
  std::string FDenied;
};

}  // namespace vantrel
