// The desktop's clipboard, for the rooms that know nothing of Qt.
#pragma once

#include "platform/core/clipboard.h"

namespace vantrel {

/// The clipboard of the desktop. Needs the application object, and is used on its thread.
class TSystemClipboard final : public IClipboard {
 public:
  TClipboardContent Get() const override;
  void Put(const TClipboardContent& content) override;
};

}  // namespace vantrel
