/*
 * Hands the base adapter a system clipboard and a text measurer, either one made here or the one
 * the caller passes.
 */
#include "workbook/desktop/desktop_adapter.h"

#include "platform/ui/font_measurer.h"
#include "platform/ui/system_clipboard.h"

namespace vantrel {

TDesktopAdapter::TDesktopAdapter() : TDesktopAdapter(std::make_shared<TFontMeasurer>()) {}

TDesktopAdapter::TDesktopAdapter(std::shared_ptr<const ITextMeasurer> measurer) {
  Clipboard = std::make_shared<TSystemClipboard>();
  TextMeasurer = std::move(measurer);
}

}  // namespace vantrel
