// The editor's messages and captions.
#pragma once

#include <string_view>

namespace vantrel::msg {

// Holds the wording of the template editor in one place. Texts with %s are patterns to be filled
// in, and their arguments must come in the order of the marks.
inline constexpr std::string_view kEditorCaption = "报表模板编辑";
inline constexpr std::string_view kEditingTemplate = "模板编辑: %s";
// Ends in a colon because ShowEditorError appends the failure's own text.
inline constexpr std::string_view kEditorError = "编辑报表出错！详细信息：";
// EditTemplate fills in the error first, then the project name.
inline constexpr std::string_view kTemplateNotFound = "错误：%s \r\n请确认当前的项目（\"%s\"）是否正确";
inline constexpr std::string_view kNotSaved = "模板没有保存";
inline constexpr std::string_view kSaveBeforeCheck = "报表模板 %s 已修改，检查前是否保存?";
inline constexpr std::string_view kSaveBeforeClose = "报表模板 %s 已修改,是否保存?";
inline constexpr std::string_view kDeleteRange = "是否删除区域“%s”?";
inline constexpr const char* kWarningCaption = "警告";
inline constexpr const char* kConfirmCaption = "确认";
inline constexpr std::string_view kSheetReference = "='%s'!%s";
inline constexpr const char* kNewName = "新建";
inline constexpr const char* kDeleteName = "删除";
inline constexpr const char* kRefreshNames = "刷新";
inline constexpr const char* kRefreshNamesHint = "重新列出模板的名称";
inline constexpr const char* kCheckTemplate = "检查模板...";
// A plain pointer, as TAddRange hands it straight to Qt, which takes no string_view there.
inline constexpr const char* kAddRangeCaption = "添加报表区域";
inline constexpr const char* kRangeName = "名称：";
inline constexpr const char* kRangeReference = "引用位置：";
inline constexpr const char* kShowToolbar = "显示工具栏";
inline constexpr const char* kHideToolbar = "隐藏工具栏";

}  // namespace vantrel::msg
