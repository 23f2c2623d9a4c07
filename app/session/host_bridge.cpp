#include "app/session/host_bridge.h"

#include <dlfcn.h>

#include <fmt/format.h>

#include "platform/core/exception.h"
#include "platform/core/files.h"
#include "platform/core/scope_exit.h"

namespace vantrel {
namespace {

std::string HostName() { return ExecutablePath().filename(); }

}  // namespace

void* ResolveHostFunction(const char* name) {
  void* host = dlopen(nullptr, RTLD_LAZY);
  if (!host) throw Exception("未找到文件" + HostName());
  const ScopeExit release([host] { dlclose(host); });
  void* function = dlsym(host, name);
  if (!function) throw Exception(HostName() + "文件中未找到函数" + name);
  return function;
}

std::string CurrentUserCode() {
  const int32_t id = HostFunction<decltype(CurrentUserID)>("CurrentUserID")();
  IUserManager* users = nullptr;
  HostFunction<decltype(User)>("User")(&users);
  const TUser* user = users ? users->GetUserById(id) : nullptr;
  if (!user) throw Exception(fmt::format("无法取得当前用户：{}中没有编号为{}的用户", HostName(), id));
  return user->UserCode;
}

}  // namespace vantrel
