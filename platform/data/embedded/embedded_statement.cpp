/*
 * Compiles a statement in SQLite's words, runs it and fills a result set with typed columns. Each
 * run binds the values, steps once, describes the columns again if SQLite has recompiled the
 * statement, reads the rows and resets. A column's type comes from its declaration, else from the
 * analysis of the SQL text, else from the values once all rows are read.
 */
#include "platform/data/embedded/embedded_statement.h"

#include <algorithm>

#include "platform/core/scope_exit.h"
#include "platform/data/embedded/column_types.h"
#include "platform/data/embedded/dialect.h"
#include "platform/data/embedded/oracle_formats.h"
#include "platform/data/sql_tokens.h"

namespace vantrel {
namespace {

using TKind = TCell::TKind;

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  return ToCell(sqlite3_column_value(statement, column)).Bytes();
}

// Teaches `types` the columns of each table and view that `sql` names.
void LearnTables(sqlite3* database, std::string_view sql, TColumnTypes& types, std::vector<TVariant>& seen) {
  const TSqliteStatement columns = Compile(database, "select name, type from pragma_table_xinfo(?)");
  const TSqliteStatement tables =
      Compile(database,
              "select name, iif(type = 'view', sql, null) "
              "from (select * from sqlite_schema union all select * from sqlite_temp_schema) "
              "where type in ('table', 'view')");
  const std::vector<TSqlToken> tokens = Tokenize(sql);
  while (Step(tables.get())) {
    const TVariant table = ColumnText(tables.get(), 0);
    const std::string_view view = ColumnText(tables.get(), 1);
    // Any token with the table's name counts, quoted or not, even if it is an alias. More tables
    // may thus be learned than the statement reads.
    const auto names = [name = table.AsText()](const TSqlToken& token) {
      return token.Is(name) || (token.kind == TSqlToken::TKind::QuotedName && token.Is('"' + name + '"'));
    };
    if (std::ranges::none_of(tokens, names) || std::ranges::count(seen, table) > 0) continue;
    // Noted before the view is followed, and shared with the inner calls, so that a table reached
    // by several paths is learned once.
    seen.push_back(table);
    if (!view.empty()) {
      // The tables behind a view come first, because the types of its computed columns rest on
      // theirs. Learn finds the SELECT behind the words CREATE VIEW by itself.
      LearnTables(database, view, types, seen);
      types.Learn(ParseSql(view));
      continue;
    }
    // SQLite refuses to bind to a statement that has been stepped and not reset, which this one
    // has been after the first table.
    sqlite3_reset(columns.get());
    Bind(columns.get(), 1, table);
    while (Step(columns.get()))
      types.Declare(ColumnText(columns.get(), 0), DeclaredType(ColumnText(columns.get(), 1)));
  }
}

TColumnTypes ComputedTypes(sqlite3* database, std::string_view sql) {
  TColumnTypes types;
  std::vector<TVariant> seen;
  LearnTables(database, sql, types, seen);
  // Last, so that the statement's own columns overwrite those of the same name in its tables.
  types.Learn(ParseSql(sql));
  return types;
}

TCell AsDate(const TCell& cell) {
  if (cell.Kind() != TKind::Text) return cell;
  // A text that neither form can read stays a text, so a bad date is shown as it is stored and
  // fails nothing.
  auto date = ParseStoredDate(cell.Bytes());
  if (!date) date = TryStrToDateTime(cell.Bytes());
  return date ? TCell(*date) : cell;
}

TFieldType TypeOfValues(const std::pmr::deque<TCell>& cells) {
  const auto all = [&](auto isOfType) {
    return std::ranges::all_of(cells, [&](const TCell& cell) { return cell.IsNull() || isOfType(cell); });
  };
  const auto isDate = [](const TCell& cell) {
    // Requires a blank, so a text that holds a day without a time is not taken for a date.
    return cell.Bytes().find(' ') != std::string_view::npos && ParseStoredDate(cell.Bytes());
  };
  // Also true without rows. It must precede the other tests, which accept NULLs and would call
  // such a column Integer.
  if (std::ranges::all_of(cells, &TCell::IsNull)) return TFieldType::Text;
  // Integer is tried before Float because whole numbers pass both tests: 1, NULL, 2 is Integer,
  // and 1, 2.5 is Float.
  if (all([](const TCell& cell) { return cell.Kind() == TKind::Integer; })) return TFieldType::Integer;
  if (all([](const TCell& cell) { return cell.IsNumber(); })) return TFieldType::Float;
  if (all([](const TCell& cell) { return cell.Kind() == TKind::Blob; })) return TFieldType::Blob;
  return all(isDate) ? TFieldType::DateTime : TFieldType::Text;
}

void TypeByValues(TResultSet& result, int column) {
  const TFieldType type = TypeOfValues(result.Column(column).cells);
  result.Retype(
      column, type, type == TFieldType::DateTime ? AsDate : +[](const TCell& cell) { return cell; });
}

TSqliteStatement CompileIn(TSandbox* sandbox, sqlite3* database, const std::string& sql) {
  return sandbox ? sandbox->Guarding([&] { return Compile(database, sql); }) : Compile(database, sql);
}

}  // namespace

TEmbeddedStatement::TEmbeddedStatement(sqlite3* database, std::string_view sql, TSqlSpan statement,
                                       TSandbox* sandbox)
    : FDatabase(database),
      FSandbox(sandbox),
      FSql(sql),
      FStatement(CompileIn(sandbox, database, ToSqlite(statement))) {
  for (int position = 1; position <= sqlite3_bind_parameter_count(FStatement.get()); ++position) {
    const char* marker = sqlite3_bind_parameter_name(FStatement.get(), position);
    // SQLite's names include the prefix, so :id is listed as "id". A plain ? has no name at all.
    FParameterNames.emplace_back(marker ? marker + 1 : "?");
  }
}

int64_t TEmbeddedStatement::Run(const ArrayOfVariant& values, TResultSet& result) {
  // Runs on an exception too. A statement left in the middle of its rows would keep its lock on
  // the database.
  const ScopeExit releaseLocks([this] { sqlite3_reset(FStatement.get()); });
  int position = 0;
  for (const TVariant& value : values) Bind(FStatement.get(), ++position, value);
  const int64_t changesBefore = sqlite3_total_changes64(FDatabase);
  // Comes before the description because the first step is where SQLite recompiles after a change
  // of schema, and the columns may differ afterwards.
  const bool hasRow = StepGuarded();
  const int version = sqlite3_stmt_status(FStatement.get(), SQLITE_STMTSTATUS_REPREPARE, 0);
  if (version != FDescribedVersion) DescribeColumns();
  FDescribedVersion = version;
  ReadRows(hasRow, result);
  // sqlite3_changes64 keeps the count of the last INSERT, UPDATE or DELETE. After an update of 3
  // rows a SELECT would report 3 again, but the unchanged total turns that into 0.
  return sqlite3_total_changes64(FDatabase) == changesBefore ? 0 : sqlite3_changes64(FDatabase);
}

bool TEmbeddedStatement::IsQuery() const {
  // A read-only statement without columns, such as BEGIN, still changes the session.
  return sqlite3_stmt_readonly(FStatement.get()) != 0 && sqlite3_column_count(FStatement.get()) > 0;
}

bool TEmbeddedStatement::StepGuarded() {
  // A step can compile the statement again, so it needs the same guard as the constructor's
  // compilation.
  return FSandbox ? FSandbox->Guarding([this] { return Step(FStatement.get()); }) : Step(FStatement.get());
}

void TEmbeddedStatement::DescribeColumns() {
  std::optional<TColumnTypes> computed;
  FColumns.clear();
  for (int i = 0; i < sqlite3_column_count(FStatement.get()); ++i) {
    const char* declaration = sqlite3_column_decltype(FStatement.get(), i);
    TColumn column{sqlite3_column_name(FStatement.get(), i), DeclaredType(declaration ? declaration : "")};
    if (!column.type) {
      // Reading the schema and parsing the SQL is put off until a column lacks a declared type,
      // and is done once for all such columns.
      if (!computed) computed = ComputedTypes(FDatabase, FSql);
      column.type = computed->Find(column.name);
    }
    FColumns.push_back(std::move(column));
  }
}

void TEmbeddedStatement::ReadRows(bool hasRow, TResultSet& result) {
  const int count = static_cast<int>(FColumns.size());
  for (const auto& [name, type] : FColumns) result.AddColumn(name, type.value_or(TFieldType::Text));
  // The first row, if any, has already been stepped to by Run, so each pass reads before it steps.
  for (; hasRow; hasRow = StepGuarded()) {
    for (int i = 0; i < count; ++i) {
      const TCell cell = ToCell(sqlite3_column_value(FStatement.get(), i));
      result.Append(i, FColumns[i].type == TFieldType::DateTime ? AsDate(cell) : cell);
    }
  }
  for (int i = 0; i < count; ++i) {
    // Needs every value of the column, hence after the loop; until then the column passes as Text.
    if (!FColumns[i].type) TypeByValues(result, i);
  }
}

}  // namespace vantrel
