#include "app/session/session.h"

#include <chrono>

#include "app/session/host_bridge.h"
#include "app/session/settings.h"
#include "app/session/utilities.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"

namespace vantrel {
namespace {

constexpr std::chrono::minutes kKeepAliveInterval{3};

/// Made on first use: attaching starts while the library's initialisers are still running.
std::unique_ptr<TSession>& Attached() {
  static std::unique_ptr<TSession> session;
  return session;
}

void FixDateFormats() {
  TFormatSettings& settings = FormatSettings();
  settings.DateSeparator = '-';
  settings.ShortDateFormat = "yyyy-MM-dd";
  settings.LongDateFormat = "yyyy-MM-dd";
  settings.LongTimeFormat = "HH:mm:ss";
}

std::string HostConnStr(const char* key) {
  std::string text;
  HostFunction<decltype(GetDBConnStrByKey)>("GetDBConnStrByKey")(&text, "", key);
  return text;
}

void TakeFromHost(TSession& session) {
  HostFunction<decltype(CurrentUserID)>("CurrentUserID")();
  HostFunction<decltype(CurrentSubSysID)>("CurrentSubSysID")(&session.SubSysId);
  TConnection* connection = HostFunction<decltype(GetSingleConnection)>("GetSingleConnection")("");
  session.SharedConnection = connection;
  session.SharedQuery.SetConnection(connection);
  session.CommandQuery.SetConnection(connection);
  HostFunction<decltype(GetBDEConnection)>("GetBDEConnection")();
  session.Account = TReportingAccount::Parse(HostConnStr(kSqlLoadKey));
  session.ProviderFlag = HostConnStr(kConnStrKey).find("MSDAORA") == std::string::npos ? "1" : "0";
}

}  // namespace

TReportingAccount TReportingAccount::Parse(std::string_view logon) {
  const std::string user(SplitAt(logon, "/"));
  const size_t at = logon.rfind('@');
  if (at == std::string_view::npos) return {user, {}, std::string(Trim(logon))};
  return {user, ReplaceAll(logon.substr(0, at), "\"", ""), std::string(Trim(logon.substr(at + 1)))};
}

TOrderTimeConnect::TOrderTimeConnect() {
  QObject::connect(&FTimer, &QTimer::timeout, &OnKeepAliveTimer);
  FTimer.start(kKeepAliveInterval);
}

void TOrderTimeConnect::OnKeepAliveTimer() noexcept {
  try {
    TQuery(&SharedConnection(), "select * from dual").Open();
  } catch (...) {
    // Whatever the driver or the library fails with, the next statement that matters meets the same fault
    // and reports it.
  }
}

void AttachSession() {
  Attached() = std::make_unique<TSession>();
  try {
    FixDateFormats();
    GetConfigPath();
    TakeFromHost(*Attached());
    Attached()->KeepAlive.emplace();
  } catch (...) {
    DetachSession();
    throw;
  }
}

void DetachSession() noexcept { Attached().reset(); }

bool SessionAttached() { return Attached() != nullptr; }

TSession& Session() {
  if (!Attached()) throw Exception("报表模块尚未初始化");
  return *Attached();
}

TConnection& SharedConnection() {
  TConnection* connection = Session().SharedConnection.Get();
  if (!connection) throw EDatabaseError(std::string(kMissingConnection));
  return *connection;
}

}  // namespace vantrel
