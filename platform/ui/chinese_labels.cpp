// Qt's own Chinese translations, the few words they lack, and the dates of the file dialogs.
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/ui/look.h"

namespace vantrel {
namespace {

constexpr char kTranslatorName[] = "vantrelChineseLabels";
constexpr int kDateColumn = 3;
constexpr char kDateFormat[] = "yyyy/MM/dd HH:mm";

/// The words of Qt's file dialogs that its Chinese catalogue has no translation for.
class TMissingLabels : public QTranslator {
 public:
  using QTranslator::QTranslator;

  bool isEmpty() const override { return false; }

  QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                    int /*n*/) const override {
    if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
    static const std::pair<const char*, const char*> kWords[] = {
        {"Folder", "文件夹"}, {"File", "文件"}, {"%1 File", "%1 文件"}, {"Drive", "驱动器"}};
    for (const auto& [english, chinese] : kWords)
      if (qstrcmp(sourceText, english) == 0) return QString::fromUtf8(chinese);
    return {};
  }
};

/// Shows the file dialog's dates as a Chinese reader writes them, whatever the machine's locale.
class TChineseDates : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || index.column() != kDateColumn || !files)
      return QIdentityProxyModel::data(index, role);
    return files->lastModified(mapToSource(index)).toString(kDateFormat);
  }
};

/// Gives every file dialog of Qt's own making the Chinese dates as it is first shown.
class TFileDialogWatch : public QObject {
 public:
  using QObject::QObject;

 private:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* dialog = qobject_cast<QFileDialog*>(object);
    if (dialog && !dialog->proxyModel() && dialog->testOption(QFileDialog::DontUseNativeDialog))
      dialog->setProxyModel(new TChineseDates(dialog));
    return false;
  }
};

}  // namespace

void UseChineseLabels() {
  if (qApp->findChild<QObject*>(kTranslatorName)) return;
  auto* watch = new TFileDialogWatch(qApp);
  watch->setObjectName(kTranslatorName);
  qApp->installEventFilter(watch);
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  auto* translator = new QTranslator(qApp);
  if (translator->load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(translator);
  QApplication::installTranslator(new TMissingLabels(qApp));
}

}  // namespace vantrel
