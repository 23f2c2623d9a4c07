#include "app/session/xml_values.h"

#include <QDomDocument>
#include <fmt/format.h>

#include "app/session/utilities.h"
#include "platform/core/files.h"
#include "platform/core/text.h"

namespace vantrel {
namespace {

QDomDocument LoadXml(const std::filesystem::path& file) {
  QDomDocument document;
  QString reason;
  int line = 0;
  if (!document.setContent(QByteArray::fromStdString(ReadTextFile(file)), &reason, &line))
    throw Exception(
        fmt::format("配置文件{}格式错误（第{}行）：{}", file.string(), line, reason.toStdString()));
  return document;
}

/// Walks `first` and the elements after it.
void CollectXmlValues(std::vector<std::string>& values, const QDomElement& first, std::string_view path,
                      const QString& attrName) {
  const std::string_view head = Trim(SplitAt(path, "\\"));
  for (QDomElement element = first; !element.isNull(); element = element.nextSiblingElement()) {
    if (element.tagName().toStdString() != head) continue;
    if (!path.empty()) {
      CollectXmlValues(values, element.firstChildElement(), path, attrName);
    } else if (element.hasAttribute(attrName)) {
      values.push_back(element.attribute(attrName).toStdString());
    } else if (attrName.isEmpty() && !element.text().isEmpty()) {
      values.push_back(element.text().toStdString());
    }
  }
}

}  // namespace

std::vector<std::string> ReadXmlValues(const std::filesystem::path& file, std::string_view path,
                                       std::string_view attrName) {
  std::vector<std::string> values;
  CollectXmlValues(values, LoadXml(file).documentElement(), path, QString::fromUtf8(attrName));
  return values;
}

std::string ReadXmlPath(const std::filesystem::path& file, std::string_view path, std::string_view attrName) {
  const std::vector<std::string> values = ReadXmlValues(file, path, attrName);
  return values.empty() ? std::string() : values.front();
}

}  // namespace vantrel
