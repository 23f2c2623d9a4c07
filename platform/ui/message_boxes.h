// The boxes through which every message reaches the user. They are modal and stay above other windows.
// Their text is shown as it stands, never as markup.
#pragma once

#include <functional>
#include <string_view>

namespace vantrel {

void ShowInfo(std::string_view text);
void ShowWarning(std::string_view text);
void ShowError(std::string_view text);

/// Runs the action and shows its failure in an error box after `failure`, which says in the user's words what
/// went wrong: no exception may leave one of Qt's event handlers.
void ShowingErrors(std::string_view failure, const std::function<void()>& action);

enum class TDefaultButton { Yes, No };

/// True when the user chose Yes; closing the box means No.
bool AskYesNo(TDefaultButton defaultButton, std::string_view text);

/// The same under a caption of the caller's, with Yes as the default.
bool Confirm(const char* caption, std::string_view text);

enum class TAnswer { Yes, No, Cancel };

/// Closing the box means Cancel.
TAnswer AskYesNoCancel(const char* caption, std::string_view text);

}  // namespace vantrel
