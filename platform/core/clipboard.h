// The clipboard, for the rooms that know nothing of Qt. platform/ui has the real one.
#pragma once

#include <optional>
#include <string>

#include "platform/core/bytes.h"

namespace vantrel {

/// One thing on the clipboard, in each form in which it is offered.
struct TClipboardContent {
  std::optional<TBytes> biff8;  ///< the format "Biff8": a workbook file that holds the copied cells
  std::optional<std::u16string> text;
};

class IClipboard {
 public:
  virtual ~IClipboard() = default;

  virtual TClipboardContent Get() const = 0;
  /// Replaces all that the clipboard held.
  virtual void Put(const TClipboardContent& content) = 0;
};

}  // namespace vantrel
