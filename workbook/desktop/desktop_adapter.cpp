#include "templates/editor/desktop_adapter.h"

#include "platform/ui/font_measurer.h"
#include "platform/ui/system_clipboard.h"

namespace vantrel {

TDesktopAdapter::TDesktopAdapter() {
  Clipboard = std::make_shared<TSystemClipboard>();
  TextMeasurer = std::make_shared<TFontMeasurer>();
}

}  // namespace vantrel
