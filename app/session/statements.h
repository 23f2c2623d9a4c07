// Single statements on the shared connection. They run on the session's CommandQuery, where the rest of
// the row can be read right after the call.
//
// A lost login is met by reconnecting and running the statement again, at most 11 times in a call. Inside
// a transaction it is an error, since the statements before it are lost too.
#pragma once

#include <cstdint>
#include <string>

#include "app/session/session.h"

namespace vantrel {

enum class TStatementMode { Execute, Count };

/// Execute runs the statement, committed by itself unless a transaction is open, and returns 0.
/// Count opens it and returns the number of its rows.
int ExecuteStatement(const std::string& statement, TStatementMode mode = TStatementMode::Execute,
                     const TParameters& parameters = {});

/// The first field of the first row. No row, or NULL, gives "" for a text and zero for anything else.
TVariant FetchValue(const std::string& statement, const TParameters& parameters = {});

/// Reads configuration rows on the session's SharedQuery; they last until its next use.
TDataSet& OpenSharedQuery(std::string statement, TParameters parameters = {});

/// Gives the query a new connection under the reporting account, which becomes the shared one.
/// Window events run meanwhile.
void Reconnect(TQuery& query);

/// Holds the password: never log or show it.
std::string BuildConnString(const TReportingAccount& account);

}  // namespace vantrel
