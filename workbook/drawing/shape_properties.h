// A shape's table of properties, the OPT record ([MS-ODRAW] 2.2.9).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "workbook/drawing/picture_store.h"

namespace vantrel {

TEscherRecord CreateDefaultProperties();
TEscherRecord CreateCommentProperties();
TEscherRecord CreatePictureProperties(TPictureNumber picture, std::u16string_view fileName,
                                      std::u16string_view shapeName);

/// Where in a record's body picture numbers stand; nowhere unless it is a table of properties.
std::vector<size_t> PictureReferences(const TEscherRecord& record);
/// Empty when the shape has none.
std::u16string ShapeName(const TEscherRecord& properties);

}  // namespace vantrel
