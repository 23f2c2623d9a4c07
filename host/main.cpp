// vantrel-host: signs a user on, loads libvantrel.so and shows its report window.

#include <cstdlib>

#include <QApplication>
#include <QWidget>
#include <fmt/format.h>

#include "host/host_services.h"
#include "host/module.h"
#include "host/options.h"
#include "platform/core/environment.h"
#include "platform/core/files.h"
#include "platform/core/scope_exit.h"
#include "platform/data/query.h"
#include "platform/ui/look.h"
#include "platform/ui/message_boxes.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// Tells a wrong call, such as an unknown user or data folder, apart from other failures, which end
// with EXIT_FAILURE.
constexpr int kUsageExitCode = 2;

/// An error that a handler leaves uncaught is shown, and the program goes on.
class THostApplication : public QApplication {
 public:
  using QApplication::QApplication;

  // Every event passes through here, so an exception is stopped before it would unwind through
  // Qt's event loop, which does not support that. Returning true reports the event as handled.
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
      ShowError(std::string("程序出错！详细信息：") + error.what());
      return true;
    }
  }
};

void RequireUser(TConnection& connection, const std::string& code) {
  TQuery users(&connection);
  users.Open("select c_usercode from fm_user where c_usercode = :code", {{"code", code}});
  if (users.IsEmpty()) throw EUsageError(fmt::format("there is no user {} in table fm_user", code));
}

/// Without one Qt would abort.
void RequireDisplay() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    // One variable that is set is enough; an empty one counts as not set.
    if (!qEnvironmentVariableIsEmpty(variable)) return;
  }
  throw Exception("there is no display to show the window on: set DISPLAY, or start it with xvfb-run");
}

/// The module reads fundclient.xml in the current directory, and only while it loads.
TModule LoadModuleIn(const fs::path& dataDir) {
  const fs::path start = fs::current_path();
  fs::current_path(dataDir);
  // Runs when the function is left, also when loading throws. The error_code form keeps the way
  // back from throwing itself, which would end the program if another exception were already under
  // way.
  const ScopeExit goBack([&] {
    std::error_code ignored;
    fs::current_path(start, ignored);
  });
  // The first ".." drops the program's file name and the second its folder:
  // /opt/app/bin/vantrel-host leads to /opt/app/lib/libvantrel.so. This is done on the text, since
  // the system would not walk through a file as if it were a folder. The module is built before
  // goBack runs, so it still loads in the data folder.
  return TModule((ExecutablePath() / "../../lib/libvantrel.so").lexically_normal());
}

int Run(const THostOptions& options, char** argv) {
  const TLogon logon = LogonFor(options, TakeSecretVariable(kPasswordVariable));
  if (!fs::is_directory(options.dataDir))
    throw EUsageError(fmt::format("there is no data folder {}", options.dataDir.string()));
  TConnection connection(logon.connectionString);
  RequireUser(connection, options.userCode);

  // Must exist before the module is loaded and outlive it, because the exported functions answer
  // from this object.
  THostServices services(connection, options.userCode);
  services.SqlLoad = logon.sqlLoad;
  services.ConnStr = logon.connectionString;
  services.OnWriteLog = [](std::string_view line) { fmt::print(stderr, "{}\n", line); };

  RequireDisplay();
  // Qt keeps a reference to this count, so it has to live as long as the application. A count of 1
  // hides the host's own options from Qt.
  int programNameOnly = 1;
  const THostApplication application(programNameOnly, argv);
  ApplyApplicationLook();
  const TModule module = LoadModuleIn(options.dataDir);
  // Declared after the module and so destroyed before it: the window's code lies in the library
  // and must not be unloaded first.
  const std::unique_ptr<QWidget> window = module.CreateWindow(options.menuType);
  window->show();
  return QApplication::exec();
}

}  // namespace
}  // namespace vantrel

int main(int argc, char** argv) {
  using namespace vantrel;
  try {
    const THostOptions options = ParseOptions({argv + 1, argv + argc});
    // Help is answered without a password, a database or a display, all of which Run asks for.
    if (!options.help) return Run(options, argv);
    fmt::print("{}", kUsage);
    return EXIT_SUCCESS;
  } catch (const EUsageError& error) {
    fmt::print(stderr, "vantrel-host: {} (see --help)\n", error.what());
    return kUsageExitCode;
  } catch (const std::exception& error) {
    fmt::print(stderr, "vantrel-host: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
