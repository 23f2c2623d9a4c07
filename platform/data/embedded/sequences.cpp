/*
 * Keeps sequences as rows of user_sequences, where last_number holds the value to be given out
 * next. Names are put in upper case both on creation and on lookup, so the two must stay alike.
 */
#include "platform/data/embedded/sequences.h"

#include <fmt/format.h>

#include "platform/core/text.h"
#include "platform/data/connection.h"
#include "platform/data/embedded/sqlite_api.h"

namespace vantrel {

std::optional<TSequence> ParseCreateSequence(TSqlSpan statement) {
  if (statement.size() < 3 || !statement[0].Is("create") || !statement[1].Is("sequence")) return std::nullopt;
  TSequence sequence{statement[2].text};
  for (size_t i = 3; i + 2 < statement.size(); ++i) {
    // The value stands two nodes on, after WITH or BY. `source` is read because -1 is a phrase of
    // sign and number, which has no text of its own.
    if (statement[i].Is("start")) sequence.start = StrToInt(statement[i + 2].source);
    if (statement[i].Is("increment")) sequence.increment = StrToInt(statement[i + 2].source);
  }
  return sequence;
}

void CreateSequence(sqlite3* database, const TSequence& sequence) {
  RunInternal(database,
              "create table if not exists user_sequences "
              "(sequence_name varchar2(128) primary key, last_number integer, increment_by integer)");
  RunInternal(database, "insert into user_sequences values (?, ?, ?)",
              {UpperCase(sequence.name), sequence.start, sequence.increment});
}

int64_t NextValue(sqlite3* database, std::string_view name) {
  TVariant value;
  // Without this check, a database that has no sequences yet would fail with SQLite's missing
  // table error.
  if (RunInternal(database, "select 1 from sqlite_schema where name = 'user_sequences'").HasValue()) {
    // RETURNING sees the updated row, so the increment is taken off again: from 1 by 1, the first
    // call leaves 2 and gives 1.
    value = RunInternal(database,
                        "update user_sequences set last_number = last_number + increment_by "
                        "where sequence_name = ? returning last_number - increment_by",
                        {UpperCase(name)});
  }
  if (!value.HasValue()) throw EDatabaseError(fmt::format("ORA-02289: sequence does not exist ({})", name));
  return value.AsInteger();
}

}  // namespace vantrel
