/*
 * Decides, through SQLite's authorizer callback, what a statement may do while Guarding has
 * switched FOn on. SQLite calls Authorize for each action as it compiles a statement; a refusal
 * makes the compilation fail and leaves its description in FDenied for the caller's message.
 */
#include "platform/data/embedded/sandbox.h"

#include <fmt/format.h>

#include "platform/data/embedded/functions.h"

namespace vantrel {
namespace {

// SQLite passes null for arguments that an action does not use, and a string_view must not be
// built from null.
std::string_view Named(const char* text) { return text ? text : ""; }

// The words of a denied action, for the message.
std::string Describe(int action, std::string_view first, std::string_view second) {
  switch (action) {
    case SQLITE_PRAGMA:
      return fmt::format("pragma {}", first);
    case SQLITE_FUNCTION:
      // For functions and savepoints SQLite gives the name in the second argument.
      return fmt::format("{}()", second);
    case SQLITE_ATTACH:
      return "attach";
    case SQLITE_DETACH:
      return "detach";
    case SQLITE_TRANSACTION:
      return fmt::format("{} transaction", first);
    case SQLITE_SAVEPOINT:
      return fmt::format("savepoint {}", second);
    case SQLITE_INSERT:
      return fmt::format("insert into {}", first);
    case SQLITE_UPDATE:
      return fmt::format("update {}", first);
    case SQLITE_DELETE:
      return fmt::format("delete from {}", first);
    default:
      return first.empty() ? "?" : std::string(first);
  }
}

}  // namespace

// SQLite keeps this pointer, so the object must stay at its address while the connection compiles
// statements.
TSandbox::TSandbox(sqlite3* database) { sqlite3_set_authorizer(database, &TSandbox::Authorize, this); }

int TSandbox::Authorize(void* self, int action, const char* first, const char* second,
                        const char* /*database*/, const char* /*inner*/) {
  auto& sandbox = *static_cast<TSandbox*>(self);
  if (!sandbox.FOn) return SQLITE_OK;
  switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
      return SQLITE_OK;
    case SQLITE_FUNCTION:
      if (!IsWritingFunction(Named(second))) return SQLITE_OK;
      break;
    default:
      break;
  }
  sandbox.FDenied = Describe(action, Named(first), Named(second));
  return SQLITE_DENY;
}

}  // namespace vantrel
