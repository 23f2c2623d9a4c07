// The fixed texts of the template language, which docs/templates.md describes.
#pragma once

#include <string_view>

namespace vantrel::mark {

inline constexpr std::string_view kBand = "__";
inline constexpr std::string_view kMainBand = "MAIN";

inline constexpr std::string_view kField = "##";
inline constexpr std::string_view kAllFields = "*";
inline constexpr std::string_view kProperty = "#.";
inline constexpr std::string_view kGroup = "#$";
inline constexpr std::string_view kGroupField = "$$";

/// Around a tag inside a longer text.
inline constexpr char kOpen = '<';
inline constexpr char kClose = '>';

inline constexpr std::u16string_view kDots = u"...";
inline constexpr std::u16string_view kDeleteRow = u"...delete row...";
inline constexpr std::u16string_view kPageBreak = u"...page break...";

}  // namespace vantrel::mark
