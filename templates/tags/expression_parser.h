// Reads the expressions of + - * / and parentheses that combine tags within a cell.
#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "templates/tags/tag_parser.h"
#include "templates/tags/tags.h"

namespace vantrel {

/// Reads one piece of a text: a literal unless one of its operands is a tag; a tag if it is one as a whole;
/// otherwise an expression of + - * / and parentheses. None when that expression is malformed.
std::optional<std::variant<TTag, TExpression>> ParseExpressionCell(std::string_view text, TTagParser& tags);

}  // namespace vantrel
