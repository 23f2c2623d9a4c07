// The reports of one menu type, from treportmenu.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/layout/column_manager.h"
#include "app/session/string_table.h"
#include "platform/core/exception.h"

namespace vantrel {

/// A report is browsed on up to three levels, each with a page, a grid and a query of its own.
inline constexpr size_t kReportLevel = 0;
inline constexpr size_t kDetailLevel = 1;
inline constexpr size_t kSubDetailLevel = 2;
inline constexpr size_t kLevelCount = 3;

/// Saved layouts know the grids by these names, and templates the queries.
struct TLevelNames {
  const char* grid;
  const char* memo;
  const char* query;
  const char* dataSource;
};

inline constexpr std::array<TLevelNames, kLevelCount> kLevelNames = {{
    {"dbgrdhReport", "mmoDesc", "vantrel", "dsReport"},
    {"dbgrdhDetail", "mmoDetail", "qryDetail", "dsDetail"},
    {"dbgrdhDetailDet", "mmoDetailDet", "qryDetailDetail", "dsDetailDetail"},
}};

struct TReportMenu {
  std::string code;
  std::string name;
  /// The report's SELECT inside "SELECT * FROM (...)", so that a WHERE can follow. Macros are not expanded.
  std::string sqlText;
  std::filesystem::path templateFile;
  size_t level = kReportLevel;
  TColumnMng columnMng;
};

/// Whether a menu's template file is there to be opened: it must stand inside the template folder with every
/// link resolved, so that neither a name such as "../../x" nor a link in the folder reaches another file.
bool TemplateAvailable(const std::filesystem::path& templateFile);

/// A report, its detail and its sub-detail; null for a level that it does not have.
using TMenuChain = std::array<TReportMenu*, kLevelCount>;

class TNoReportSetException : public Exception {
 public:
  TNoReportSetException() : Exception("报表菜单不存在") {}
};

class TReportMenus {
 public:
  /// Fails with TNoReportSetException when the menu type has no rows at all.
  explicit TReportMenus(const std::string& menuType);

  /// The menu type's name in the dictionary.
  const std::string& Caption() const { return FCaption; }
  /// In their configured order; a menu's index is its position here.
  const std::vector<TReportMenu>& Menus() const { return FMenus; }
  /// An index that names no menu shows "索引值超出范围" and gives a chain of nulls.
  TMenuChain Chain(size_t index);

 private:
  /// The level of a new row that names this master.
  size_t LevelUnder(std::string_view masterCode) const;
  TReportMenu* DetailOf(const TReportMenu& master);

  std::string FCaption;
  std::vector<TReportMenu> FMenus;
  TStringHashedTable FMasterMap;
};

}  // namespace vantrel
