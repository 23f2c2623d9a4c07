/*
 * Runs a statement with values for its parameters, and runs it again when the dataset it depends
 * on moves. Fetch and ExecSQL both end in Run, which hands the connection a callback that looks up
 * each value and notes it in FBound. FollowMaster later holds those notes against the master's
 * current fields to decide whether the rows are out of date.
 */
#include "platform/data/query.h"

#include <algorithm>

#include "platform/core/text.h"
#include "platform/data/rows/result_set.h"

namespace vantrel {

TQuery::TQuery(TConnection* connection, std::string sql) : FConnection(connection), FSql(std::move(sql)) {}

void TQuery::SetSQL(std::string sql) {
  Close();
  FSql = std::move(sql);
}

void TQuery::SetParameter(std::string_view name, TVariant value) {
  // Removing the old entry first makes a repeated call replace the value instead of adding a
  // second one.
  std::erase_if(FParameters, [&](const TParameter& parameter) { return SameText(parameter.name, name); });
  FParameters.push_back({std::string(name), std::move(value)});
}

void TQuery::SetDataSource(TDataSource* source) {
  FDataSource = source;
  // The old link goes before the check, so a query that gets no source, or one without a dataset,
  // stops following its former master.
  FMasterLink.reset();
  if (!Master()) return;
  FMasterLink = Follow(*Master(), [this](TDataEvent event) { FollowMaster(event); });
  // The master may already stand on a row, so the bound values are checked once right away.
  FollowMaster(TDataEvent::Scrolled);
}

void TQuery::Open(std::string sql, TParameters parameters) {
  SetSQL(std::move(sql));
  SetParameters(std::move(parameters));
  Open();
}

int64_t TQuery::ExecSQL() {
  TResultSet unread;
  return Run(unread, false);
}

void TQuery::Fetch(TResultSet& result) { Run(result, true); }

int64_t TQuery::Run(TResultSet& result, bool query) {
  if (!FConnection) throw EDatabaseError(std::string(kMissingConnection));
  // Notes left from an earlier run could make FollowMaster refetch for names that this statement
  // no longer uses.
  FBound.clear();
  const auto bind = [this](std::string_view name) {
    return FBound.emplace_back(TParameter{std::string(name), ParameterValue(name)}).value;
  };
  return FConnection->Run(FSql, bind, result, query);
}

TDataSet* TQuery::Master() const { return FDataSource ? FDataSource->DataSet() : nullptr; }

const TField* TQuery::MasterField(std::string_view name) const {
  return Master() ? Master()->FindField(name) : nullptr;
}

TVariant TQuery::ParameterValue(std::string_view name) const {
  // A field of the master wins over a parameter of the same name.
  if (const TField* field = MasterField(name)) return field->Value();
  const TVariant value = FindParameter(FParameters, name);
  // A closed master has no fields yet; its detail is empty until it opens.
  return value.IsEmpty() && Master() && !Master()->Active() ? Null : value;
}

void TQuery::FollowMaster(TDataEvent event) {
  const auto isStale = [&](const TParameter& bound) {
    const TField* field = MasterField(bound.name);
    // A name that is no field of the master never makes the rows stale. For the others, opening
    // the master counts as a change even if the value is the same.
    return field && (event == TDataEvent::Opened || field->Value() != bound.value);
  };
  if (Active() && std::ranges::any_of(FBound, isStale)) Refetch();
}

}  // namespace vantrel
