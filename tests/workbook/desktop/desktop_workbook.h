// A workbook with the desktop's own clipboard and fonts.
#pragma once

#include <memory>

#include "platform/ui/font_measurer.h"
#include "platform/ui/system_clipboard.h"
#include "tests/support/test_workbook.h"

namespace vantrel::test {

/// A new workbook with the desktop's own clipboard and fonts.
class TDesktopWorkbook : public TTestWorkbook {
 public:
  TDesktopWorkbook() {
    Adapter().Clipboard = std::make_shared<TSystemClipboard>();
    Adapter().TextMeasurer = std::make_shared<TFontMeasurer>();
  }

  int AddFormat(const char16_t* font, const char16_t* numberFormat) const {
    TCellFormat format = (*this)->GetFormat(0);
    format.Font.Name = font;
    format.Format = numberFormat;
    return (*this)->AddFormat(format);
  }
};

}  // namespace vantrel::test
