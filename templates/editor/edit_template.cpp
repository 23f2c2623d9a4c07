#include "templates/editor/edit_template.h"

namespace vantrel {

bool EditTemplate(TTemplateReport&, std::string_view) { return false; }

}  // namespace vantrel
