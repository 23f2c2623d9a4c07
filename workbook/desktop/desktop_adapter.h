// The workbook adapter of the windows: its workbooks copy and paste through the desktop's clipboard and
// measure text with the machine's fonts.
#pragma once

#include "workbook/adapter.h"

namespace vantrel {

/// What every window that makes workbooks makes them with. Copying, pasting and autofit need the
/// application object; the rest works without.
class TDesktopAdapter final : public TXLSAdapter {
 public:
  TDesktopAdapter();
};

}  // namespace vantrel
