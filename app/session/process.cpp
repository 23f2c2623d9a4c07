#include "app/session/process.h"

#include <sys/stat.h>

#include <memory>
#include <thread>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStringDecoder>

#include "platform/core/text.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/wait_cursor.h"

namespace vantrel {
namespace {

constexpr int kPollMilliseconds = 100;
/// How long the output window stays after the program's end.
constexpr std::chrono::milliseconds kLinger{500};

/// Shows a program's output. The user's first attempt to close it asks for the program to be stopped.
class TExecuteCmdForm : public QPlainTextEdit {
 public:
  explicit TExecuteCmdForm(const QString& caption) {
    setObjectName("ExecuteCmdForm");
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog);
    setReadOnly(true);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setStyleSheet("QPlainTextEdit { background: #0000A0; color: white }");
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    resize(660, 450);
    show();
  }

  bool CancelRequested() const { return FCancelRequested; }

 private:
  void closeEvent(QCloseEvent* event) override { event->setAccepted(std::exchange(FCancelRequested, true)); }

  bool FCancelRequested = false;
};

class TProcessRun {
 public:
  explicit TProcessRun(const TProcessOptions& options) : FOptions(options) { FClock.start(); }

  TProcessResult Run(const std::filesystem::path& appName, const std::vector<std::string>& params) {
    ReportElapsed();
    if (!Start(appName, params))
      return {.errMsg = FProcess.errorString().toStdString() + "\r\n" + appName.string()};
    if (FOptions.showOutput && !FOptions.memo)
      FOutputWindow = std::make_unique<TExecuteCmdForm>(ToQString(appName.native()));
    while (FProcess.state() != QProcess::NotRunning) {
      FProcess.waitForFinished(kPollMilliseconds);
      ReadOutput();
      QCoreApplication::processEvents();
      ReportElapsed();
      if (FOutputWindow && FOutputWindow->CancelRequested()) return Stop();
    }
    return Finish();
  }

 private:
  bool Start(const std::filesystem::path& appName, const std::vector<std::string>& params) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : FOptions.environment)
      environment.insert(ToQString(name), ToQString(value));
    QStringList arguments;
    for (const std::string& param : params) arguments.append(ToQString(param));

    FProcess.setProcessEnvironment(environment);
    FProcess.setProcessChannelMode(QProcess::MergedChannels);
    FProcess.setChildProcessModifier([] { umask(S_IRWXG | S_IRWXO); });
    FProcess.start(ToQString(appName.native()), arguments);
    if (!FProcess.waitForStarted()) return false;
    if (!FOptions.input.empty()) FProcess.write(QByteArray::fromStdString(FOptions.input + '\n'));
    FProcess.closeWriteChannel();
    return true;
  }

  void ReportElapsed() const {
    if (FOptions.callback) FOptions.callback(std::chrono::milliseconds(FClock.elapsed()));
  }

  void ReadOutput() {
    const QByteArray piece = FProcess.readAll();
    FResult.output += piece.toStdString();
    if (!FOptions.showOutput || piece.isEmpty()) return;
    QPlainTextEdit& memo = FOptions.memo ? *FOptions.memo : *FOutputWindow;
    memo.moveCursor(QTextCursor::End);
    memo.insertPlainText(FDecoder(piece));
  }

  TProcessResult Stop() {
    FProcess.kill();
    FProcess.waitForFinished();
    FResult.errMsg = "运行中断";
    return FResult;
  }

  TProcessResult Finish() {
    ReadOutput();
    if (FProcess.exitStatus() == QProcess::NormalExit) FResult.exitCode = FProcess.exitCode();
    if (FResult.exitCode != 0) FResult.errMsg = "运行错误";
    for (const std::string_view line : Split(FResult.output, "\n")) {
      if (line.find("ORA-") != std::string_view::npos) FResult.errMsg = Trim(line);
    }
    if (FOutputWindow) std::this_thread::sleep_for(kLinger);
    return FResult;
  }

  const TProcessOptions& FOptions;
  QElapsedTimer FClock;
  QProcess FProcess;
  QStringDecoder FDecoder{QStringDecoder::Utf8};
  std::unique_ptr<TExecuteCmdForm> FOutputWindow;
  TProcessResult FResult;
};

}  // namespace

TProcessResult RunProcess(const std::filesystem::path& appName, const std::vector<std::string>& params,
                          const TProcessOptions& options) {
  const TWaitCursor waitCursor;
  return TProcessRun(options).Run(appName, params);
}

}  // namespace vantrel
