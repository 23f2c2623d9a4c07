// A store that supplies templates from copies it holds, so that opening one need not read its file.
#pragma once

#include <filesystem>

#include "platform/core/component.h"
#include "platform/storage/storage.h"

namespace vantrel {

/// Supplies templates from copies of its own, in place of the file system.
class TXlsBaseTemplateStore : public TComponent {
 public:
  using TComponent::TComponent;

  /// The elements of the template's root storage, the "Workbook" stream among them.
  virtual const TXlsStorageList& GetStorages(const std::filesystem::path& fileName) = 0;
  /// False when the copies are older than the files.
  virtual bool IsUpToDate() const = 0;
};

}  // namespace vantrel
