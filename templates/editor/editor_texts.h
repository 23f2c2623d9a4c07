// The editor's messages and captions.
#pragma once

#include <string_view>

namespace vantrel::msg {

inline constexpr std::string_view kEditorCaption = "报表模板编辑";
inline constexpr std::string_view kEditingTemplate = "模板编辑: %s";
inline constexpr std::string_view kEditorError = "编辑报表出错！详细信息：";
inline constexpr std::string_view kTemplateNotFound =
    "Error: %s \r\nVerify that the active project (\"%s\") is the correct project";
inline constexpr std::string_view kNotSaved = "Document was not saved";
inline constexpr std::string_view kSaveBeforeCheck = "File %s was modified. Do you want to save it?";
inline constexpr std::string_view kSaveBeforeClose = "报表模板 %s 已修改,是否保存?";
inline constexpr std::string_view kDeleteRange = R"(Delete range "%s"?)";
inline constexpr const char* kWarningCaption = "Warning";
inline constexpr const char* kConfirmCaption = "Confirm";
inline constexpr std::string_view kSheetReference = "='%s'!%s";
inline constexpr const char* kShowToolbar = "显示工具栏";
inline constexpr const char* kHideToolbar = "隐藏工具栏";

}  // namespace vantrel::msg
