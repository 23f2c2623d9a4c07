// app/session is the module's life inside its host: attach and detach, the host's exports, statements,
// parameters, code tables, the operation log and the script runner.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QTimer>

#include "app/session/dictionary.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"

namespace vantrel {

/// The account of the module's own connections and scripts.
struct TReportingAccount {
  std::string SqlLoadUser;
  std::string SqlLoadPassword;
  std::string SqlLoadTns;

  /// From user/password@tns.
  static TReportingAccount Parse(std::string_view logon);
  bool operator==(const TReportingAccount&) const = default;
};

/// Keeps the shared connection from idling out, with a trivial query every three minutes.
class TOrderTimeConnect {
 public:
  TOrderTimeConnect();

  /// What each tick runs. It never fails: whatever goes wrong, the timer keeps running.
  static void OnKeepAliveTimer() noexcept;

 private:
  QTimer FTimer;
};

/// What is read on first use and then kept.
struct TSessionCaches {
  std::optional<std::filesystem::path> tempDir;
  std::optional<std::filesystem::path> logDir;
  std::optional<std::filesystem::path> reportTemplateDir;
  std::optional<std::filesystem::path> configPath;
  std::optional<int> sqlPlusVersion;
  std::string enableWriteLog;
  std::string opLogEvents;
  /// Empty until the dictionary's lists replace the built-in ones.
  std::string orgIdentityList;
  std::string perIdentityList;
  TDictionary dictionary;
};

/// All process-wide state, from attach to detach. It belongs to the user-interface thread.
struct TSession {
  std::string SubSysId;
  TReportingAccount Account;
  /// "0" when the host uses the provider MSDAORA, else "1".
  std::string ProviderFlag;
  /// Takes the place of the host's connection once a login was lost.
  std::unique_ptr<TConnection> OwnConnection;
  TWeakRef<TConnection> SharedConnection;
  TQuery SharedQuery;
  TQuery CommandQuery;
  std::optional<TOrderTimeConnect> KeepAlive;
  TSessionCaches Caches;
};

/// On failure the module is left detached.
void AttachSession();
/// Frees nothing that the host handed over.
void DetachSession() noexcept;
bool SessionAttached();

/// These fail while the module is detached.
TSession& Session();
/// Ask for it at each use: a lost login replaces it.
TConnection& SharedConnection();

}  // namespace vantrel
