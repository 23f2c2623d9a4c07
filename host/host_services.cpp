/*
 * Answers the host's exported functions from the one living THostServices. Its constructor
 * registers it in `current` and its destructor clears that again. In between, the functions read
 * its public fields at each call, so a field set after construction counts from the next call on.
 */
#include "host/host_services.h"

#include "platform/core/exception.h"

namespace vantrel {
namespace {

THostServices* current = nullptr;

THostServices& Services() {
  if (!current) throw Exception("宿主程序尚未就绪");
  return *current;
}

}  // namespace

THostServices::THostServices(TConnection& connection, std::string userCode)
    : Connection(&connection), SignedOnUser{std::move(userCode)} {
  current = this;
}

THostServices::~THostServices() { current = nullptr; }

void GetDBConnStrByKey(std::string* text, const char* /*name*/, const char* key) {
  // A key that matches neither constant leaves the caller's text as it was.
  if (std::string_view(key) == kSqlLoadKey) *text = Services().SqlLoad;
  if (std::string_view(key) == kConnStrKey) *text = Services().ConnStr;
}

TConnection* GetSingleConnection(const char* /*name*/) { return Services().Connection; }

void* GetBDEConnection() { return nullptr; }

int32_t CurrentUserID() { return THostServices::kSignedOnUserId; }

void CurrentSubSysID(std::string* id) { *id = Services().SubSysId; }

void WriteLog(int32_t /*kind*/, const char* text) { Services().OnWriteLog(text); }

// The caller gets a pointer to the registered object, valid only while that object lives.
void User(IUserManager** manager) { *manager = &Services(); }

}  // namespace vantrel
