#include "app/session/xml_values.h"

#include <QXmlStreamReader>
#include <fmt/format.h>

#include "app/session/utilities.h"
#include "platform/core/files.h"
#include "platform/core/text.h"

namespace vantrel {
namespace {

std::vector<QString> PathNames(std::string_view path) {
  std::vector<QString> names;
  do {
    const std::string_view head = Trim(SplitAt(path, "\\"));
    names.push_back(QString::fromUtf8(head.data(), static_cast<qsizetype>(head.size())));
  } while (!path.empty());
  return names;
}

/// One pass over the file: the reader keeps only the open elements, so the time is linear in the file's
/// size however the elements nest, and a damaged file is refused when the pass meets the damage.
class TXmlPathWalk {
 public:
  TXmlPathWalk(std::string_view path, std::string_view attrName)
      : names_(PathNames(path)),
        attrName_(QString::fromUtf8(attrName.data(), static_cast<qsizetype>(attrName.size()))) {}

  std::vector<std::string> Run(const std::filesystem::path& file) {
    QXmlStreamReader reader(QByteArray::fromStdString(ReadTextFile(file)));
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
      reader.readNext();
      if (reader.isStartElement()) {
        Enter(reader);
      } else if (reader.isEndElement()) {
        Leave();
      }
    }
    if (reader.hasError())
      throw Exception(fmt::format("配置文件{}格式错误（第{}行）：{}", file.string(), reader.lineNumber(),
                                  reader.errorString().toStdString()));
    return std::move(values_);
  }

 private:
  // An element is on the path when every element around it is, and its name is the path's name at its depth.
  void Enter(QXmlStreamReader& reader) {
    const bool onPath = depth_ == matched_ && reader.qualifiedName() == names_[depth_];
    if (onPath && depth_ + 1 < names_.size()) {
      ++matched_;
    } else if (onPath && !attrName_.isEmpty()) {
      if (reader.attributes().hasAttribute(attrName_))
        values_.push_back(reader.attributes().value(attrName_).toString().toStdString());
    } else if (onPath) {
      // Reads up to the element's end, which the walk then never sees.
      const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
      if (!text.isEmpty() && !reader.hasError()) values_.push_back(text.toStdString());
      return;
    }
    ++depth_;
  }

  void Leave() {
    --depth_;
    matched_ = std::min(matched_, depth_);
  }

  std::vector<QString> names_;
  QString attrName_;
  std::size_t depth_ = 0;    // elements open
  std::size_t matched_ = 0;  // of them, how many from the outside are on the path
  std::vector<std::string> values_;
};

}  // namespace

std::vector<std::string> ReadXmlValues(const std::filesystem::path& file, std::string_view path,
                                       std::string_view attrName) {
  return TXmlPathWalk(path, attrName).Run(file);
}

std::string ReadXmlPath(const std::filesystem::path& file, std::string_view path, std::string_view attrName) {
  const std::vector<std::string> values = ReadXmlValues(file, path, attrName);
  return values.empty() ? std::string() : values.front();
}

}  // namespace vantrel
