// A page of the report window, one for each level of a report.
#pragma once

#include <functional>
#include <string>

#include <QWidget>

#include "app/report/report_columns.h"
#include "app/report/report_menus.h"
#include "platform/data/query.h"
#include "platform/ui/data_grid.h"

class QPlainTextEdit;

namespace vantrel {

/// One of the report window's three pages: a grid over the level's query, and the hidden memo with its SQL.
class TLevelPage : public QWidget {
 public:
  /// Makes the level's query and data source as components of `dataModule`.
  TLevelPage(size_t level, TComponent& dataModule);

  size_t Level() const { return FLevel; }
  TQuery& Query() const { return FQuery; }
  TDataSource& DataSource() const { return FDataSource; }
  TDataGrid& Grid() const { return *FGrid; }
  /// Null when the report has no such level.
  TReportMenu* Menu() const { return FMenu; }

  /// Forgets the rows, columns and conditions of the former menu. Reads nothing, so it cannot fail halfway.
  void Reset(TReportMenu* menu);
  /// Reads the menu's columns, the user's layout and the macros. A damaged layout leaves the report's own
  /// columns standing: the text of its warning then comes back, for the caller to show once it is done.
  std::string Load();
  /// Deletes the user's layout and lays the grid out as the next opening will; the rows stay. The warning of
  /// a damaged layout, as from Load.
  std::string RecoverLayout();

  /// What a refresh runs.
  std::string Sql() const;
  void SetSql(std::string sql);
  /// Whether the user has typed the SQL that a refresh runs, rather than the window having set it.
  bool SqlTyped() const;
  void ShowMemo(bool shown);

  /// Runs a statement into the grid, unsorted.
  void Open(std::string sql, TParameters parameters = {});

  /// The condition list, kept between two visits to the condition dialog.
  std::string Conditions;
  /// Called with the typed SQL whenever the query opens on it, alone or for its columns, whoever opens it:
  /// each run of typed SQL is logged.
  std::function<void(const std::string& typedSql)> OnTypedSqlRun;

 private:
  std::string LayOut(const std::function<void(TGridSetup&)>& layOut);
  void SortBy(size_t column);
  void SetSort(TTitleSort sort);
  void GetFooterParams(const TGridColumn& column, TFooterParams& params) const;
  void Opened();

  size_t FLevel;
  TQuery& FQuery;
  TDataSource& FDataSource;
  TDataGrid* FGrid;
  QPlainTextEdit* FMemo;
  TReportMenu* FMenu = nullptr;
  std::string FSql;
  TTitleSort FSort;
  TDataSet::TSubscription FOpenings;
};

}  // namespace vantrel
