// Between a picture's anchor, which is in cells, and its size in pixels.
#pragma once

#include "templates/report_types.h"

namespace vantrel {

struct TPicturePlace {
  TImageSize size;
  double xOffset = 0;  ///< in pixels, from the corner of the first cell
  double yOffset = 0;
};

/// Both measure the active sheet. The offsets are rounded to whole pixels.
TPicturePlace AnchorToSize(const TExcelFile& file, const TPictureAnchor& anchor);
/// A picture that would overhang the sheet moves up or to the left.
TImageProperties SizeToAnchor(const TExcelFile& file, const TPicturePlace& place);

}  // namespace vantrel
