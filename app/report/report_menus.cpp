/*
 * Loads the menus of one type and links each report to its detail and sub-detail. The constructor
 * turns the rows into menus in l_orderid order and notes in FMasterMap, for each menu with a
 * master, which code that master leads to. The levels are worked out from the same map while it
 * grows, so the order of the rows matters. Chain later follows the map down from a chosen menu.
 */
#include "app/report/report_menus.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/report/report_sql.h"
#include "app/session/host_bridge.h"
#include "app/session/settings.h"
#include "app/session/statements.h"
#include "app/session/utilities.h"
#include "platform/core/files.h"
#include "platform/ui/message_boxes.h"

namespace vantrel {
namespace {

constexpr std::string_view kNoMaster = "0";

std::string MenuTypeCaption(const std::string& menuType) {
  return OpenSharedQuery(
             "select c_caption from tdictionary"
             " where c_sysname = 'TELMORA' and l_keyno = 1300 and c_keyvalue = :menutype",
             {{"menutype", menuType}})
      .Field(0)
      .AsString();
}

TReportMenu MenuOfRow(const TDataSet& rows, size_t level) {
  const auto text = [&](std::string_view field) { return rows.FieldByName(field).AsString(); };
  TReportMenu menu{.code = text("c_menucode"),
                   .name = text("c_menuname"),
                   .sqlText = fmt::format("SELECT * FROM ({})", InnerSql(text("c_sqltext"))),
                   .templateFile = CombinePath(GetReportTemplateDir(), "./" + text("c_template") + ".xls"),
                   .level = level,
                   .columnMng = TColumnMng(text("c_menucode"))};
  menu.columnMng.Operator = CurrentUserCode();
  menu.columnMng.GridName = menu.code + "." + kLevelNames[level].grid;
  return menu;
}

}  // namespace

bool TemplateAvailable(const std::filesystem::path& templateFile) {
  std::error_code unreadable;
  // A path that does not resolve inside the folder gives no value. With the error code passed in,
  // a file that cannot be examined counts as unavailable and raises no exception.
  const std::optional<std::filesystem::path> real = RealPathInside(GetReportTemplateDir(), templateFile);
  return real && std::filesystem::is_regular_file(*real, unreadable);
}

TReportMenus::TReportMenus(const std::string& menuType) : FCaption(MenuTypeCaption(menuType)) {
  TQuery rows(&SharedConnection());
  rows.Open(
      "select c_menuname, c_sqltext, c_template, c_menucode, nvl(c_mastermenu, '0') as c_mastermenu"
      " from treportmenu where c_menutype = :menutype order by l_orderid",
      {{"menutype", menuType}});
  if (rows.IsEmpty()) throw TNoReportSetException();
  for (; !rows.Eof(); rows.Next()) {
    const std::string masterCode = rows.FieldByName("c_mastermenu").AsString();
    // The level is settled before this row enters the map, from the rows above it. Take R without
    // a master, D under R and S under D: R is nobody's detail, so D becomes a detail and R leads
    // to D; D is then a value in the map, so S becomes a sub-detail. A sub-detail's row must
    // therefore follow its detail's.
    FMenus.push_back(MenuOfRow(rows, LevelUnder(masterCode)));
    if (masterCode != kNoMaster) FMasterMap.Add(masterCode, FMenus.back().code);
  }
  // The tree lists report-level menus only and selects the first of them, so at least one must
  // exist.
  if (std::ranges::count(FMenus, kReportLevel, &TReportMenu::level) == 0)
    throw Exception("菜单类型“" + menuType + "”只有明细，没有可供选择的报表");
}

TMenuChain TReportMenus::Chain(size_t index) {
  if (index >= FMenus.size()) {
    ShowError("索引值超出范围");
    return {};
  }
  TMenuChain chain{&FMenus[index]};
  // Stops at the first level without a menu, which leaves the levels below it null. The pointers
  // lead into FMenus, so they hold only as long as this object does.
  for (size_t level = kDetailLevel; level < kLevelCount && chain[level - 1]; ++level)
    chain[level] = DetailOf(*chain[level - 1]);
  return chain;
}

size_t TReportMenus::LevelUnder(std::string_view masterCode) const {
  if (masterCode == kNoMaster) return kReportLevel;
  return FMasterMap.HasValue(masterCode) ? kSubDetailLevel : kDetailLevel;
}

TReportMenu* TReportMenus::DetailOf(const TReportMenu& master) {
  const std::string_view code = FMasterMap.GetValue(master.code);
  const auto found =
      std::ranges::find_if(FMenus, [&](const TReportMenu& menu) { return SameText(menu.code, code); });
  // An empty code means that the master has no detail; it must not match a menu whose own code is
  // empty.
  return code.empty() || found == FMenus.end() ? nullptr : &*found;
}

}  // namespace vantrel
