// templates/editor lets a report's designer change its template beside a tree of what the template can name.
#pragma once

#include <string_view>

#include "templates/template_report.h"

namespace vantrel {

/// Shows the editor on the report's template, modally. True when the template itself was saved. A template
/// that cannot be found or read is reported in a message box, which for the first names `projectName`.
bool EditTemplate(TTemplateReport& report, std::string_view projectName);

}  // namespace vantrel
