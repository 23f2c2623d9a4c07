#pragma once

#include <string_view>

#include "templates/tags/tag_errors.h"
#include "templates/tags/tag_resolver.h"
#include "templates/tags/tags.h"

namespace vantrel {

/// Cuts the text of a cell, a comment or a picture's name into pieces, at each "<##...>" and "<#....>", and
/// parses them. Fails with ESyntaxError, or as TTagResolver does.
TBandValue ParseTemplateCell(std::u16string_view text, const TRTFRunList& runs, const TCellPlace& place,
                             TTagResolver& resolver);

/// Whether the text may hold a tag; nothing is resolved.
bool MentionsTag(std::u16string_view text);
/// Such cells are parsed before the others, which may name the datasets that a group tag makes.
bool MentionsGroup(std::u16string_view text);

/// What a picture's name gives as its type: the text after its last "##" or "#.", in capitals.
std::string ImageTypeText(std::u16string_view name);
/// imgUnknown when that is no type.
TXlsImgTypes ImageTypeFromName(std::u16string_view name);

}  // namespace vantrel
