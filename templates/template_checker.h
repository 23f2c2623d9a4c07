// Finds the names and tags of a template that would not resolve, without filling it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "templates/custom_template_report.h"

namespace vantrel {

struct TTemplateCheck {
  std::string heading;  ///< names the report and its template
  std::vector<std::string> problems;

  /// For the user: a rule, the heading, and each problem on a line of its own, or "OK".
  std::string Text() const;
};

/// Checks `file`, the report's template or a copy of it, against the report's data. As in a run, closed
/// datasets are opened and closed again. Fails only when the file cannot be read.
TTemplateCheck CheckTemplate(TCustomTemplateReport& report, const std::filesystem::path& file,
                             std::string_view projectName = {});

}  // namespace vantrel
