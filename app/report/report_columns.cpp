/*
 * Turns the rows of treportsearchfield into grid columns and keeps the sort order that clicks on
 * titles build up. ConfigureGrid reads the rows by l_orderid and has ColumnOfRow decide each
 * column's width, tag and footer. TTitleSort works apart from that: Click edits the list of keys,
 * and Mark shows it on a grid setup, matched by field name.
 */
#include "app/report/report_columns.h"

#include <algorithm>

#include "app/report/report_menus.h"
#include "app/session/column_tags.h"
#include "app/session/statements.h"

namespace vantrel {
namespace {

TFooterKind FooterOf(std::string_view sumList) {
  if (sumList == "1") return TFooterKind::Count;
  if (sumList == "2") return TFooterKind::Sum;
  if (sumList == "3") return TFooterKind::Average;
  return TFooterKind::None;
}

TGridColumn ColumnOfRow(const TDataSet& rows, size_t level) {
  const auto text = [&](std::string_view field) { return rows.FieldByName(field).AsString(); };
  const bool hidden = text("l_type") == "2";
  const bool first = text("l_orderid") == "1";

  TGridColumn column{.fieldName = text("c_fieldname"), .caption = text("c_fielddesc"), .visible = !hidden};
  if (const auto width = rows.FieldByName("l_fieldlength").AsInteger(); width > 0)
    column.width = static_cast<int>(width);
  if (hidden) column.tag = ColumnTagHidden;
  if (text("l_type") == "3") column.tag = ColumnTagNoCondition;
  // Stands last because a later tag replaces an earlier one: on the report level the column with
  // l_orderid 1 becomes the counter even when its l_type is 2 or 3, while lower levels ask for
  // l_type 1.
  if (first && (level == kReportLevel || text("l_type") == "1")) column.tag = ColumnTagCounter;
  if (level == kReportLevel) column.footer = first ? TFooterKind::Count : FooterOf(text("c_sumlist"));
  return column;
}

}  // namespace

TGridSetup ConfigureGrid(const std::string& menuCode, size_t level) {
  TDataSet& rows = OpenSharedQuery(
      "select c_fieldname, c_fielddesc, l_fieldlength, l_type, l_orderid, c_sumlist"
      " from treportsearchfield where c_menucode = :code order by l_orderid",
      {{"code", menuCode}});
  TGridSetup grid{.footerRowCount = 1, .rowSelect = true};
  for (; !rows.Eof(); rows.Next()) grid.columns.push_back(ColumnOfRow(rows, level));
  return grid;
}

void TTitleSort::Click(const std::string& fieldName, TOthers others) {
  if (others == TOthers::Drop)
    std::erase_if(FKeys, [&](const TSortKey& key) { return key.fieldName != fieldName; });
  // With Keep, clicks on A, B, A, A, A give A up; A, B; A down, B; B alone; then B, A up. A field
  // that comes back is thus sorted last.
  const auto key = std::ranges::find(FKeys, fieldName, &TSortKey::fieldName);
  if (key == FKeys.end()) {
    FKeys.push_back({fieldName});
  } else if (!key->descending) {
    key->descending = true;
  } else {
    FKeys.erase(key);
  }
}

void TTitleSort::Mark(TGridSetup& grid) const {
  grid.ClearSortMarkers();
  for (const TSortKey& key : FKeys) {
    for (TGridColumn& column : grid.columns) {
      if (column.fieldName == key.fieldName)
        column.sortMarker = key.descending ? TSortMarker::Down : TSortMarker::Up;
    }
  }
}

}  // namespace vantrel
