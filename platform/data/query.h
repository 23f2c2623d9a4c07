// Queries: datasets that a statement fills.
#pragma once

#include <string>
#include <string_view>

#include "platform/data/connection.h"
#include "platform/data/data_set.h"

namespace vantrel {

/// The rows of a SELECT. Opening it refuses, before it runs, a statement that could change the database;
/// ExecSQL runs any statement. Without a connection, or once that is destroyed, it keeps the rows it has, and
/// running it fails with kMissingConnection.
class TQuery : public TDataSet {
 public:
  explicit TQuery(TConnection* connection = nullptr, std::string sql = {});

  TConnection* Connection() const { return FConnection.Get(); }
  void SetConnection(TConnection* connection) { FConnection = connection; }

  const std::string& SQL() const { return FSql; }
  /// Closes the query. The parameters stay.
  void SetSQL(std::string sql);

  const TParameters& Parameters() const { return FParameters; }
  void SetParameters(TParameters parameters) { FParameters = std::move(parameters); }
  void SetParameter(std::string_view name, TVariant value);

  TDataSource* DataSource() const { return FDataSource.Get(); }
  /// Makes this a detail of the source's dataset, or of none. A `:name` that is a field of the master then
  /// takes its value from the master's current row, and while the query is open it runs again whenever
  /// those values change, starting now.
  void SetDataSource(TDataSource* source);

  using TDataSet::Open;
  /// Closes the query, gives it this statement and these parameters, and opens it.
  void Open(std::string sql, TParameters parameters = {});
  /// Runs the statement without keeping rows; returns the number of rows it changed.
  int64_t ExecSQL();

 private:
  void Fetch(TResultSet& result) override;
  int64_t Run(TResultSet& result, bool query);
  TDataSet* Master() const;
  const TField* MasterField(std::string_view name) const;
  TVariant ParameterValue(std::string_view name) const;
  void FollowMaster(TDataEvent event);

  TWeakRef<TConnection> FConnection;
  std::string FSql;
  TParameters FParameters;
  TParameters FBound;  // what the last run was given
  TWeakRef<TDataSource> FDataSource;
  TSubscription FMasterLink;
};

}  // namespace vantrel
