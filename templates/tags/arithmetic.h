// The arithmetic of expressions in tags, on the values that tags give.
#pragma once

#include "templates/tags/tags.h"

namespace vantrel {

/// One step of an expression. An empty value counts as 0, and a NULL makes the result NULL. Two texts that
/// are added join; otherwise a text is read as a number. A date plus or minus days is a date. What cannot
/// be computed gives the text "#VALUE!" or "#DIV/0".
TVariant Calculate(const TVariant& left, TOperator operation, const TVariant& right);

}  // namespace vantrel
