// Inside vantrel-host: exports the grid of the first report to the file that VANTREL_DRIVE_FILE names, and
// prints what it saw, then ends the program. Message boxes are answered with Enter, the save dialog with
// the file.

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
constexpr int kPatience = 120'000;
constexpr int kTimedOut = 3;

void Print(const QString& line) {
  std::printf("%s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

class TDriver : public QObject {
 public:
  TDriver() {
    connect(&FAnswerer, &QTimer::timeout, this, [this] { AnswerModal(); });
    FAnswerer.start(kAnswerInterval);
    QTimer::singleShot(kPatience, this, [] {
      Print("timed out");
      QApplication::exit(kTimedOut);
    });
    QTimer::singleShot(0, this, [this] { Run(); });
  }

 private:
  static QWidget* Window() {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->objectName() == "frmVantrel" && widget->isVisible()) return widget;
    return nullptr;
  }

  void Run() {
    if (!QTest::qWaitFor([] { return Window() != nullptr; })) return QApplication::exit(kTimedOut);
    QWidget& window = *Window();
    const auto& grid = *window.findChild<TDataGrid*>("dbgrdhReport");
    QStringList captions;
    for (const size_t column : grid.Setup().VisibleColumns())
      captions += QString::fromStdString(grid.Setup().columns[column].caption);
    Print(QString("rows %1").arg(grid.DataSet()->RecordCount()));
    Print("captions " + captions.join(','));
    auto* button = window.findChild<QAbstractButton*>("BtnOutputData");
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::exit(0);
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
      name->setText(qEnvironmentVariable("VANTREL_DRIVE_FILE"));
      QTest::keyClick(name, Qt::Key_Return);
    }
  }

  QTimer FAnswerer;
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
