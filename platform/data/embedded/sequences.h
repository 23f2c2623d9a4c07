// Sequences are the rows of a table that the first CREATE SEQUENCE makes. Unlike Oracle's, they take part
// in transactions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <sqlite3.h>

#include "platform/data/embedded/sql_tree.h"

namespace vantrel {

struct TSequence {
  std::string name;
  int64_t start = 1;
  int64_t increment = 1;
};

/// None for a statement other than CREATE SEQUENCE. Options besides START WITH and INCREMENT BY are ignored.
std::optional<TSequence> ParseCreateSequence(TSqlSpan statement);
void CreateSequence(sqlite3* database, const TSequence& sequence);
int64_t NextValue(sqlite3* database, std::string_view name);

}  // namespace vantrel
