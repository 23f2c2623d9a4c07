// host/ is a small stand-alone host for the module: the seven exports, the loader, and the sample data.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/host_contract.h"

namespace vantrel {

/// What the program's seven exports answer with, for as long as this lives. There is one at a time.
class THostServices final : public IUserManager {
 public:
  static constexpr int32_t kSignedOnUserId = 1;

  THostServices(TConnection& connection, std::string userCode);
  THostServices(const THostServices&) = delete;
  THostServices& operator=(const THostServices&) = delete;
  ~THostServices();

  const TUser* GetUserById(int32_t id) override { return id == kSignedOnUserId ? &SignedOnUser : nullptr; }

  TConnection* Connection;
  TUser SignedOnUser;
  std::string SubSysId = "TELMORA";
  /// user/password@tns
  std::string SqlLoad;
  std::string ConnStr;
  std::function<void(std::string_view line)> OnWriteLog = [](std::string_view) {};
};

}  // namespace vantrel
