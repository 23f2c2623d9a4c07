/*
 * Provides Oracle's functions to SQLite, some in place of SQLite's own. SQLite calls a Guarded
 * wrapper, which hands the raw arguments to a function as a TCall, and the function answers
 * through Return or leaves the result NULL. Aggregates keep one heap object per group in SQLite's
 * context: the row functions make and change it, a result function reads it, and Finish destroys
 * it.
 */
#include "platform/data/embedded/functions.h"

#include <algorithm>
#include <chrono>
#include <span>
#include <utility>

#include "platform/core/text.h"
#include "platform/data/connection.h"
#include "platform/data/embedded/arithmetic.h"
#include "platform/data/embedded/oracle_formats.h"
#include "platform/data/embedded/sequences.h"
#include "platform/data/embedded/sqlite_api.h"
#include "platform/data/rows/exact_sum.h"

namespace vantrel {
namespace {

using TKind = TCell::TKind;

// One call of a function from SQL.
class TCall {
 public:
  TCall(sqlite3_context* context, std::span<sqlite3_value*> arguments)
      : FContext(context), FArguments(arguments) {}

  size_t Size() const { return FArguments.size(); }
  /// NULL beyond the last argument.
  TCell operator[](size_t index) const { return index < Size() ? ToCell(FArguments[index]) : TCell(); }
  bool HasNull() const {
    return std::ranges::any_of(FArguments, [](sqlite3_value* value) { return ToCell(value).IsNull(); });
  }
  sqlite3* Database() const { return sqlite3_context_db_handle(FContext); }

  /// The result is NULL until one of these is called.
  void Return(std::string_view text) const {
    // An empty text is NULL in Oracle, so nothing is returned for it. SQLITE_TRANSIENT makes
    // SQLite copy the text, which is often a local string of the caller.
    if (!text.empty())
      sqlite3_result_text64(FContext, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  // SQLite has no date type, so dates leave as texts in the stored form.
  void Return(TDateTime date) const { Return(StoredDate(date)); }
  void Return(const TCell& value) const {
    // Tested before IsNumber, as a large integer would lose digits on its way through a double.
    if (value.Kind() == TKind::Integer) return sqlite3_result_int64(FContext, value.Integer());
    if (value.IsNumber()) return sqlite3_result_double(FContext, value.AsFloat());
    value.Kind() == TKind::DateTime ? Return(value.DateTime()) : Return(value.Bytes());
  }

  /// What an aggregate keeps from row to row. It starts as null.
  void*& Kept() const {
    // SQLite gives the same block for every row of a group and clears it at first, hence the null
    // at the start. It returns null only when memory runs out.
    void* slot = sqlite3_aggregate_context(FContext, sizeof(void*));
    if (!slot) throw std::bad_alloc();
    return *static_cast<void**>(slot);
  }

 private:
  sqlite3_context* FContext;
  std::span<sqlite3_value*> FArguments;
};

// No exception may unwind through SQLite.
template <void (*Function)(const TCall&)>
void Guarded(sqlite3_context* context, int count, sqlite3_value** arguments) {
  try {
    Function(TCall(context, {arguments, static_cast<size_t>(count)}));
  } catch (const std::exception& error) {
    // The exception becomes an error of the running SQL statement. The -1 tells SQLite to read the
    // message up to its terminating zero.
    sqlite3_result_error(context, error.what(), -1);
  }
}

// SQLite passes no arguments when it asks for an aggregate's result, so the function gets an empty
// TCall.
template <void (*Function)(const TCall&)>
void GuardedResult(sqlite3_context* context) {
  Guarded<Function>(context, 0, nullptr);
}

std::string TextOf(const TCell& value) {
  return value.Kind() == TKind::DateTime ? StoredDate(value.DateTime()) : value.AsText();
}

TDateTime RequireDate(const TCell& value) {
  const auto date = DateOf(value);
  // What DateOf cannot read is tried once more as text under a fixed mask, since this function has
  // no empty result to give.
  return date ? *date : ParseDateByMask(value.AsText(), "yyyy-mm-dd hh24:mi:ss");
}

int64_t WholeNumber(const TCell& value) { return ToNumber(value).AsVariant().AsInteger(); }

void Arithmetic(const TCall& call) {
  std::string joined;
  TCell result = call[1];
  size_t next = 2;
  // The first argument has one character per operator and the operands follow it, worked from left
  // to right: '-+', 10, 3, 2 gives 7 and then 9. An operand beyond the last argument reads as
  // NULL.
  for (const char symbol : call[0].Bytes()) {
    if (symbol == '|') {
      joined = TextOf(result) + TextOf(call[next++]);
      result = {TKind::Text, joined};
    } else {
      result = Calculate(result, symbol, call[next++]);
    }
  }
  call.Return(result);
}

// Which of the further arguments, from 1, is the first to equal the first; NULL equals NULL here.
void DecodeIndex(const TCall& call) {
  const TCell value = call[0];
  for (size_t i = 1; i < call.Size(); ++i) {
    const TCell search = call[i];
    // A number and a text are compared as texts, so 1 equals '1'; values of like kind are compared
    // directly.
    const bool equal = value.IsNumber() == search.IsNumber() ? std::is_eq(value <=> search)
                                                             : value.AsText() == search.AsText();
    // The place selects a WHEN of the CASE that decode is turned into. For decode(x, 5, 'a', 7,
    // 'b', 'c') the call is decode_index(x, 5, 7), and x = 7 gives 2 and so 'b'. Without a match
    // the result stays NULL, no WHEN applies and ELSE gives 'c'.
    if (equal) return call.Return(TCell(static_cast<int64_t>(i)));
  }
}

void SysDate(const TCall& call) { call.Return(Now()); }

void NextVal(const TCall& call) { call.Return(TCell(NextValue(call.Database(), call[0].Bytes()))); }

void ToDate(const TCall& call) {
  if (call.HasNull()) return;
  // The form with one argument also serves cast(... as date), which is respelled to it.
  call.Return(call.Size() == 1 ? RequireDate(call[0]) : ParseDateByMask(call[0].AsText(), call[1].AsText()));
}

void ToChar(const TCall& call) {
  if (call.HasNull()) return;
  if (call.Size() == 1) return call.Return(call[0].AsText());
  const std::string mask = call[1].AsText();
  // Dates go first, so a text in the stored form is formatted as a date and not refused as a
  // number.
  if (const auto date = DateOf(call[0])) return call.Return(FormatDateByMask(*date, mask));
  // Rounded to the decimals of the mask before formatting, with halves away from zero: without
  // decimals 2.5 becomes 3 and -2.5 becomes -3.
  const TCell rounded = RoundNumber(ToNumber(call[0]), DecimalsOfMask(mask), TRounding::HalfAwayFromZero);
  call.Return(FormatNumberByMask(rounded.AsText(), mask));
}

void ToNumberFunction(const TCall& call) { call.Return(ToNumber(call[0])); }

void Trunc(const TCall& call) {
  if (call.HasNull()) return;
  if (const auto date = DateOf(call[0])) {
    // Without a mask the time of day is cut off.
    return call.Return(TruncateDate(*date, call.Size() > 1 ? call[1].AsText() : "dd"));
  }
  // Drops digits without rounding: 2.79 to one decimal is 2.7, and 1234 to -2 decimals is 1200.
  call.Return(RoundNumber(ToNumber(call[0]), WholeNumber(call[1]), TRounding::TowardZero));
}

void Round(const TCall& call) {
  if (call.HasNull()) return;
  call.Return(RoundNumber(ToNumber(call[0]), WholeNumber(call[1]), TRounding::HalfAwayFromZero));
}

// The last day of a month stays the last day.
void AddMonths(const TCall& call) {
  namespace chrono = std::chrono;
  // Ten thousand years: enough to push any valid date out of the years 1 to 9999, so a clamped
  // shift ends in the error below, yet small enough for chrono's year type not to overflow.
  constexpr int64_t kMaxMonths = 120'000;
  if (call.HasNull()) return;
  const auto lastDay = [](chrono::year_month month) {
    return static_cast<int>(unsigned{(month / chrono::last).day()});
  };
  TDateTimeParts parts = DecodeDateTime(RequireDate(call[0]));
  const chrono::year_month from = chrono::year(parts.year) / parts.month;
  const chrono::year_month to =
      from + chrono::months(std::clamp(WholeNumber(call[1]), -kMaxMonths, kMaxMonths));
  // January 31 plus one month is the last day of February, and February 28 of a common year plus
  // one month is March 31. January 30 is no last day and is only cut to fit February.
  parts.day = parts.day == lastDay(from) ? lastDay(to) : std::min(parts.day, lastDay(to));
  parts.month = static_cast<int>(unsigned{to.month()});
  parts.year = int{to.year()};
  const auto date = TryEncodeDateTime(parts);
  if (!date) throw EDatabaseError("ORA-01841: the year must be between 1 and 9999");
  call.Return(*date);
}

void Replace(const TCall& call) {
  call.Return(ReplaceAll(call[0].AsText(), call[1].AsText(), call[2].AsText()));
}

// An aggregate's state is made by its first row and destroyed by Finish, which SQLite always calls.
template <class State>
State& StateOf(const TCall& call) {
  void*& state = call.Kept();
  // The slot owns the object from here until Finish. It is untyped, so every function of one
  // aggregate must ask for the same State.
  if (!state) state = std::make_unique<State>().release();
  return *static_cast<State*>(state);
}

template <class State, void (*Result)(const TCall&)>
void Finish(const TCall& call) {
  // For a group without rows this makes an empty state, so that Result has something to read. The
  // object is deleted even if Result throws.
  const std::unique_ptr<State> state(&StateOf<State>(call));
  Result(call);
}

void AddToSum(const TCall& call) { StateOf<TExactSum>(call).Add(ToNumber(call[0])); }
// Called for a row that leaves a moving window frame, so that the sum need not be built anew for
// each frame.
void TakeFromSum(const TCall& call) { StateOf<TExactSum>(call).Subtract(ToNumber(call[0])); }

void Sum(const TCall& call) {
  // With nothing counted no result is set, so the sum is NULL and not 0.
  if (const auto& sum = StateOf<TExactSum>(call); sum.Count() > 0) call.Return(sum.Total());
}

void Average(const TCall& call) {
  if (const auto& sum = StateOf<TExactSum>(call); sum.Count() > 0) call.Return(TCell(sum.Average()));
}

void AddToList(const TCall& call) {
  // Each value is followed by a comma, the last one too: 'a' and 'b' give 'a,b,'. NULLs are
  // skipped, and a group of nothing else gives NULL.
  if (!call.HasNull()) StateOf<std::string>(call).append(call[0].AsText()).append(",");
}

void List(const TCall& call) { call.Return(StateOf<std::string>(call)); }

constexpr int kAnyCount = -1;
// Deterministic functions may be called once for constant arguments instead of once per row.
constexpr int kPure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;

struct TScalarFunction {
  const char* name;
  std::initializer_list<int> argumentCounts;
  void (*run)(sqlite3_context*, int, sqlite3_value**);
  int flags = kPure;
};

template <void (*Result)(const TCall&)>
void AddSumFunction(sqlite3* database, const char* name) {
  // The two result functions differ: SQLite calls Finish at the end of a group, but the plain
  // Result for each window frame, where the state must live on for later rows.
  Check(database, sqlite3_create_window_function(database, name, 1, kPure, nullptr, Guarded<AddToSum>,
                                                 GuardedResult<Finish<TExactSum, Result>>,
                                                 GuardedResult<Result>, Guarded<TakeFromSum>, nullptr));
}

constexpr std::string_view kNextValue = "nextval";
constexpr std::string_view kWritingFunctions[] = {kNextValue, "load_extension", "fts3_tokenizer"};

}  // namespace

// Covers the sequence function, which changes the database, and two functions of SQLite's own.
bool IsWritingFunction(std::string_view name) {
  return std::ranges::any_of(kWritingFunctions,
                             [&](std::string_view writing) { return SameText(name, writing); });
}

void AddOracleFunctions(sqlite3* database) {
  // A function registered with the name and argument count of a built-in one replaces it, as with
  // round. nextval is not marked deterministic, because each call must draw a new number, and
  // SQLITE_DIRECTONLY keeps it out of views, triggers and column defaults.
  const TScalarFunction scalars[] = {
      {kArithmetic.data(), {kAnyCount}, Guarded<Arithmetic>},
      {"decode_index", {kAnyCount}, Guarded<DecodeIndex>},
      {"sysdate", {0}, Guarded<SysDate>},  // as a pure function it is read once a statement, like Oracle's
      {kNextValue.data(), {1}, Guarded<NextVal>, SQLITE_UTF8 | SQLITE_DIRECTONLY},
      {"to_date", {1, 2}, Guarded<ToDate>},
      {"to_char", {1, 2}, Guarded<ToChar>},
      {"to_number", {1}, Guarded<ToNumberFunction>},
      {"trunc", {1, 2}, Guarded<Trunc>},
      {"round", {1, 2}, Guarded<Round>},
      {"add_months", {2}, Guarded<AddMonths>},
      {"replace", {2, 3}, Guarded<Replace>},
  };
  for (const auto& [name, argumentCounts, run, flags] : scalars) {
    for (const int count : argumentCounts) {
      // SQLite tells functions apart by name and argument count, so each count is registered by
      // itself.
      Check(database, sqlite3_create_function(database, name, count, flags, nullptr, run, nullptr, nullptr));
    }
  }
  AddSumFunction<Sum>(database, "sum");
  AddSumFunction<Average>(database, "avg");
  // Registered without value and inverse functions, so ssum works with GROUP BY but not with OVER.
  Check(database, sqlite3_create_function(database, "ssum", 1, kPure, nullptr, nullptr, Guarded<AddToList>,
                                          GuardedResult<Finish<std::string, List>>));
}

}  // namespace vantrel
