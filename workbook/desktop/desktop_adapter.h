// workbook/desktop gives the windows' workbooks the desktop: their adapter copies and pastes through the
// desktop's clipboard and measures text with the machine's fonts.
#pragma once

#include <memory>

#include "platform/core/text_measurer.h"
#include "workbook/adapter.h"

namespace vantrel {

/// What every window that makes workbooks makes them with: the template editor, the template export and the
/// grid export. Copying, pasting and autofit need the application object; the rest works without.
class TDesktopAdapter final : public TXLSAdapter {
 public:
  /// Measures with the machine's fonts.
  TDesktopAdapter();
  /// Measures with `measurer`, as a caller that sizes cells itself does, so that both agree.
  explicit TDesktopAdapter(std::shared_ptr<const ITextMeasurer> measurer);
};

}  // namespace vantrel
