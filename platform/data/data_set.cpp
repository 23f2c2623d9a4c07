/*
 * Keeps fetched rows in memory behind a cursor and tells observers when the cursor or the rows
 * change. FResult holds the records, FOrder lists the numbers of the visible ones in their present
 * order, and FRow is a position in that list, so a row number means something only together with
 * FOrder. Opening, sorting, filtering and fetching again end in Rewind, which goes to the first
 * row and announces the event. Observers are held weakly: whoever keeps the subscription decides
 * how long it lasts.
 */
#include "platform/data/data_set.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "platform/core/text.h"
#include "platform/data/connection.h"
#include "platform/data/rows/row_order.h"

namespace vantrel {
namespace {

using TObserverRef = std::weak_ptr<const TDataSet::TObserver>;

[[noreturn]] void Fail(const TDataSet& dataSet, std::string_view message) {
  throw EDatabaseError(fmt::format("{}{}{}", dataSet.Name(), dataSet.Name().empty() ? "" : ": ", message));
}

TDataSet::TSubscription AddObserver(std::vector<TObserverRef>& observers, TDataSet::TObserver observer) {
  auto subscription = std::make_shared<const TDataSet::TObserver>(std::move(observer));
  // Takes over the slot of a subscription that has ended, so the list does not grow with every
  // subscribe and release.
  const auto vacant = std::ranges::find_if(observers, &TObserverRef::expired);
  (vacant != observers.end() ? *vacant : observers.emplace_back()) = subscription;
  return subscription;
}

void Notify(const std::vector<TObserverRef>& observers, TDataEvent event) {
  // By index, because an observer may subscribe another.
  for (size_t i = 0; i < observers.size(); ++i) {  // NOLINT(modernize-loop-convert)
    // The locked pointer keeps the observer alive during its own call, even if the call drops the
    // subscription.
    if (const auto observer = observers[i].lock()) (*observer)(event);
  }
}

}  // namespace

TDataSet::TDataSet(std::string name) : TComponent(std::move(name)) {}

TDataSet::~TDataSet() = default;

void TDataSet::Open() {
  if (Active()) return;
  auto result = std::make_unique<TResultSet>();
  // Fetch and the column check work on a local result, so the dataset stays closed when they fail.
  // FResult is what makes it Active.
  Fetch(*result);
  if (result->ColumnCount() == 0) Fail(*this, "The statement does not return a result set");
  auto order = std::make_unique<TRowOrder>(*result);
  order->Rebuild();
  for (int i = 0; i < result->ColumnCount(); ++i)
    FFields.push_back(std::make_unique<TField>(*this, i, result->Column(i).name));
  FResult = std::move(result);
  FOrder = std::move(order);
  Rewind(TDataEvent::Opened);
}

void TDataSet::Refetch() {
  try {
    // Needs an open dataset. The same TResultSet is filled again, so that FOrder and the fields
    // can stay.
    FResult->Clear();
    Fetch(*FResult);
    if (FResult->ColumnCount() != FieldCount()) Fail(*this, "The columns of the query have changed");
    FOrder->Rebuild();
  } catch (...) {
    Close();
    throw;
  }
  // Outside the try block, so an observer that throws does not close the dataset.
  Rewind(TDataEvent::RowsChanged);
}

void TDataSet::CopyRows(const TDataSet& source, std::span<const int> columns, std::span<const int> rows,
                        TResultSet& result) {
  source.RequireActive();
  const std::span<const int> records = source.FOrder->Records();
  for (int index = 0; index < std::ssize(columns); ++index) {
    const TResultSet::TColumn& column = source.FResult->Column(columns[index]);
    result.AddColumn(column.name, column.type);
    // `rows` are positions in the source's present order and are turned into record numbers here:
    // with records 4, 0, 2, row 1 copies record 0. The result numbers its columns from 0 in the
    // order of `columns`.
    for (const int row : rows) result.Append(index, column.cells[records[row]]);
  }
}

void TDataSet::Close() {
  if (!Active()) return;
  FFields.clear();
  FOrder.reset();
  FResult.reset();
  // FResult is already gone, so Announce reaches the views but neither the details nor
  // AfterScroll.
  Rewind(TDataEvent::Closed);
}

TField& TDataSet::Field(int index) const {
  if (index < 0 || index >= FieldCount()) Fail(*this, fmt::format("Field index {} out of range", index));
  return *FFields[index];
}

TField* TDataSet::FindField(std::string_view name) const {
  const auto found =
      std::ranges::find_if(FFields, [&](const auto& field) { return SameText(field->FieldName(), name); });
  return found != FFields.end() ? found->get() : nullptr;
}

TField& TDataSet::FieldByName(std::string_view name) const {
  if (TField* field = FindField(name)) return *field;
  Fail(*this, fmt::format("Field '{}' not found", name));
}

int TDataSet::RecordCount() const { return Active() ? static_cast<int>(FOrder->Records().size()) : 0; }

void TDataSet::Next() {
  RequireActive();
  // On the last row only FEof changes: no move is announced, and Row() stays. With 3 rows, the
  // third Next from row 0 sets Eof and leaves Row() at 2.
  FEof = FRow + 1 >= RecordCount();
  if (!FEof) MoveTo(FRow + 1);
}

void TDataSet::Last() {
  MoveTo(RecordCount() - 1);
  // Must follow MoveTo, which clears FEof whenever there are rows.
  FEof = true;
}

void TDataSet::MoveTo(int row) {
  RequireActive();
  // The lower bound is applied last, so that an empty dataset, whose upper bound is -1, still
  // gives 0. With 3 rows, 5 becomes 2.
  FRow = std::max(0, std::min(row, RecordCount() - 1));
  FEof = IsEmpty();
  Announce(TDataEvent::Scrolled);
}

TBookmark TDataSet::Bookmark() const { return IsEmpty() ? TBookmark{} : TBookmark{FOrder->Records()[FRow]}; }

void TDataSet::GotoBookmark(TBookmark bookmark) {
  RequireActive();
  const std::span<const int> records = FOrder->Records();
  const auto found = std::ranges::find(records, bookmark.record);
  // The bookmark of an empty dataset holds -1, which is no record number, so the cursor stays.
  if (found != records.end()) MoveTo(static_cast<int>(found - records.begin()));
}

void TDataSet::Sort(const std::vector<TSortKey>& keys) {
  RequireActive();
  std::vector<TRowOrder::TKey> columns;
  columns.reserve(keys.size());
  // Every name is looked up before FOrder changes, so an unknown field leaves the present order
  // and cursor alone.
  for (const TSortKey& key : keys) columns.push_back({FieldByName(key.fieldName).Index(), key.descending});
  FOrder->Sort(std::move(columns));
  Rewind(TDataEvent::RowsChanged);
}

void TDataSet::SetFilter(std::string_view fieldName, const TVariant& value) {
  RequireActive();
  FOrder->SetFilter(TRowOrder::TFilter{FieldByName(fieldName).Index(), value});
  Rewind(TDataEvent::RowsChanged);
}

void TDataSet::ClearFilter() {
  // A closed dataset counts as unfiltered, so this returns without failing.
  if (!Filtered()) return;
  FOrder->SetFilter(std::nullopt);
  Rewind(TDataEvent::RowsChanged);
}

std::optional<TRowFilter> TDataSet::Filter() const {
  if (!Active() || !FOrder->Filter()) return std::nullopt;
  return TRowFilter{Field(FOrder->Filter()->column).FieldName(), FOrder->Filter()->value};
}

TDataSet::TSubscription TDataSet::Subscribe(TObserver observer) {
  return AddObserver(FViews, std::move(observer));
}

TDataSet::TSubscription TDataSet::Follow(TDataSet& master, TObserver observer) {
  return AddObserver(master.FDetails, std::move(observer));
}

void TDataSet::RequireActive() const {
  if (!Active()) Fail(*this, "Cannot perform this operation on a closed dataset");
}

void TDataSet::Rewind(TDataEvent event) {
  FRow = 0;
  FEof = IsEmpty();
  Announce(event);
}

// The views hear first, so that a detail that fails cannot leave them with rows that are gone.
void TDataSet::Announce(TDataEvent event) {
  Notify(FViews, event);
  // Checked after the views have run, because one of them may have closed the dataset.
  if (!Active()) return;
  Notify(FDetails, event);
  if (AfterScroll) AfterScroll(*this);
}

}  // namespace vantrel
