/*
 * Carries text and Biff8 bytes between TClipboardContent and Qt's clipboard, the bytes under two
 * format names.
 */
#include "platform/ui/system_clipboard.h"

#include <memory>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace vantrel {
namespace {

// The format's own name, and the one under which desktops that want a MIME type carry it.
constexpr const char* kBiff8Formats[] = {"Biff8",
                                         R"(application/x-openoffice-biff-8;windows_formatname="Biff8")"};

}  // namespace

TClipboardContent TSystemClipboard::Get() const {
  TClipboardContent content;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data) return content;
  if (data->hasText()) content.text = data->text().toStdU16String();
  for (const char* format : kBiff8Formats) {
    // The first name that yields bytes wins; an empty result leaves the field unset, so the next
    // name is tried.
    if (content.biff8 || !data->hasFormat(format)) continue;
    const QByteArray bytes = data->data(format);
    if (!bytes.isEmpty()) content.biff8.emplace(bytes.begin(), bytes.end());
  }
  return content;
}

void TSystemClipboard::Put(const TClipboardContent& content) {
  auto data = std::make_unique<QMimeData>();
  if (content.text) data->setText(QString::fromStdU16String(*content.text));
  if (content.biff8) {
    const QByteArray bytes = QByteArrayView(*content.biff8).toByteArray();
    for (const char* format : kBiff8Formats) data->setData(format, bytes);
  }
  // The clipboard takes ownership, hence the release. The new data replaces what was there, so a
  // field that is not set is gone from the clipboard afterwards.
  QGuiApplication::clipboard()->setMimeData(data.release());
}

}  // namespace vantrel
