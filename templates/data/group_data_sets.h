// The master's statement runs once, and its rows are shared out in memory. A query for each group would run
// it again and again, and lose the rows whose key does not survive the trip back as a parameter.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/data/query.h"

namespace vantrel {

/// Selects from the master's SQL as a subquery, and keeps to the master's parameters, data source and filter.
class TSourceRows final : public TQuery {
 public:
  /// Opens at once. The master must outlive it.
  explicit TSourceRows(TQuery& master);

 private:
  void Reopen();
  void CopyFilter();

  TQuery& FMaster;
  TSubscription FLink;
};

/// One record for each value of a field, NULL included, in the order in which the source first has them.
class TGroupDataSet final : public TDataSet {
 public:
  /// Closes it. `keys` are its columns; all but the last are alike throughout the source.
  void Attach(TDataSet& source, std::vector<std::string> keys);

  /// Fails once the source is gone.
  const TDataSet& Source() const;
  /// The rows of the source that are in the current group.
  std::span<const int> SourceRows() const;

 private:
  void Fetch(TResultSet& result) override;

  TWeakRef<TDataSet> FSource;
  std::vector<std::string> FKeys;
  std::vector<std::vector<int>> FGroups;
  TSubscription FLink;
};

/// The records of the current group.
class TDetailDataSet final : public TDataSet {
 public:
  /// Closes it.
  void Attach(TGroupDataSet& group);

 private:
  void Fetch(TResultSet& result) override;

  TWeakRef<TGroupDataSet> FGroup;
  int FGroupRow = 0;  // the group whose records it holds
  TSubscription FLink;
};

}  // namespace vantrel
