// The contract between a host program and libvantrel.so. Texts are UTF-8, and every call is made on the
// host's user-interface thread.
//
// The host makes its QApplication, then loads the module with dlopen; the module attaches while it loads,
// reading fundclient.xml in the current directory. The host destroys every window before it unloads it.
#pragma once

#include <cstdint>
#include <string>

class QWidget;

namespace vantrel {

class TConnection;

struct TUser {
  std::string UserCode;
};

class IUserManager {
 public:
  /// Null when there is no such user.
  virtual const TUser* GetUserById(int32_t id) = 0;

 protected:
  ~IUserManager() = default;
};

/// Keys of GetDBConnStrByKey: the reporting account as user/password@tns, and the host's connection string.
inline constexpr const char* kSqlLoadKey = "SQLLOAD";
inline constexpr const char* kConnStrKey = "CONNSTR";

extern "C" {

// What the host program exports. The module looks each up by name, and frees nothing that it is handed.

void GetDBConnStrByKey(std::string* text, const char* name, const char* key);
TConnection* GetSingleConnection(const char* name);
/// Called at each attach; the result is not used.
void* GetBDEConnection();
int32_t CurrentUserID();
void CurrentSubSysID(std::string* id);
void WriteLog(int32_t kind, const char* text);
/// Optional for loading, but needed by whatever asks for the user's code.
void User(IUserManager** manager);

// What the module exports.

/// Builds the report window of a menu type, hidden; the host shows it and deletes it. On failure the result
/// is null and `errMsg`, when given, says why.
QWidget* DoVantrel(const char* reserved, const char* menuType, std::string* errMsg);
}

}  // namespace vantrel
