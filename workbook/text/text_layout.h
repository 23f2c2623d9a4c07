// Lays a cell's text out in lines and measures it, for autofit.
#pragma once

#include <map>

#include "platform/core/text_measurer.h"
#include "workbook/excel_file.h"
#include "workbook/text_routines.h"

namespace vantrel {

/// In pixels.
struct TTextBlock {
  int lines = 0;
  double width = 0;  ///< of the widest line
  double lineHeight = 0;

  double Height() const { return lines * lineHeight; }
};

/// Lays the text of a cell out in lines.
class TTextLayout {
 public:
  TTextLayout(const TExcelFile& workbook, const ITextMeasurer& measurer)
      : FWorkbook(workbook), FMeasurer(measurer) {}

  /// Breaks at line feeds and, to stay within `extent`, after blanks, around Chinese characters and, at a
  /// pinch, inside a word. `font` holds up to the first run; the FirstChar of a run is 1-based.
  TTextBlock Wrap(const TRichString& text, const TTextFont& font, double extent);
  /// A character to a line.
  TTextBlock Stack(const TRichString& text, const TTextFont& font);

 private:
  class TLines;

  const TTextFont& RunFont(int index);

  const TExcelFile& FWorkbook;
  const ITextMeasurer& FMeasurer;
  std::map<int, TTextFont> FRunFonts;
};

}  // namespace vantrel
