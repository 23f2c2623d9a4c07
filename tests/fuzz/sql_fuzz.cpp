// SQL text is cut into tokens, parsed into the embedded database's tree and respelled for SQLite.
#include <string_view>

#include "platform/core/exception.h"
#include "platform/data/embedded/dialect.h"
#include "platform/data/embedded/sequences.h"
#include "platform/data/sql_tokens.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view sql(reinterpret_cast<const char*>(data), size);
  vantrel::Tokenize(sql);
  try {
    const vantrel::TSqlNodes statement = vantrel::ParseSql(sql);
    vantrel::ParseCreateSequence(statement);
    vantrel::ToSqlite(statement);
  } catch (const vantrel::Exception&) {
    // nested too deeply, or not closed
  }
  return 0;
}
