// The real library and the smallest menu that it can show.
#pragma once

namespace vantrel::test {

/// The real library, for a TModule.
inline constexpr const char* kModuleFile = VANTREL_BINARY_DIR "/lib/libvantrel.so";

/// Menu type "01" with a single report.
inline constexpr const char* kOneReport =
    "insert into treportmenu values ('01', '1', '报表', null, 1, 'form', 'select 1 n from dual');";

}  // namespace vantrel::test
