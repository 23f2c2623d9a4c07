// Inside vantrel-host: exports the first report twice, its grid (导出数据) to the file that
// VANTREL_DRIVE_FILE names and, when VANTREL_DRIVE_REPORT names a file, through its template (导出报表);
// prints what it saw, then ends the program. Message boxes are answered with Enter, the save dialog with the
// file.

#include <cstdio>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "platform/ui/data_grid.h"

namespace vantrel::test {
namespace {

constexpr int kAnswerInterval = 50;
// Shorter than the 150 seconds that RunProgram in host_test.cpp waits, so a run stuck in an event
// loop ends with its own message and exit code before it is killed.
constexpr int kPatience = 120'000;
constexpr int kTimedOut = 3;

void Print(const QString& line) {
  // A pipe is buffered in blocks, so without the flush a killed host would lose the lines already
  // printed.
  std::printf("%s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

class TDriver : public QObject {
 public:
  TDriver() {
    // A modal dialog runs its own event loop inside the click that opened it, so Run cannot answer
    // it; the timer still fires in that inner loop.
    connect(&FAnswerer, &QTimer::timeout, this, [this] { AnswerModal(); });
    FAnswerer.start(kAnswerInterval);
    QTimer::singleShot(kPatience, this, [] {
      Print("timed out");
      QApplication::exit(kTimedOut);
    });
    // The plugin is created while the application is still starting, so the work waits for the
    // event loop.
    QTimer::singleShot(0, this, [this] { Run(); });
  }

 private:
  static QWidget* Window() {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->objectName() == "frmVantrel" && widget->isVisible()) return widget;
    return nullptr;
  }

  void Run() {
    // Waiting handles events, so the window can still be built meanwhile. After qWaitFor's default
    // five seconds the exit code is also 3, but no "timed out" is printed.
    if (!QTest::qWaitFor([] { return Window() != nullptr; })) return QApplication::exit(kTimedOut);
    QWidget& window = *Window();
    const auto& grid = *window.findChild<TDataGrid*>("dbgrdhReport");
    QStringList captions;
    for (const size_t column : grid.Setup().VisibleColumns())
      captions += QString::fromStdString(grid.Setup().columns[column].caption);
    Print(QString("rows %1").arg(grid.DataSet()->RecordCount()));
    Print("captions " + captions.join(','));
    Export(window, "BtnOutputData", qEnvironmentVariable("VANTREL_DRIVE_FILE"));
    if (qEnvironmentVariableIsSet("VANTREL_DRIVE_REPORT"))
      Export(window, "btnOutputRpt", qEnvironmentVariable("VANTREL_DRIVE_REPORT"));
    QApplication::exit(0);
  }

  void Export(QWidget& window, const char* button, const QString& file) {
    // Set before the click, because AnswerModal may need it before mouseClick returns.
    FFile = file;
    Print(QString("click ") + button);
    QTest::mouseClick(window.findChild<QAbstractButton*>(button), Qt::LeftButton);
  }

  void AnswerModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == FAnswered) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      FAnswered = box;
      Print(box->windowTitle() + ": " + box->text());
      QTest::keyClick(box, Qt::Key_Return);
    } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      FAnswered = dialog;
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      name->setText(FFile);
      QTest::keyClick(name, Qt::Key_Return);
    }
  }

  QTimer FAnswerer;
  QString FFile;
  // Keeps a dialog that is slow to close from being answered twice. It turns null when the dialog
  // is destroyed, so a later one at the same address still gets its answer.
  QPointer<QWidget> FAnswered;
};

class TDriverPlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "host_driver.json")

 public:
  QObject* create(const QString& /*key*/, const QString& /*parameters*/) override { return new TDriver; }
};

}  // namespace
}  // namespace vantrel::test

#include "host_driver.moc"
