// Cuts a text into the pieces that are filled one by one: literal text, and each tag or expression within it.
#pragma once

#include <string_view>

#include "templates/tags/tag_errors.h"
#include "templates/tags/tag_parser.h"
#include "templates/tags/tags.h"

namespace vantrel {

/// Cuts the text of a cell, a comment or a picture's name into pieces, at each "<##...>" and "<#....>", and
/// parses them. Fails with ESyntaxError, or as TTagParser does.
TBandValue ParseTemplateCell(std::u16string_view text, const TRTFRunList& runs, const TCellPlace& place,
                             TTagParser& tags);

/// What a picture's name gives as its type: the text after its last "##" or "#.", in capitals.
std::string ImageTypeText(std::u16string_view name);
/// imgUnknown when that is no type.
TXlsImgTypes ImageTypeFromName(std::u16string_view name);

}  // namespace vantrel
