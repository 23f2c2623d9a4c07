#include <algorithm>
#include <vector>

#include "platform/core/scope_exit.h"
#include "platform/core/text.h"
#include "platform/data/driver.h"
#include "platform/data/odbc/connection_string.h"
#include "platform/data/odbc/odbc_api.h"
#include "platform/data/rows/decimal.h"
#include "platform/data/sql_tokens.h"

namespace vantrel {
namespace {

constexpr size_t kMaxShortValue = 2000;  // longer texts and blobs are bound as large objects
constexpr SQLULEN kDecimalPrecision = 38;
constexpr SQLSMALLINT kDecimalScale = 4;
constexpr SQLULEN kTimestampSize = 19;  // without decimals
constexpr SQLULEN kFloatPrecision = 15;

// A parameter in the driver's terms. It must stay where it is until the statement has run.
struct TBinding {
  SQLSMALLINT bufferType = SQL_C_CHAR;
  SQLSMALLINT sqlType = SQL_VARCHAR;
  SQLULEN size = 1;
  SQLSMALLINT scale = 0;
  TBytes bytes;
  SQLLEN length = SQL_NULL_DATA;
};

template <class Value>
TBytes BytesOf(const Value& value) {
  return ByteView(reinterpret_cast<const uint8_t*>(&value), sizeof value).Copy();
}

// Whole seconds are bound without decimals, like the DATE that they are compared with.
TBinding DateBinding(const TDateTimeParts& parts) {
  constexpr SQLSMALLINT kMillisecondDigits = 3;
  const auto narrow = [](int part) { return static_cast<SQLUSMALLINT>(part); };
  const SQL_TIMESTAMP_STRUCT stamp{static_cast<SQLSMALLINT>(parts.year),
                                   narrow(parts.month),
                                   narrow(parts.day),
                                   narrow(parts.hour),
                                   narrow(parts.minute),
                                   narrow(parts.second),
                                   static_cast<SQLUINTEGER>(parts.millisecond * kNanosecondsPerMillisecond)};
  const SQLSMALLINT scale = parts.millisecond != 0 ? kMillisecondDigits : 0;
  return {SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, kTimestampSize + (scale > 0 ? 1 + scale : 0), scale,
          BytesOf(stamp)};
}

TBinding ToBinding(const TVariant& value) {
  if (const auto* integer = value.If<int64_t>()) {
    return {SQL_C_CHAR, SQL_DECIMAL, kDecimalPrecision, 0, AsBytes(std::to_string(*integer)).Copy()};
  }
  if (const auto* amount = value.If<TCurrency>()) {
    return {SQL_C_CHAR, SQL_DECIMAL, kDecimalPrecision, kDecimalScale,
            AsBytes(UnitsToStr(amount->units)).Copy()};
  }
  if (const auto* number = value.If<double>()) {
    // A key read from a NUMBER must come back as that decimal, not as its binary neighbour.
    if (const auto amount = ExactAmount(*number)) return ToBinding(*amount);
    return {SQL_C_DOUBLE, SQL_DOUBLE, kFloatPrecision, 0, BytesOf(*number)};
  }
  if (const auto* date = value.If<TDateTime>()) return DateBinding(DecodeDateTime(*date));
  if (const auto* blob = value.If<TBytes>()) {
    const SQLSMALLINT type = blob->size() > kMaxShortValue ? SQL_LONGVARBINARY : SQL_VARBINARY;
    return {SQL_C_BINARY, type, blob->size(), 0, *blob};
  }
  if (value.IsNull()) return {};
  const std::u16string text = value.AsWideText();
  const SQLSMALLINT type = text.size() > kMaxShortValue ? SQL_LONGVARCHAR : SQL_VARCHAR;
  return {SQL_C_WCHAR, type, text.size(), 0, AsBytes(text).Copy()};
}

// How the servers behind the driver may read a text. Oracle runs one statement a call; a PostgreSQL server
// runs all that a text holds.
constexpr TLexicon kServerLexicons[] = {TLexicon::Oracle, TLexicon::PostgreSql, TLexicon::PostgreSqlEscaping};
constexpr TLexicon kScriptLexicons[] = {TLexicon::PostgreSql, TLexicon::PostgreSqlEscaping};

bool BeginsAsQuery(std::string_view sql, TLexicon lexicon) {
  const std::vector<TSqlToken> tokens = Tokenize(sql, lexicon);
  return !tokens.empty() && (tokens[0].Is("select") || tokens[0].Is("with") || tokens[0].Is("("));
}

class TOdbcStatement : public IStatement {
 public:
  // Only the parameters change, from :name to ODBC's "?".
  TOdbcStatement(const TOdbcHandle& connection, std::string_view sql) : FConnection(connection) {
    const char* copied = sql.data();
    const std::vector<TSqlToken> tokens = Tokenize(sql);
    // The driver cannot tell before running it; what does not begin as a query plainly is none, to Oracle's
    // reading or a PostgreSQL server's.
    FIsQuery =
        std::ranges::all_of(kServerLexicons, [&](TLexicon lexicon) { return BeginsAsQuery(sql, lexicon); });
    for (const TSqlToken& token : tokens) {
      if (token.kind != TSqlToken::TKind::Parameter) continue;
      FParameterNames.emplace_back(token.text.substr(1));
      FSql += ToUtf16({copied, token.text.data()}) + u'?';
      copied = token.text.data() + token.text.size();
    }
    FSql += ToUtf16({copied, sql.data() + sql.size()});
  }

  const std::vector<std::string>& ParameterNames() const override { return FParameterNames; }
  bool IsQuery() const override { return FIsQuery; }

  int64_t Run(const ArrayOfVariant& values, TResultSet& result) override {
    std::vector<TBinding> bindings(values.size());
    std::ranges::transform(values, bindings.begin(), ToBinding);
    const TOdbcHandle statement(SQL_HANDLE_STMT, &FConnection);
    statement.Check(SQLSetStmtAttrW(statement.Get(), SQL_ATTR_NOSCAN, AsAttribute(SQL_NOSCAN_ON), 0));
    SQLUSMALLINT position = 0;
    for (auto& [bufferType, sqlType, size, scale, bytes, length] : bindings) {
      if (!bytes.empty()) length = std::ssize(bytes);
      statement.Check(SQLBindParameter(statement.Get(), ++position, SQL_PARAM_INPUT, bufferType, sqlType,
                                       size, scale, bytes.data(), std::ssize(bytes), &length));
    }
    if (!statement.Check(
            SQLExecDirectW(statement.Get(), AsWide(FSql), static_cast<SQLINTEGER>(FSql.size())))) {
      return 0;
    }
    SQLLEN changed = 0;
    statement.Check(SQLRowCount(statement.Get(), &changed));
    FetchAll(statement, result);
    return result.ColumnCount() == 0 ? std::max<SQLLEN>(changed, 0) : 0;
  }

 private:
  const TOdbcHandle& FConnection;
  std::u16string FSql;
  std::vector<std::string> FParameterNames;
  bool FIsQuery = false;
};

const TOdbcHandle* UsingOdbc3(const TOdbcHandle& environment) {
  environment.Check(SQLSetEnvAttr(environment.Get(), SQL_ATTR_ODBC_VERSION, AsAttribute(SQL_OV_ODBC3), 0));
  return &environment;
}

class TOdbcSession : public IDriverSession {
 public:
  explicit TOdbcSession(std::string_view connectionString) {
    std::u16string text = ToUtf16(ToOdbcConnectionString(connectionString));
    FConnection.Check(SQLDriverConnectW(FConnection.Get(), nullptr, AsWide(text), SQL_NTS, nullptr, 0,
                                        nullptr, SQL_DRIVER_NOPROMPT));
  }

  ~TOdbcSession() override {
    SQLEndTran(SQL_HANDLE_DBC, FConnection.Get(), SQL_ROLLBACK);  // some drivers commit on disconnecting
    SQLDisconnect(FConnection.Get());
  }

  std::unique_ptr<IStatement> Prepare(std::string_view sql) override {
    return std::make_unique<TOdbcStatement>(FConnection, sql);
  }

  // A server may run every statement of a text, and a commit among them would end the read-only transaction.
  // So the text must hold one statement however the server reads its quotes and comments.
  std::unique_ptr<IStatement> PrepareQuery(std::string_view sql) override {
    const auto holdsOne = [&](TLexicon lexicon) { return HoldsOneStatement(sql, lexicon); };
    if (!std::ranges::all_of(kScriptLexicons, holdsOne)) throw EDatabaseError(std::string(kNotAQuery));
    return Prepare(sql);
  }

  // Inside the caller's transaction the statement's first word is all that guards it: a transaction that
  // has begun cannot be made read-only for one statement.
  int64_t RunQuery(IStatement& statement, const ArrayOfVariant& values, TResultSet& result) override {
    if (FInTransaction) return statement.Run(values, result);
    SetAutoCommit(SQL_AUTOCOMMIT_OFF);
    const ScopeExit end([this] {
      SQLEndTran(SQL_HANDLE_DBC, FConnection.Get(), SQL_ROLLBACK);
      SQLSetConnectAttrW(FConnection.Get(), SQL_ATTR_AUTOCOMMIT, AsAttribute(SQL_AUTOCOMMIT_ON), 0);
    });
    TResultSet none;
    TOdbcStatement(FConnection, "set transaction read only").Run({}, none);
    return statement.Run(values, result);
  }

  void Begin() override {
    SetAutoCommit(SQL_AUTOCOMMIT_OFF);
    FInTransaction = true;
  }
  void Commit() override { EndTransaction(SQL_COMMIT); }
  void Rollback() override { EndTransaction(SQL_ROLLBACK); }

 private:
  void SetAutoCommit(SQLULEN mode) {
    FConnection.Check(SQLSetConnectAttrW(FConnection.Get(), SQL_ATTR_AUTOCOMMIT, AsAttribute(mode), 0));
  }

  void EndTransaction(SQLSMALLINT how) {
    FConnection.Check(SQLEndTran(SQL_HANDLE_DBC, FConnection.Get(), how));
    FInTransaction = false;
    SetAutoCommit(SQL_AUTOCOMMIT_ON);
  }

  TOdbcHandle FEnvironment{SQL_HANDLE_ENV, nullptr};
  TOdbcHandle FConnection{SQL_HANDLE_DBC, UsingOdbc3(FEnvironment)};
  bool FInTransaction = false;
};

}  // namespace

std::unique_ptr<IDriverSession> ConnectOdbc(std::string_view connectionString) {
  return std::make_unique<TOdbcSession>(connectionString);
}

}  // namespace vantrel
