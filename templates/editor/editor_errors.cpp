/*
 * Shows the editor's failures in a message box under a common heading.
 */
#include "templates/editor/editor_errors.h"

#include <exception>
#include <string>

#include "platform/ui/message_boxes.h"
#include "templates/editor/editor_texts.h"

namespace vantrel {

void ShowEditorError(std::string_view message) { ShowError(std::string(msg::kEditorError).append(message)); }

bool ShowingEditorErrors(const std::function<void()>& action) {
  try {
    action();
    // Only what derives from std::exception is caught; anything else reaches the caller.
    return true;
  } catch (const std::exception& error) {
    ShowEditorError(error.what());
    return false;
  }
}

}  // namespace vantrel
