// The report templates of the sample, drawn with the workbook engine from the readable sources in
// host/sample/templates (their form is described in the README there).
#pragma once

#include <filesystem>
#include <vector>

#include "host/sample/code_captions.h"

namespace vantrel {

/// Writes NAME.xls into `target` for each NAME.txt in `sources`. A fault in a source is an Exception that
/// names its file and line. Coded cells show the captions given.
void WriteTemplates(const std::filesystem::path& sources, const std::filesystem::path& target,
                    const std::vector<TCodeCaption>& captions);

}  // namespace vantrel
