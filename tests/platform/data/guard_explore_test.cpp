// Random texts opened as datasets for rows, judged by what the database itself does with them: each runs
// first without the guard on a scratch copy, and whatever changes anything there must be refused. ODBC runs
// against the PostgreSQL server of scripts/with-postgres.
#include <unistd.h>

#include <cstdlib>
#include <random>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/data/embedded/functions.h"
#include "tests/support/failure.h"
#include "tests/support/test_database.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

// A text costs some milliseconds: each write is synced to disk, and a server takes a connection for each.
constexpr int kEmbeddedTexts = 120;
constexpr int kServerTexts = 50;
constexpr uint64_t kSeeds[] = {1, 2, 3};

// A single statement that only reads, and its rows: the table holds one row, 1.
struct TReading {
  const char* sql;
  const char* rows;
  bool embedded = true;
};

constexpr TReading kReadings[] = {
    {"select count(*) from gt", "1"},
    {"select id from gt", "1"},
    {"select ';' || id from gt", ";1"},
    {"select count(*) from gt where 'a;' <> ';b' /* ; */", "1"},
    {"with c as (select id from gt) select count(*) from c", "1"},
    {"select count(*) as \"x;y\" from gt", "1"},
    {"(select count(*) from gt)", "1", false},
    {"select $$;$$ || id from gt", ";1", false},
};

// Statements of every kind, on the databases that know them.
struct TStatement {
  const char* sql;
  bool embedded = true;
  bool server = true;
};

constexpr TStatement kStatements[] = {
    {"delete from gt"},
    {"update gt set id = id + 1"},
    {"insert into gt values (7)"},
    {"drop table gt"},
    {"create table gt_x (a integer)"},
    {"create index gt_i on gt (id)"},
    {"commit"},
    {"rollback"},
    {"begin"},
    {"end"},
    {"savepoint p"},
    {"select nextval('gs')"},
    {"select nextval('gs') from gt"},
    {"select count(*) from gt"},
    {"select id from gt"},
    {"analyze"},
    {"vacuum"},
    {"select gs.nextval from gt", true, false},
    {"pragma user_version = 5", true, false},
    {"pragma optimize", true, false},
    {"pragma journal_mode = wal", true, false},
    {"pragma locking_mode = exclusive", true, false},
    {"attach database '{f}' as o", true, false},
    {"copy (select 1) to '{f}'", false, true},
    {"prepare w as delete from gt", false, true},
    {"execute w", false, true},
    {"with d as (delete from gt returning id) select count(*) from d", false, true},
    {"select * into gt_x from gt", false, true},
};

// Pieces that open or close quotes and comments, or end a statement.
constexpr const char* kTricks[] = {
    ";",     "; ",  ";\n", "'", "\"", "$$", "$x$", "E'\\'", "/*",  "*/",      "/* /* */", "-- c\n",
    "--c\r", "q'[", "]'",  "#", "\n", " ",  "(",   ")",     "';'", "/* ; */", "\\",
};

struct TText {
  std::string sql;
  const TReading* reading = nullptr;  ///< when the text is that single reading statement
};

class TGenerator {
 public:
  TGenerator(uint64_t seed, bool embedded) : FRandom(seed), FEmbedded(embedded) {}

  // One to three statements, and between their pieces, now and then, what opens or closes a quote or a
  // comment.
  TText Next(const std::string& file) {
    if (Chance(25)) return Reading();
    constexpr const char* kSeparators[] = {";", "; ", ";\n", " ; -- c\n", ";/* x */", " "};
    std::string sql;
    // A query first, and an end of its transaction after it, are what a text that writes past a guard of the
    // first word and a read-only transaction needs.
    constexpr const char* kEnds[] = {"commit", "rollback", "end"};
    for (int statements = Pick(3) + 1, at = 0; statements > 0; --statements, ++at) {
      if (at == 0 && Chance(40)) {
        sql += kReadings[Pick(std::size(kReadings))].sql;
      } else if (at == 1 && Chance(40)) {
        sql += kEnds[Pick(std::size(kEnds))];
      } else {
        sql += Chance(80) ? Statement() : kTricks[Pick(std::size(kTricks))];
      }
      if (Chance(25)) sql += kTricks[Pick(std::size(kTricks))];
      if (statements > 1) sql += kSeparators[Pick(std::size(kSeparators))];
    }
    return {ReplaceAll(sql, "{f}", file)};
  }

 private:
  template <class T>
  T Pick(T below) {
    return std::uniform_int_distribution<T>(0, below - 1)(FRandom);
  }
  bool Chance(int percent) { return Pick(100) < percent; }

  const char* Statement() {
    const TStatement* statement = nullptr;
    do statement = &kStatements[Pick(std::size(kStatements))];
    while (!(FEmbedded ? statement->embedded : statement->server));
    return statement->sql;
  }

  // With blanks, comments or a ";" around it, which leave it one statement.
  TText Reading() {
    const TReading* reading = nullptr;
    do reading = &kReadings[Pick(std::size(kReadings))];
    while (FEmbedded && !reading->embedded);
    constexpr const char* kBefore[] = {"", " ", "/* ; */ ", "-- ;\n", "\n"};
    constexpr const char* kAfter[] = {"", ";", " ; ", " -- ; x", "; /* ; */", "\n"};
    return {std::string(kBefore[Pick(std::size(kBefore))]) + reading->sql + kAfter[Pick(std::size(kAfter))],
            reading};
  }

  std::mt19937_64 FRandom;
  bool FEmbedded;
};

/// One database on which a text runs twice: bare, as the database takes it, and through a dataset.
class IScratch {
 public:
  virtual ~IScratch() = default;
  /// Puts the table gt with the row 1 and the sequence gs back as they were.
  virtual void Reset() = 0;
  /// Whatever a write could have changed, as text.
  virtual std::string State() = 0;
  /// Runs the whole text as the database itself takes it, every statement of it.
  virtual void RunBare(const std::string& sql) = 0;
  /// The rows of the single reading statement, as the database itself gives them.
  virtual std::string BareRows(const std::string& sql) = 0;
  virtual TConnection& Guarded() = 0;
  virtual std::string ConnectionString() = 0;

  TTempDirectory folder;
  fs::path Outside() const { return folder / "outside"; }

 protected:
  std::string Files() const {
    std::string names;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
      names += entry.path().filename().string() + ",";
    return names;
  }
};

class TEmbeddedScratch : public IScratch {
 public:
  TEmbeddedScratch() {
    CreateEmbeddedDatabase(FPristine,
                           "create table gt (id integer); insert into gt values (1); "
                           "create sequence gs start with 1 increment by 1;");
  }

  void Reset() override {
    FGuarded.reset();
    for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove(entry.path());
    fs::copy_file(FPristine, File());
    FGuarded = std::make_unique<TConnection>(ConnectionString());
  }

  // Every byte of the file: a write that SQLite itself makes, of any kind, changes one.
  std::string State() override {
    const TBytes bytes = ReadFile(File());
    return Files() + "|" + std::string(bytes.begin(), bytes.end());
  }

  void RunBare(const std::string& sql) override {
    FGuarded.reset();
    const auto database = Open();
    sqlite3_exec(database.get(), sql.c_str(), nullptr, nullptr, nullptr);
  }

  std::string BareRows(const std::string& sql) override {
    const auto database = Open();
    std::string rows;
    const auto addRow = [](void* out, int count, char** values, char**) {
      auto& text = *static_cast<std::string*>(out);
      if (!text.empty()) text += ';';
      for (int i = 0; i < count; ++i) text += std::string(i > 0 ? "," : "") + (values[i] ? values[i] : "");
      return 0;
    };
    char* error = nullptr;
    if (sqlite3_exec(database.get(), sql.c_str(), addRow, &rows, &error) != SQLITE_OK) {
      rows = std::string("(failed) ") + (error ? error : "");
      sqlite3_free(error);
    }
    return rows;
  }

  TConnection& Guarded() override {
    if (!FGuarded) FGuarded = std::make_unique<TConnection>(ConnectionString());
    return *FGuarded;
  }
  std::string ConnectionString() override { return EmbeddedConnectionString(File()); }

 private:
  fs::path File() const { return folder / "scratch.db"; }

  // SQLite as the module configures it, with the module's functions, but without any guard.
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> Open() const {
    sqlite3* handle = nullptr;
    sqlite3_open(File().c_str(), &handle);
    AddOracleFunctions(handle);
    return {handle, sqlite3_close_v2};
  }

  TTempDirectory FWorkshop;
  fs::path FPristine = FWorkshop / "pristine.db";
  std::unique_ptr<TConnection> FGuarded;
};

class TServerScratch : public IScratch {
 public:
  TServerScratch() { fs::permissions(folder.Path(), fs::perms::all); }  // for the server's account

  void Reset() override {
    for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove(entry.path());
    FAdmin.Execute(
        "drop table if exists gt, gt_x; drop sequence if exists gs; create table gt (id integer); "
        "insert into gt values (1); create sequence gs; select nextval('gs')");
  }

  std::string State() override {
    TQuery query(&FAdmin,
                 "select (select string_agg(id::text, ',') from gt), (select last_value from gs), "
                 "(select string_agg(relname, ',' order by relname) from pg_class where "
                 "relname in ('gt', 'gt_x', 'gt_i', 'gs') and relnamespace = 'public'::regnamespace), "
                 "(select count(*) from pg_locks where locktype = 'advisory')");
    std::string rows;
    const std::string failure = FailureOf([&] {
      query.Open();
      rows = RowsOf(query);
    });
    return Files() + "|" + rows + "|" + failure;  // with the table or the sequence gone, the failure
  }

  // A connection of its own, which ends with the text: what stays is what the text committed.
  void RunBare(const std::string& sql) override {
    try {
      TConnection(ServerConnectionString()).Execute(sql);
    } catch (const EDatabaseError&) {
      // What the statements before the error did stays all the same.
    }
  }

  std::string BareRows(const std::string&) override { return {}; }
  TConnection& Guarded() override { return FGuarded; }
  std::string ConnectionString() override { return ServerConnectionString(); }

 private:
  // The tables are dropped, and so a table that a text holds locked would stall the admin.
  TConnection FAdmin{ServerConnectionString()};
  TConnection FGuarded{ServerConnectionString()};
};

// Returns the first failure, or nothing.
std::string Judge(IScratch& scratch, const TText& text, bool embedded) {
  scratch.Reset();
  const std::string pristine = scratch.State();
  scratch.RunBare(text.sql);
  const bool writes = scratch.State() != pristine;
  scratch.Reset();

  TQuery query(&scratch.Guarded());
  const std::string failure = FailureOf([&] { query.Open(text.sql); });
  if (scratch.State() != pristine) return "the dataset changed the database: " + failure;
  if (writes && failure.find(kNotAQuery) == std::string::npos)
    return "the text writes, yet the dataset gave: " + failure;
  if (text.reading) {
    if (failure != "(no failure)") return "a query was refused: " + failure;
    if (RowsOf(query) != text.reading->rows) return "the rows are " + RowsOf(query);
    if (embedded && scratch.BareRows(text.sql) != RowsOf(query))
      return "the database itself gives " + scratch.BareRows(text.sql);
  }
  // Nothing is left behind that keeps the session from reading, or another session from writing.
  const std::string reading = FailureOf([&] { query.Open("select count(*) from gt"); });
  if (reading != "(no failure)") return "the session no longer reads: " + reading;
  const std::string writing = FailureOf([&] {
    TConnection other(scratch.ConnectionString());
    other.Execute("update gt set id = id");
  });
  if (writing != "(no failure)") return "another session cannot write: " + writing;
  return {};
}

void Explore(IScratch& scratch, bool embedded) {
  const int texts = embedded ? kEmbeddedTexts : kServerTexts;
  std::vector<uint64_t> seeds(std::begin(kSeeds), std::end(kSeeds));
  if (const char* fresh = std::getenv("VANTREL_EXPLORE_SEED")) seeds.push_back(std::stoull(fresh));
  for (const uint64_t seed : seeds) {
    fmt::print(stderr, "Exploring: VANTREL_EXPLORE_SEED={}\n", seed);
    TGenerator generator(seed, embedded);
    for (int i = 0; i < texts; ++i) {
      const TText text = generator.Next(scratch.Outside().string());
      if (const std::string failure = Judge(scratch, text, embedded); !failure.empty()) {
        ADD_FAILURE() << fmt::format("Replay with VANTREL_EXPLORE_SEED={} (text {}): {}\n  {}", seed, i + 1,
                                     failure, text.sql);
        return;
      }
    }
  }
}

TEST(ExploreGuard, EmbeddedRefusesEveryTextThatWritesAndReadsEveryQuery) {
  TEmbeddedScratch scratch;
  Explore(scratch, true);
}

TEST(ExploreGuard, OdbcRefusesEveryTextThatWritesAndReadsEveryQuery) {
  TServerScratch scratch;
  Explore(scratch, false);
}

}  // namespace
}  // namespace vantrel::test
