// How the editor's failures reach the user: under the words of the window's 编辑报表, as the report window's
// other actions put theirs, for the engine speaks English.
#pragma once

#include <functional>
#include <string_view>

namespace vantrel {

void ShowEditorError(std::string_view message);

/// Runs the action and shows its failure as ShowEditorError does. True when it did not fail.
bool ShowingEditorErrors(const std::function<void()>& action);

}  // namespace vantrel
