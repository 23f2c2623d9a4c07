#include "app/layout/column_manager.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "app/session/column_tags.h"
#include "app/session/statements.h"
#include "platform/core/text.h"
#include "platform/ui/grid_geometry.h"

namespace vantrel {
namespace {

constexpr std::string_view kSharedOperator = "Default";
constexpr std::string_view kFallbackOperator = "system";
constexpr std::string_view kColumnTable = "TQueryGridSet";
constexpr std::string_view kStyleTable = "TQueryOtherSet";

void Execute(const std::string& statement, const TParameters& parameters) {
  ExecuteStatement(statement, TStatementMode::Execute, parameters);
}

// The widths that the grid can draw and the user can drag a column to.
constexpr int kLeastWidth = 1;
constexpr int kMostWidth = TGridGeometry::kMostColumnWidth;

/// A number from the database, kept within what an int holds.
int CountIn(const TField& field) {
  return static_cast<int>(std::clamp<int64_t>(field.AsInteger(), 0, std::numeric_limits<int>::max()));
}

/// A saved number outside its bounds, or none, is damage, as a text that is no number is.
int SavedNumber(const TField& field, std::string_view what, int least, int most) {
  const int64_t number =
      field.IsNull() || Trim(field.AsString()).empty() ? int64_t{least} - 1 : field.AsInteger();
  if (number < least || number > most)
    throw EConvertError(fmt::format("{}“{}”不在 {} 到 {} 之间", what, field.AsString(), least, most));
  return static_cast<int>(number);
}

/// A report that gives no width gets the grid's own, as its columns do when the report opens; one wider than
/// a grid can draw gets the most it draws, so that a layout saved from it reads back.
int DefinedWidth(const TField& field) {
  const int width = CountIn(field);
  return width > 0 ? std::min(width, kMostWidth) : TGridColumn::kDefaultWidth;
}

/// The rows that one operator has for one grid.
class TStoredLayout {
 public:
  TStoredLayout(std::string_view userCode, std::string_view gridName)
      : FUserCode(userCode), FGridName(gridName) {}

  bool HasGridLayout() const { return HasColumns() || Shared().HasColumns(); }

  /// The shared columns stand in for missing ones; the shared style never does.
  void LoadGridLayout(TGridSetup& grid) const {
    LoadStyle(grid);
    (HasColumns() ? *this : Shared()).LoadColumns(grid);
  }

  void SaveGridLayout(const TGridSetup& grid) const {
    Delete(kStyleTable);
    InsertStyle("ListSum", grid.footerRowCount);
    InsertStyle("RowSelect", grid.rowSelect);
    InsertStyle("FixCol", grid.frozenCount);
    Delete(kColumnTable);
    for (size_t position = 0; position < grid.columns.size(); ++position)
      InsertColumn(grid.columns[position], position);
  }

  void Delete(std::string_view table) const { Execute("delete " + From(table), Key()); }

 private:
  static std::string From(std::string_view table) {
    return fmt::format("from {} where C_Operator = :usercode and C_GridName = :gridname", table);
  }

  TParameters Key(TParameters others = {}) const {
    others.insert(others.end(), {{"usercode", FUserCode}, {"gridname", FGridName}});
    return others;
  }

  TStoredLayout Shared() const { return {kSharedOperator, FGridName}; }
  bool HasColumns() const {
    return ExecuteStatement("select 1 " + From(kColumnTable), TStatementMode::Count, Key()) > 0;
  }

  void LoadStyle(TGridSetup& grid) const {
    for (TDataSet& rows = OpenSharedQuery("select C_Item, C_Value " + From(kStyleTable), Key()); !rows.Eof();
         rows.Next()) {
      const std::string item = rows.FieldByName("C_Item").AsString();
      const TField& value = rows.FieldByName("C_Value");
      // Frozen columns leave at least one to scroll, as the style dialog offers them.
      if (item == "FixCol")
        grid.frozenCount =
            SavedNumber(value, "固定的列数", 0, std::max<int>(std::ssize(grid.columns) - 1, 0));
      if (item == "ListSum") grid.footerRowCount = value.AsString() != "0" ? 1 : 0;
      if (item == "RowSelect") grid.rowSelect = value.AsString() != "0";
    }
  }

  void LoadColumns(TGridSetup& grid) const {
    const std::string select =
        "select C_FieldName, L_Index, C_Visible, L_Width " + From(kColumnTable) + " order by L_Index";
    for (TDataSet& rows = OpenSharedQuery(select, Key()); !rows.Eof(); rows.Next()) {
      const std::optional<size_t> position = grid.FindColumn(rows.FieldByName("C_FieldName").AsString());
      if (!position) continue;
      const std::string what = "列" + UpperCase(rows.FieldByName("C_FieldName").AsString()) + "的";
      grid.columns[*position].width =
          SavedNumber(rows.FieldByName("L_Width"), what + "宽度", kLeastWidth, kMostWidth);
      grid.columns[*position].visible = rows.FieldByName("C_Visible").AsInteger() != 0;
      // A position beyond the columns is the last one.
      grid.MoveColumn(*position, SavedNumber(rows.FieldByName("L_Index"), what + "位置", 0,
                                             std::numeric_limits<int>::max()));
    }
  }

  void InsertStyle(std::string_view item, int value) const {
    Execute(
        "insert into TQueryOtherSet (C_Operator, C_GridName, C_Item, C_Value) values (:usercode, :gridname, "
        ":item, :setting)",
        Key({{"item", item}, {"setting", std::to_string(value)}}));
  }

  void InsertColumn(const TGridColumn& column, size_t position) const {
    Execute(
        "insert into TQueryGridSet (C_Operator, C_GridName, C_FieldName, L_Index, C_Visible, L_Width) "
        "values (:usercode, :gridname, :fieldname, :place, :shown, :width)",
        Key({{"fieldname", UpperCase(column.fieldName)},
             {"place", position},
             {"shown", column.visible ? "1" : "0"},
             {"width", column.width}}));
  }

  std::string_view FUserCode;
  std::string_view FGridName;
};

void PurgeFormerUsers() {
  const std::string ofNoUser = " and C_Operator not in (select c_usercode from fm_user)";
  const TParameters pseudoOperators = {{"shared", kSharedOperator}, {"fallback", kFallbackOperator}};
  Execute("delete from TQueryGridSet where C_Operator not in (:shared, :fallback)" + ofNoUser,
          pseudoOperators);
  Execute("delete from TQueryOtherSet where C_Operator <> :fallback" + ofNoUser, pseudoOperators);
}

// The source knows only order, captions and widths. A column that the report hides must not come to light.
void CopyColumns(const TGridSetup& source, TGridSetup& target) {
  std::vector<TGridColumn> columns = source.columns;
  for (TGridColumn& column : columns)
    if (const auto position = target.FindColumn(column.fieldName)) {
      column.tag = target.columns[*position].tag;
      column.footer = target.columns[*position].footer;
      if (column.tag == ColumnTagHidden) column.visible = false;
    }
  target.columns = std::move(columns);
}

}  // namespace

// The report window's grids have their footer row, with the record count and the totals, and select whole
// rows from the start; a grid taken back to the defaults must be the grid that the report opens with.
TColumnMng::TColumnMng(std::string_view menuCode) : DefaultGrid{.footerRowCount = 1, .rowSelect = true} {
  TDataSet& rows = OpenSharedQuery(
      "select c_fieldname, c_fielddesc, l_fieldLength from treportsearchfield where c_menucode = :menucode "
      "order by l_orderid",
      {{"menucode", menuCode}});
  for (; !rows.Eof(); rows.Next())
    DefaultGrid.columns.push_back({.fieldName = rows.FieldByName("c_fieldname").AsString(),
                                   .caption = rows.FieldByName("c_fielddesc").AsString(),
                                   .width = DefinedWidth(rows.FieldByName("l_fieldLength"))});
}

void TColumnMng::ApplyGridLayout(TGridSetup& grid) const {
  for (const TStoredLayout& layout :
       {TStoredLayout(Operator, GridName), TStoredLayout(kFallbackOperator, GridName)})
    if (layout.HasGridLayout()) return layout.LoadGridLayout(grid);
}

void TColumnMng::SaveLayout(const TGridSetup& grid) const {
  try {
    TTransaction transaction(SharedConnection());
    PurgeFormerUsers();
    TStoredLayout(Operator, GridName).SaveGridLayout(grid);
    transaction.Commit();
  } catch (const Exception& error) {
    throw Exception(fmt::format("保存设置出错!\n\r错误信息：{}", error.what()));
  }
}

void TColumnMng::RecoverGridLayout(TGridSetup& grid) const {
  const TStoredLayout own(Operator, GridName);
  own.Delete(kColumnTable);
  own.Delete(kStyleTable);
  grid.ClearSortMarkers();
  CopyColumns(DefaultGrid, grid);
  grid.footerRowCount = DefaultGrid.footerRowCount;
  grid.frozenCount = DefaultGrid.frozenCount;
  grid.rowSelect = DefaultGrid.rowSelect;
  ApplyGridLayout(grid);
}

}  // namespace vantrel
